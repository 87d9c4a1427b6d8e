#pragma once

#include "app/result.h"
#include "engine/serializedpage.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <functional>
#include <memory>

class QPrinter;
class QTimer;

namespace zarvela {

class AddressPrompt;
class CommandKeys;
class Document;
class EnginePage;

/// One browser view of the program: navigation, the loaded state, the view commands (save,
/// save as, print, print preview, page set-up, zoom) and the notifications, each carrying
/// the view's index. The view owns saving; its document only gives the markup. Whatever the
/// view has to ask or tell the user goes through the functions the program gives it.
class BrowserView : public QWebEngineView
{
    Q_OBJECT

public:
    enum ReadyState { Uninitialized = 0, Loading = 1, Complete = 4 };
    enum Command {
        SaveCommand = 3,
        SaveAsCommand = 4,
        PrintCommand = 6,
        PrintPreviewCommand = 7,
        PageSetupCommand = 8,
        ZoomCommand = 19,
    };
    enum Option { DefaultOption = 0, PromptUser = 1, DontPromptUser = 2 };
    enum : quint32 {
        Ok = 0,
        Cancelled = 0x80040100u,
        Failed = 0x80004005u,
        NotSupported = 0x80040104u
    };

    /// Asks where to save; an empty answer cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggestion)>;
    /// Tells the user what went wrong.
    using MessageHandler = std::function<void(QWidget *parent, const QString &message)>;
    /// The print or page set-up dialog on `printer`; false cancels.
    using PrinterPrompt = std::function<bool(QWidget *parent, QPrinter *printer)>;
    /// Shows the pages `paint` draws on the printer it is handed, until the user closes it.
    using PreviewPrompt = std::function<void(QWidget *parent, QPrinter *printer,
                                             const std::function<void(QPrinter *)> &paint)>;

    /// Whether the view's pages may have their spelling checked (only the design view's):
    /// such a view keeps its pages in an engine profile of their own, so that checking them
    /// leaves the other views' pages alone.
    enum class Spelling { Unchecked, Checkable };

    /// A view whose page may run its own scripts while it is not in design mode.
    explicit BrowserView(int index, QWidget *parent = nullptr,
                         Spelling spelling = Spelling::Unchecked);
    ~BrowserView() override;

    int index() const { return m_index; }

    /// A file path, "about:blank", or "about:" followed by a whole page. Returns at once;
    /// readyState() is Complete once the page has loaded.
    void navigate(const QString &address);
    int readyState() const { return m_readyState; }
    void refresh();
    /// Keeps the page's markup as it is now, to load it again should the engine stop.
    bool keepReloadCopy();
    /// Reads the page for a recovery copy the caller keeps on disk, without waiting (a large page
    /// takes a while to read): `done` gets the page as it was read, or the failure, from the
    /// event loop. What was read is also kept as the reload copy above; a page left or loaded
    /// again meanwhile keeps nothing of it.
    void readRecoveryCopy(std::function<void(Result<SerializedPage>)> done);
    bool hasReloadCopy() const { return !m_reloadCopy.isEmpty(); }

    /// The view's document, or nullptr before the first navigation.
    Document *document() const;

    /// The local file the page came from, or was last saved as; empty for other pages.
    QString filePath() const { return m_filePath; }

    /// A view command; the result is Ok, Cancelled (the user cancelled a dialog) or Failed
    /// (see lastError()). Zoom takes its level 0–4 from `input` and gives it in `output`.
    /// A command that would have to ask and has nobody to ask through fails.
    quint32 execWB(int command, int option = DefaultOption, const QVariant &input = {},
                   QVariant *output = nullptr);
    QString lastError() const { return m_lastError; }

    /// 0–4 for 50, 75, 100, 125 and 150 %.
    int zoomLevel() const;
    bool setZoomLevel(int level);

    /// The printer every print command of this view uses; keeps its settings.
    QPrinter *printer();

    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    void setMessageHandler(MessageHandler handler) { m_messageHandler = std::move(handler); }
    void setPrintDialog(PrinterPrompt prompt) { m_printDialog = std::move(prompt); }
    void setPageSetupDialog(PrinterPrompt prompt) { m_pageSetupDialog = std::move(prompt); }
    void setPrintPreviewDialog(PreviewPrompt prompt) { m_previewDialog = std::move(prompt); }
    /// What the document asks through for link and picture addresses; not owned.
    void setAddressPrompt(AddressPrompt *prompt);

    /// Whether the page may run its own scripts while it is not in design mode. A design view
    /// switches them off before its first navigation, so no page script ever runs in it.
    void setPageScriptsAllowed(bool allowed);
    bool pageScriptsAllowed() const { return m_pageScriptsAllowed; }

    /// The design mode the view gives its pages, as its document was last told.
    bool designModeWanted() const;

    /// What the pictures, frames and styles of a page in place may still take once the page
    /// has been parsed: the engine may grow by `bytes` (0: no limit) and go on for `ms`
    /// (0: no limit); past either, the view stops their load and what has not arrived shows
    /// as missing. By default 64 MB and no limit of time.
    void setRemainingLoadLimits(qint64 bytes, int ms);

    /// The keys of the program's commands: typed into the page they reach their commands,
    /// never the engine's own editing bound to the same key (commandKeyNotTaken() tells of
    /// one whose command was disabled).
    void setCommandKeys(const QList<QKeySequence> &keys);

    /// The language the view checks spelling in ("es-ES", …); empty for a view made without
    /// checking, or when no Spanish dictionary was found.
    QString spellingLanguage() const { return m_spellingLanguage; }
    /// Underlines the misspelt words of the page being edited while it is typed (off until
    /// asked for). Nothing of it reaches the page's markup. False where spelling cannot be
    /// checked (see spellingLanguage()).
    bool setSpellChecking(bool on);
    bool spellChecking() const;

Q_SIGNALS:
    /// The page is in place, to be read and edited: once it is parsed, without waiting for
    /// the pictures, frames and styles it names.
    void documentComplete(int index);
    void downloadComplete(int index);
    /// The engine's load of the page has ended after documentComplete: what the page names
    /// has arrived, failed or been given up.
    void loadEnded(int index);
    void statusTextChange(int index, const QString &text);
    void titleChange(int index, const QString &text);
    /// A key of the program's commands was typed into the page while its command was
    /// disabled; the page did not get it either.
    void commandKeyNotTaken(const QKeySequence &key);
    /// The page being loaded did not arrive whole: the load failed, the engine stopped
    /// during it, or its file changed or vanished meanwhile. The view then holds no document
    /// (what it shows may be cut anywhere) and no file; `reason` says why, in Spanish.
    void loadFailed(int index, const QString &reason);

protected:
    /// Outside design mode: our menu, which can copy and select but never load the page anew
    /// (the engine's own would reload the file from disk over the edits shown). In design
    /// mode the document announces the program's menu, with the word under the mouse when
    /// the engine finds it misspelt.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setReadyState(int state);
    /// A design page runs none of its own scripts and follows no links.
    void applyDesignMode(bool on);
    void load(const QUrl &url);
    bool isCurrentLoad(const QUrl &url) const;
    void noteLoadStart();
    void loadStarted();
    void loadFinished(bool ok, bool aborted, int errorCode);
    /// The editor's script says the page, whose load began at `startedAt`, has been parsed.
    void documentParsed(double startedAt);
    /// The page is in place: the document is made ready and announced.
    void documentArrived(bool loading);
    void watchRemainingLoad();
    void checkRemainingLoad();
    void endRemainingWatch();
    /// What the page's engine holds in memory now, in bytes; -1 when it cannot be told.
    qint64 engineMemory() const;
    void failLoad(const QString &reason);
    /// Whether the document from `url`, whose load began at `startedAt` (by the page's clock,
    /// milliseconds since the epoch), is the current load's, not the page it replaces at the
    /// same address.
    bool isThisLoadsDocument(const QUrl &url, double startedAt) const;
    /// Whether the page holds the current load's document now, parsed; it is then the one
    /// taken for the page.
    bool takeThisLoadsDocument();
    /// Whether the page's file is still the one the load started from.
    bool fileUnchangedSinceLoad() const;
    void restoreReloadCopy();
    void collectPageMemoryWhenIdle();
    void pageProcessEnded();
    quint32 save(const QString &path);
    quint32 saveAs(int option);
    quint32 print(int option);
    quint32 printPreview();
    quint32 pageSetup();
    quint32 zoom(const QVariant &input, QVariant *output);
    bool printAndWait(QPrinter *printer);
    /// Writes the page to the printer's file as the engine's own PDF, with its text, in the
    /// printer's page layout and pages; a message on failure, empty on success.
    QString printPdfAndWait(const QPrinter *printer);
    quint32 fail(const QString &message, bool tellUser);
    QUrl aboutPageUrl(const QString &page);

    int m_index;
    QString m_spellingLanguage;
    EnginePage *m_page;
    Document *m_document;
    CommandKeys *m_commandKeys;
    int m_readyState = Uninitialized;
    QString m_filePath;
    /// The encoding the page is written in, once known: UTF-8 for a new page, or what the
    /// last save wrote. Until then the encoding the engine read the page in.
    QString m_pageCharset;
    bool m_pageScriptsAllowed = true;
    int m_aboutSerial = 0;
    /// Counts the loads begun, so that an answer about an earlier page is known as such.
    int m_loadSerial = 0;
    QString m_lastError;
    QUrl m_requestedUrl;
    /// The markup (from the <html> tag on) kept for a reload after the engine stopped.
    QString m_reloadCopy;
    bool m_restoreAfterLoad = false;
    /// The current load was reported as failed; its late announcements say nothing new.
    bool m_loadFailed = false;
    /// The current load's document was announced once parsed, before the engine's load ended.
    bool m_documentArrived = false;
    /// When the load of the document last taken for the page began, by the page's clock. A
    /// document at the same address that began no later is that page, whose word comes late,
    /// not the next one's. The program's clock is no measure: the engine dates the document of
    /// a load asked for before the one ahead of it began from that one's request.
    double m_documentStartedAt = 0;
    QTimer *m_remainingWatch = nullptr;
    QElapsedTimer m_remainingFor;
    qint64 m_memoryAtArrival = -1;
    qint64 m_remainingBytesLimit = qint64(64) << 20;
    int m_remainingMsLimit = 0;
    /// The page's file when its load began: size and last change.
    qint64 m_fileSizeAtLoad = -1;
    QDateTime m_fileChangedAtLoad;
    QElapsedTimer m_lastStop;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTemporaryDir> m_aboutPages;
    FileChooser m_fileChooser;
    MessageHandler m_messageHandler;
    PrinterPrompt m_printDialog;
    PrinterPrompt m_pageSetupDialog;
    PreviewPrompt m_previewDialog;
};

} // namespace zarvela
