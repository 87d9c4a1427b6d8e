#pragma once

#include "app/result.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;
class QTimer;
class QWidget;

namespace zarvela {

class BrowserView;
class Document;
class FileCommands;
class SourceEditor;
class UserPrompts;

/// Keeps a copy of the page's unsaved markup on disk, so that a run that ends abnormally
/// loses none of it (RecoveryOffer offers such runs' copies at the next start).
///
/// Each run writes into a folder of its own, held by a lock file for as long as the run
/// lives; a folder whose lock nobody holds belongs to a run that is gone. The copy is
/// written while the page has unsaved changes: in the first pause in typing (reading a large
/// page holds up the keys that arrive meanwhile), at the latest after a long burst without
/// one, and after a while without input for changes made otherwise; it is removed by a save,
/// by "No" to the unsaved-work question and by a clean close.
class RecoveryFiles : public QObject
{
    Q_OBJECT

public:
    /// `folder` holds the runs' folders; by default "recovery" in the user's data folder.
    RecoveryFiles(BrowserView *design, FileCommands *files, UserPrompts *prompts, QWidget *window,
                  const QString &folder = {});
    ~RecoveryFiles() override;

    static QString defaultFolder();
    /// The folder that holds the runs' folders.
    QString folder() const { return m_folder; }
    /// This run's own folder; empty until its first copy.
    QString runFolder() const { return m_runFolder; }

    /// How long without a key makes a pause in typing, and the longest typing goes uncopied.
    void setIntervals(int pauseMilliseconds, int longestBurstMilliseconds);
    /// The source view of the page: while it holds edits the design page has not taken yet,
    /// the copy is its text, the user's latest words.
    void watchSource(SourceEditor *source);
    /// The copy of this run's page; it exists only while there are changes to keep.
    QString copyPath() const;
    /// Whether the user has edited the page since it was last saved or given up, as far as
    /// the input and the copies show; for when the page itself cannot say.
    bool holdsEdits() const { return m_edited; }

    /// Writes one file of the copy whole or not at all (away from the window's thread); the
    /// failure says why, in Spanish. Tests put one here that fails as a full disk would.
    using CopyWriter = std::function<Status(const QString &path, const QByteArray &bytes)>;
    void setCopyWriter(CopyWriter writer) { m_writer = std::move(writer); }

    /// Writes the copy now when the page has unsaved changes the copy lacks.
    void writeNow();
    /// Removes the copy: the page's changes are saved or given up.
    void clear();
    /// The window closes cleanly: nothing of this run is left behind.
    void finish();

    /// While a page comes back from another run's copy, the page on screen is not yet the
    /// one to keep: no copy is written.
    void setRestoring(bool restoring) { m_restoring = restoring; }
    /// The page on screen came back, edited, from the copy in `runFolder`, a run gone that
    /// `lock` holds: that folder goes once this run's own copy of the page is written whole.
    void adopt(const QString &runFolder, std::shared_ptr<QLockFile> lock);

Q_SIGNALS:
    /// The copy on disk holds the page as it is now.
    void copyWritten();
    /// The copy could not be written; the last one written whole stays.
    void copyFailed(const QString &reason);

private:
    Status ensureRunFolder();
    /// Tells the user once that copies cannot be kept, until one is kept again.
    void copiesFailed(const QString &reason);
    void write(const QString &markup);
    void watchInput();
    void typed();
    void paused();
    /// The source view's text while it has edits the design page lacks; null otherwise.
    QString unappliedSource() const;
    bool hasChangesToKeep(Document *document) const;
    void stored();
    void keptCopy(const QString &markup);
    bool storeIsStale() const;
    void removeCopy();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<BrowserView> m_design;
    QPointer<SourceEditor> m_source;
    FileCommands *m_files;
    UserPrompts *m_prompts;
    QWidget *m_window;
    QString m_folder;
    QString m_runFolder;
    std::unique_ptr<QLockFile> m_lock;
    QTimer *m_idle;
    QTimer *m_pause;
    QTimer *m_typing;
    QString m_written;
    bool m_writing = false;
    // The copy goes to disk away from the window; a newer one waits for it.
    QFutureWatcher<Status> *m_store;
    CopyWriter m_writer;
    bool m_edited = false;
    bool m_toldFailure = false;
    std::optional<QString> m_storing;
    quint64 m_storingGeneration = 0;
    std::optional<QString> m_nextCopy;
    // Counts clear(): a copy that was being written across one is no copy to keep.
    quint64 m_generation = 0;
    bool m_restoring = false;
    QString m_adoptedFolder;
    std::shared_ptr<QLockFile> m_adoptedLock;
};

} // namespace zarvela
