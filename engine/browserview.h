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
    bool keepRecoveryCopy();
    /// The same without waiting (a large page takes a while to read): `done` gets the page as
    /// it was read, or the failure, from the event loop. A page left or loaded again meanwhile
    /// keeps nothing of it.
    void keepRecoveryCopy(std::function<void(Result<SerializedPage>)> done);
    bool hasRecoveryCopy() const { return !m_recoveryCopy.isEmpty(); }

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

    /// The keys of the program's commands: typed into the page they reach their commands,
    /// never the engine's own editing bound to the same key.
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
    void documentComplete(int index);
    void downloadComplete(int index);
    void statusTextChange(int index, const QString &text);
    void titleChange(int index, const QString &text);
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
    void failLoad(const QString &reason);
    /// Whether the page's file is still the one the load started from.
    bool fileUnchangedSinceLoad() const;
    void collectPageMemoryWhenIdle();
    void restoreRecoveryCopy();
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
    QString m_recoveryCopy;
    bool m_restoreAfterLoad = false;
    /// The current load was reported as failed; its late announcements say nothing new.
    bool m_loadFailed = false;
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
