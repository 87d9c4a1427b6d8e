#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class QFileSystemWatcher;
class QTimer;
class QWidget;

namespace zarvela {

class BrowserView;
class FileCommands;
class UserPrompts;

/// Notices when another program changes the file of the open page, and asks what to do:
/// reload it when the page has no unsaved edits, else keep the edits or load the file. A
/// change the user chose to ignore makes the next save ask before it writes over the file.
/// The program's own saves are known by the file they leave, and raise no question. A file
/// deleted by another program is told once; only regular files are read.
class DiskWatch : public QObject
{
    Q_OBJECT

public:
    DiskWatch(BrowserView *design, FileCommands *files, UserPrompts *prompts, QWidget *window);
    ~DiskWatch() override;

    /// The file watched, or empty.
    QString watchedFile() const { return m_path; }
    /// Whether the file holds changes of another program that the page does not show.
    bool newerOnDisk() const { return m_ignoredChange; }

Q_SIGNALS:
    /// A change on disk has been dealt with (asked about, or found to be ours).
    void changeSettled();

private:
    struct Signature
    {
        bool exists = false;
        bool regular = false;
        qint64 size = -1;
        QDateTime modified;
        QByteArray hash;
        bool operator==(const Signature &other) const;
    };

    void follow(const QString &path);
    void stopFollowing();
    void fileChanged();
    void checkFile();
    void askAboutChange();
    void tellGone();
    void watchAgain();
    bool allowOverwrite(const QString &path);
    static Signature signatureOf(const QString &path);

    QPointer<BrowserView> m_design;
    QPointer<FileCommands> m_files;
    UserPrompts *m_prompts;
    QWidget *m_window;
    QFileSystemWatcher *m_watcher;
    QTimer *m_settle;
    QString m_path;
    Signature m_known;
    bool m_ignoredChange = false;
    bool m_asking = false;
    bool m_toldGone = false;
};

} // namespace zarvela
