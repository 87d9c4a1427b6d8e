#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLockFile;
class QWidget;

namespace zarvela {

class BrowserView;
class FileCommands;
class RecoveryFiles;
class UserPrompts;

/// Offers back the pages that runs gone before left unsaved, and restores the one the user
/// takes: over its own file, which stays as it is until the user saves, or as a new page when
/// it has none. The restored page's copies are then this run's (RecoveryFiles).
class RecoveryOffer : public QObject
{
    Q_OBJECT

public:
    /// The runs' folders are those `copies` writes this run's folder beside.
    RecoveryOffer(RecoveryFiles *copies, BrowserView *design, FileCommands *files,
                  UserPrompts *prompts, QWidget *window);

    /// Offers, one by one, the pages that runs gone before left unsaved: restore (into this
    /// window; the rest wait for the next start), discard, or keep for later.
    void offerAbandoned();

Q_SIGNALS:
    /// A page left by another run is on screen, marked changed.
    void restored();

private:
    struct Abandoned
    {
        QString folder;
        QString pageFile;
        QString pageName;
        QDateTime copied;
        std::shared_ptr<QLockFile> lock;
    };

    QList<Abandoned> claimAbandoned() const;
    bool restore(const Abandoned &run);
    void documentComplete();
    void finishRestore();
    void restoreFailed();

    RecoveryFiles *m_copies;
    QPointer<BrowserView> m_design;
    FileCommands *m_files;
    UserPrompts *m_prompts;
    QWidget *m_window;
    QString m_restoreMarkup;
    QString m_restorePath;
    QString m_adoptedFolder;
    std::shared_ptr<QLockFile> m_adoptedLock;
};

} // namespace zarvela
