#include "engine/browserview.h"

#include "engine/commandkeys.h"
#include "engine/deferredcalls.h"
#include "engine/document.h"
#include "engine/enginepage.h"
#include "engine/engineprocess.h"
#include "engine/pagebridge.h"
#include "engine/pageending.h"
#include "engine/pagewriter.h"
#include "engine/spellingdictionaries.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTimer>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <algorithm>
#include <array>
#include <cmath>
#include <unistd.h>
#include <utility>

namespace zarvela {

namespace {

constexpr std::array<qreal, 5> ZoomFactors{0.5, 0.75, 1.0, 1.25, 1.5};
// The engine's code for a load that was stopped or replaced by another, not one that failed.
constexpr int AbortedLoad = -3;
// The engine's codes for a file that could not be read.
constexpr int FileNotFound = -6;
constexpr int FileAccessDenied = -10;
// How often what a parsed page still loads is looked at.
constexpr int RemainingWatchMs = 100;

QString nobodyToAsk()
{
    return QStringLiteral("Esta vista no tiene ningún diálogo con el que preguntar.");
}

// Saved now, a page still loading would be written cut off where the load has got to.
QString stillLoadingText()
{
    return QStringLiteral("La página todavía se está cargando. Espere a que termine de "
                          "cargarse (la línea de estado muestra cuánto falta) y guárdela "
                          "entonces.");
}

// A checkable view's page lives in a profile of its own, which it takes along: the profile
// goes with the page, after it.
EnginePage *makePage(BrowserView::Spelling spelling, const QString &language, QObject *parent)
{
    if (spelling == BrowserView::Spelling::Unchecked)
        return new EnginePage(parent);
    auto *profile = new QWebEngineProfile;
    if (!language.isEmpty())
        profile->setSpellCheckLanguages({language});
    profile->setSpellCheckEnabled(false);
    auto *page = new EnginePage(profile, parent);
    profile->setParent(page);
    return page;
}

} // namespace

BrowserView::BrowserView(int index, QWidget *parent, Spelling spelling)
    : QWebEngineView(parent)
    , m_index(index)
    , m_spellingLanguage(spelling == Spelling::Checkable ? SpellingDictionaries::language()
                                                         : QString())
    , m_page(makePage(spelling, m_spellingLanguage, this))
    , m_document(new Document(m_page, this))
    , m_commandKeys(new CommandKeys(this))
    , m_remainingWatch(new QTimer(this))
{
    setPage(m_page);
    m_remainingWatch->setInterval(RemainingWatchMs);
    connect(m_remainingWatch, &QTimer::timeout, this, &BrowserView::checkRemainingLoad);
    connect(m_commandKeys, &CommandKeys::keyNotTaken, this, &BrowserView::commandKeyNotTaken);
    connect(m_document, &Document::designModeWantedChanged, this, &BrowserView::applyDesignMode);
    m_document->setViewCommandRunner([this](Document::ViewCommand command) {
        const quint32 code = execWB(
            command == Document::ViewCommand::SaveAs ? SaveAsCommand : PrintCommand, PromptUser);
        return code == Ok || code == Cancelled ? Status() : Status::failure(m_lastError);
    });
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // A page opened from disk shows the web pictures and styles it names, as a browser shows
    // a saved page; its scripts never run in the design view, and the request guard still
    // keeps a previewed page's scripts from reading files. The page counts as loaded once it
    // is parsed, so a picture that is slow or never ends keeps nothing waiting.
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // The engine announces these while it is busy; a handler that asks the page anything
    // would wait for ever. So they are passed on from the event loop, after the engine.
    auto *later = new DeferredCalls(this);
    connect(m_page, &QWebEnginePage::loadingChanged, this,
            [this, later](const QWebEngineLoadingInfo &info) {
                // A navigation the page was refused still starts and ends; and the end of a
                // load that an open or reload since has replaced says nothing of the page now
                // loading.
                const QUrl url = info.url();
                if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                    if (isCurrentLoad(url))
                        loadStarted();
                    return;
                }
                const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
                const int errorCode = info.errorCode();
                const bool aborted = info.status() == QWebEngineLoadingInfo::LoadStoppedStatus ||
                                     errorCode == AbortedLoad;
                // An end told before the current load was asked for is the page's before it,
                // whose address may still be the one the page reports.
                const int serial = m_loadSerial;
                later->post([this, url, ok, aborted, errorCode, serial] {
                    if (serial == m_loadSerial && isCurrentLoad(url))
                        loadFinished(ok, aborted, errorCode);
                });
            });
    connect(m_page->bridge(), &PageBridge::parsed, this,
            [this, later](const QUrl &url, double startedAt) {
                later->post([this, url, startedAt] {
                    if (isThisLoadsDocument(url, startedAt))
                        documentParsed(startedAt);
                });
            });
    connect(m_page, &QWebEnginePage::loadProgress, this, [this, later](int percent) {
        later->post([this, percent] {
            if (m_readyState == Loading && percent < 100)
                Q_EMIT statusTextChange(m_index,
                                        QStringLiteral("Cargando la página… %1 %").arg(percent));
        });
    });
    connect(m_page, &EnginePage::pageDialog, this, [this, later](const QString &text) {
        later->post([this, text] {
            if (m_messageHandler)
                m_messageHandler(this, QStringLiteral("La página dice:\n%1").arg(text));
        });
    });
    connect(m_page, &QWebEnginePage::linkHovered, this, [this, later](const QString &url) {
        later->post([this, url] { Q_EMIT statusTextChange(m_index, url); });
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, [this, later](const QString &title) {
        later->post([this, title] { Q_EMIT titleChange(m_index, title); });
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, [this, later] {
        // Nothing answers in the page any more. A question asked before the view has loaded
        // it again, by a timer or a handler of the program, fails at once instead of waiting
        // out its time with the window stalled.
        m_document->setLoadState(Document::LoadState::NotNavigated);
        later->post([this] { pageProcessEnded(); });
    });
}

BrowserView::~BrowserView() = default;

void BrowserView::setCommandKeys(const QList<QKeySequence> &keys)
{
    m_commandKeys->setKeys(keys);
}

bool BrowserView::setSpellChecking(bool on)
{
    if (m_spellingLanguage.isEmpty())
        return !on;
    if (on == m_page->profile()->isSpellCheckEnabled())
        return true;
    m_page->profile()->setSpellCheckEnabled(on);
    // Switched on, the engine looks at the text again only once the caret moves.
    if (on && m_readyState == Complete && m_document->designModeWanted())
        m_document->reselect();
    return true;
}

bool BrowserView::spellChecking() const
{
    return !m_spellingLanguage.isEmpty() && m_page->profile()->isSpellCheckEnabled();
}

Document *BrowserView::document() const
{
    return m_readyState == Uninitialized ? nullptr : m_document;
}

QUrl BrowserView::aboutPageUrl(const QString &page)
{
    // A page given as text is written to a file of its own: such a page may be larger than a
    // data address can carry, and the pictures it names by file address still load.
    if (!m_aboutPages)
        m_aboutPages = std::make_unique<QTemporaryDir>();
    const QString path =
        m_aboutPages->filePath(QStringLiteral("pagina-%1.html").arg(++m_aboutSerial));
    const QByteArray bom("\xEF\xBB\xBF");
    if (!m_aboutPages->isValid() || !PageWriter::write(path, bom + page.toUtf8()))
        return QUrl(QStringLiteral("about:blank"));
    return QUrl::fromLocalFile(path);
}

void BrowserView::load(const QUrl &url)
{
    m_requestedUrl = url;
    noteLoadStart();
    m_page->expectProgramLoad();
    setUrl(url);
}

void BrowserView::noteLoadStart()
{
    ++m_loadSerial;
    m_loadFailed = false;
    m_documentArrived = false;
    endRemainingWatch();
    const QFileInfo file(m_requestedUrl.isLocalFile() ? m_requestedUrl.toLocalFile() : QString());
    m_fileSizeAtLoad = file.exists() ? file.size() : -1;
    m_fileChangedAtLoad = file.exists() ? file.lastModified() : QDateTime();
}

bool BrowserView::isCurrentLoad(const QUrl &url) const
{
    return url == m_requestedUrl || url == m_page->acceptedUrl() ||
           url.adjusted(QUrl::NormalizePathSegments) ==
               m_requestedUrl.adjusted(QUrl::NormalizePathSegments);
}

void BrowserView::navigate(const QString &address)
{
    setReadyState(Loading);
    m_filePath.clear();
    m_pageCharset.clear();
    m_reloadCopy.clear();
    m_restoreAfterLoad = false;
    if (address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        load(QUrl(QStringLiteral("about:blank")));
    } else if (address.startsWith(QLatin1String("about:"), Qt::CaseInsensitive)) {
        load(aboutPageUrl(address.mid(6)));
    } else {
        const QUrl url = QUrl::fromUserInput(address, QDir::currentPath(), QUrl::AssumeLocalFile);
        if (url.isLocalFile()) {
            m_filePath = QFileInfo(url.toLocalFile()).absoluteFilePath();
            // A page that comes from an empty file is a new page: it is written in UTF-8.
            if (QFileInfo(m_filePath).size() == 0)
                m_pageCharset = QStringLiteral("UTF-8");
        }
        load(url);
    }
}

void BrowserView::setAddressPrompt(AddressPrompt *prompt)
{
    m_document->setAddressPrompt(prompt);
}

void BrowserView::refresh()
{
    setReadyState(Loading);
    noteLoadStart();
    m_page->expectProgramLoad();
    m_page->triggerAction(QWebEnginePage::Reload);
}

bool BrowserView::keepReloadCopy()
{
    if (m_readyState != Complete || m_loadFailed)
        return false;
    const Result<SerializedPage> page = m_document->serialize();
    if (page)
        m_reloadCopy = page->html;
    return page.ok();
}

void BrowserView::readRecoveryCopy(std::function<void(Result<SerializedPage>)> done)
{
    if (m_readyState != Complete || m_loadFailed) {
        QTimer::singleShot(0, this, [done] {
            done(Result<SerializedPage>::failure(
                QStringLiteral("No hay ninguna página cargada en la vista.")));
        });
        return;
    }
    const QPointer<BrowserView> self(this);
    const int serial = m_loadSerial;
    m_document->serialize([self, serial, done](Result<SerializedPage> page) {
        if (!self || serial != self->m_loadSerial || self->m_readyState != Complete ||
            self->m_loadFailed) {
            done(Result<SerializedPage>::failure(
                QStringLiteral("La vista cargó otra página mientras se leía la anterior.")));
            return;
        }
        if (page)
            self->m_reloadCopy = page->html;
        done(page);
    });
}

void BrowserView::loadStarted()
{
    // What was left of a failed load is no page to go on with, whatever the engine does next.
    if (m_loadFailed)
        return;
    // A load of the page's own (a reload in the preview) starts from the file as it is now.
    if (m_readyState != Loading)
        noteLoadStart();
    setReadyState(Loading);
}

void BrowserView::documentParsed(double startedAt)
{
    if (m_loadFailed || m_readyState != Loading || m_documentArrived)
        return;
    if (!fileUnchangedSinceLoad()) {
        failLoad(QStringLiteral("el archivo cambió o desapareció mientras se cargaba"));
        return;
    }
    m_documentArrived = true;
    m_documentStartedAt = startedAt;
    documentArrived(true);
    if (m_documentArrived)
        watchRemainingLoad();
}

void BrowserView::setRemainingLoadLimits(qint64 bytes, int ms)
{
    m_remainingBytesLimit = std::max<qint64>(bytes, 0);
    m_remainingMsLimit = std::max(ms, 0);
}

void BrowserView::watchRemainingLoad()
{
    m_memoryAtArrival = engineMemory();
    m_remainingFor.start();
    m_remainingWatch->start();
}

void BrowserView::endRemainingWatch()
{
    m_remainingWatch->stop();
    m_memoryAtArrival = -1;
}

// A picture that never ends would fill the page's engine, which keeps all of it; one that
// stalls keeps a viewer waiting. Stopped, the page stays as it is, less what had not come.
void BrowserView::checkRemainingLoad()
{
    if (!m_documentArrived) {
        endRemainingWatch();
        return;
    }
    const qint64 memory = engineMemory();
    const bool tooLarge = m_remainingBytesLimit > 0 && m_memoryAtArrival >= 0 && memory >= 0 &&
                          memory - m_memoryAtArrival > m_remainingBytesLimit;
    const bool tooLong = m_remainingMsLimit > 0 && m_remainingFor.elapsed() > m_remainingMsLimit;
    if (!tooLarge && !tooLong)
        return;
    endRemainingWatch();
    m_page->triggerAction(QWebEnginePage::Stop);
}

qint64 BrowserView::engineMemory() const
{
    const qint64 pid = m_page->renderProcessPid();
    if (pid <= 0)
        return -1;
    QFile status(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Pages of the whole program, then those resident in memory.
    const QList<QByteArray> fields = status.readLine(256).split(' ');
    bool ok = false;
    const qint64 resident = fields.value(1).toLongLong(&ok);
    return ok ? resident * qint64(sysconf(_SC_PAGESIZE)) : -1;
}

void BrowserView::loadFinished(bool ok, bool aborted, int errorCode)
{
    if (m_loadFailed)
        return;
    // A stopped load (a navigation the design page refused, or one replaced by ours) is no
    // failure: the page it leaves is the one that was there.
    const bool loading = m_readyState == Loading;
    if ((loading || m_documentArrived) && !ok && !aborted) {
        const bool unreadable = errorCode == FileNotFound || errorCode == FileAccessDenied;
        failLoad(
            unreadable
                ? QStringLiteral("el archivo ya no se puede leer")
                : QStringLiteral("la carga se cortó antes del final (código %1)").arg(errorCode));
        return;
    }
    // Parsed, the page was in place already; what it named has now arrived or been given up.
    if (std::exchange(m_documentArrived, false)) {
        endRemainingWatch();
        Q_EMIT loadEnded(m_index);
        return;
    }
    // Left while it still loaded what it names, a page ends or stops its load as the next one
    // begins, and the engine tells that under the next one's address, even before it begins
    // the next one: a success, or a stop while the engine still loads, makes the page ready
    // only once it holds this load's document, parsed.
    if (loading && (ok || m_page->isLoading()) && !takeThisLoadsDocument())
        return;
    // The engine reads a file that shrinks as far as it goes and calls that a success.
    if (loading && ok && !fileUnchangedSinceLoad()) {
        failLoad(QStringLiteral("el archivo cambió o desapareció mientras se cargaba"));
        return;
    }
    const int serial = m_loadSerial;
    documentArrived(loading);
    // Unless a handler of the document has begun another load meanwhile.
    if (serial == m_loadSerial)
        Q_EMIT loadEnded(m_index);
}

void BrowserView::documentArrived(bool loading)
{
    setReadyState(Complete);
    m_document->ensureEditor();
    // The load's progress was the last thing said; a page in place has nothing to say.
    Q_EMIT statusTextChange(m_index, QString());
    // Before any edit: the file's ending is found at the end of the body only as it was read.
    const QVariantList ending = loading && !m_filePath.isEmpty()
                                    ? PageEnding::partsAfterHtmlOfFile(m_filePath)
                                    : QVariantList();
    if (!ending.isEmpty())
        m_document->keepFileEnding(ending);
    // A design view stays in design mode from one page to the next.
    if (m_document->designModeWanted())
        m_document->setDesignMode(QStringLiteral("On"));
    if (m_restoreAfterLoad)
        restoreReloadCopy();
    collectPageMemoryWhenIdle();
    Q_EMIT downloadComplete(m_index);
    Q_EMIT documentComplete(m_index);
}

bool BrowserView::isThisLoadsDocument(const QUrl &url, double startedAt) const
{
    return isCurrentLoad(url) && startedAt > m_documentStartedAt;
}

bool BrowserView::takeThisLoadsDocument()
{
    // A page that cannot say is taken at the engine's word, as it always was.
    const Result<Document::LoadOrigin> origin = m_document->loadOrigin();
    if (!origin)
        return true;
    if (!origin->parsed || !isThisLoadsDocument(origin->url, origin->startedAt))
        return false;
    m_documentStartedAt = origin->startedAt;
    return true;
}

bool BrowserView::fileUnchangedSinceLoad() const
{
    if (!m_requestedUrl.isLocalFile() || m_restoreAfterLoad)
        return true;
    const QFileInfo file(m_requestedUrl.toLocalFile());
    return file.exists() && file.size() == m_fileSizeAtLoad &&
           file.lastModified() == m_fileChangedAtLoad;
}

void BrowserView::collectPageMemoryWhenIdle()
{
    // The engine first collects a page's memory only once typing has made it grow enough,
    // and on a large page that holds up one key in the middle of a burst for as long as a
    // key takes. Collected once the page has rested for four whole idle periods in a row
    // (some 200 ms: none of the calls that follow a load, nor keys typed, leave such a
    // gap), it comes after the opening and before the keys. A page that never rests (an
    // animation) is given up on after a while.
    static const QString script =
        QStringLiteral("(function (collect) {"
                       "  if (typeof collect !== 'function') return;"
                       "  let tries = 600, rested = 0;"
                       "  requestIdleCallback(function wait(deadline) {"
                       "    rested = deadline.timeRemaining() >= 45 ? rested + 1 : 0;"
                       "    if (rested >= 4) collect();"
                       "    else if (--tries > 0) requestIdleCallback(wait);"
                       "  });"
                       "})(typeof %1 === 'undefined' ? null : %1)")
            .arg(QLatin1String(PageCollectorName));
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void BrowserView::failLoad(const QString &reason)
{
    if (m_loadFailed)
        return;
    m_loadFailed = true;
    m_documentArrived = false;
    endRemainingWatch();
    m_restoreAfterLoad = false;
    // Whatever arrived of the page is not the user's document: it is neither edited nor
    // saved, and no file is tied to it.
    m_filePath.clear();
    m_reloadCopy.clear();
    setReadyState(Uninitialized);
    Q_EMIT statusTextChange(m_index, QString());
    Q_EMIT loadFailed(m_index, reason);
}

void BrowserView::restoreReloadCopy()
{
    m_restoreAfterLoad = false;
    // Laid into the page's own address, so that its relative addresses still hold; the
    // changes it carries are not on disk, so the page counts as changed.
    if (m_document->replaceDocumentElement(m_reloadCopy))
        m_document->setModified(true);
}

void BrowserView::pageProcessEnded()
{
    if (m_loadFailed)
        return;
    // Stopped while a page of ours was coming in, the engine leaves no page to go on with.
    if (m_readyState == Loading && !m_restoreAfterLoad) {
        m_lastStop.start();
        failLoad(QStringLiteral("el motor de la página se detuvo mientras la cargaba"));
        return;
    }
    // A page that stops the engine again as soon as it is loaded would do so for ever.
    const bool again = m_lastStop.isValid() && m_lastStop.elapsed() < 10000;
    m_lastStop.start();
    if (again) {
        m_restoreAfterLoad = false;
        // Nothing answers in the view now: the document is gone until the next open. The copy
        // of the edits stays, for whoever keeps them.
        setReadyState(Uninitialized);
        fail(QStringLiteral("El motor de la página se ha vuelto a detener nada más cargarla; "
                            "la vista no se volverá a cargar. Abra la página de nuevo o cree "
                            "una página nueva."),
             true);
        return;
    }
    const bool fromCopy = !m_reloadCopy.isEmpty();
    m_restoreAfterLoad = fromCopy;
    setReadyState(Loading);
    load(m_requestedUrl);
    // Told once the load is under way: the message waits for the user while the page comes
    // back. A page shown only to be looked at loses nothing, and says nothing.
    if (!m_document->designModeWanted())
        return;
    fail(fromCopy ? QStringLiteral("El motor de la página se ha detenido. La página se ha vuelto "
                                   "a cargar con la última copia de sus cambios que guardaba el "
                                   "programa.")
                  : QStringLiteral("El motor de la página se ha detenido. La página se ha vuelto "
                                   "a cargar desde el archivo; los cambios que no se hayan "
                                   "guardado se han perdido."),
         true);
}

quint32 BrowserView::fail(const QString &message, bool tellUser)
{
    m_lastError = message;
    if (tellUser && m_messageHandler)
        m_messageHandler(this, message);
    return Failed;
}

quint32 BrowserView::execWB(int command, int option, const QVariant &input, QVariant *output)
{
    m_lastError.clear();
    switch (command) {
    case SaveCommand:
        return m_filePath.isEmpty() ? saveAs(option) : save(m_filePath);
    case SaveAsCommand:
        return saveAs(option);
    case PrintCommand:
        return print(option);
    case PrintPreviewCommand:
        return printPreview();
    case PageSetupCommand:
        return pageSetup();
    case ZoomCommand:
        return zoom(input, output);
    default:
        m_lastError = QStringLiteral("La orden %1 de la vista no existe.").arg(command);
        return NotSupported;
    }
}

quint32 BrowserView::save(const QString &path)
{
    if (m_readyState == Loading)
        return fail(stillLoadingText(), true);
    const Result<SerializedPage> page = m_document->serialize();
    if (!page)
        return fail(
            QStringLiteral("No se pudo leer la página para guardarla: %1").arg(page.error()), true);
    const QString charset = m_pageCharset.isEmpty() ? page->charset : m_pageCharset;
    QString used;
    const Status written = PageWriter::save(*page, charset, path, &used);
    if (!written)
        return fail(written.error() + QStringLiteral("\nEl archivo anterior no se ha modificado."),
                    true);
    m_pageCharset = used;
    m_reloadCopy = page->html;
    m_document->setModified(false);
    return Ok;
}

quint32 BrowserView::saveAs(int)
{
    if (!document())
        return fail(QStringLiteral("No hay ninguna página que guardar."), true);
    if (m_readyState == Loading)
        return fail(stillLoadingText(), true);
    if (!m_fileChooser)
        return fail(nobodyToAsk(), false);
    const QString path = m_fileChooser(this, m_filePath);
    if (path.isEmpty())
        return Cancelled;
    const quint32 result = save(path);
    if (result == Ok)
        m_filePath = QFileInfo(path).absoluteFilePath();
    return result;
}

QPrinter *BrowserView::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

bool BrowserView::printAndWait(QPrinter *target)
{
    bool success = false;
    QEventLoop loop;
    const auto finished = connect(this, &QWebEngineView::printFinished, &loop, [&](bool ok) {
        success = ok;
        loop.quit();
    });
    QWebEngineView::print(target);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(finished);
    return success;
}

quint32 BrowserView::print(int option)
{
    QPrinter *target = printer();
    if (option != DontPromptUser) {
        if (!m_printDialog)
            return fail(nobodyToAsk(), false);
        if (!m_printDialog(this, target))
            return Cancelled;
    } else if (target->outputFileName().isEmpty() && QPrinterInfo::defaultPrinter().isNull()) {
        return fail(QStringLiteral("No hay ninguna impresora predeterminada."), true);
    }
    // Printed through a printer, the page is a picture of itself: for a file the engine writes
    // the PDF, whose text can be selected and searched, at a fraction of the size.
    if (target->outputFormat() == QPrinter::PdfFormat && !target->outputFileName().isEmpty()) {
        const QString failure = printPdfAndWait(target);
        return failure.isEmpty() ? quint32(Ok) : fail(failure, true);
    }
    if (!printAndWait(target))
        return fail(QStringLiteral("No se pudo imprimir la página."), true);
    return Ok;
}

QString BrowserView::printPdfAndWait(const QPrinter *target)
{
    // The answer may come after this view is gone: it finds only what it shares.
    struct Answer
    {
        QByteArray pdf;
        bool came = false;
        QPointer<QEventLoop> loop;
    };
    const auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    m_page->printToPdf(
        [answer](const QByteArray &pdf) {
            answer->pdf = pdf;
            answer->came = true;
            if (answer->loop)
                answer->loop->quit();
        },
        target->pageLayout(), target->pageRanges());
    if (!answer->came)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QString path = target->outputFileName();
    if (answer->pdf.isEmpty())
        return QStringLiteral("No se pudo imprimir la página en «%1».")
            .arg(QDir::toNativeSeparators(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(answer->pdf) != answer->pdf.size() ||
        !file.commit())
        return QStringLiteral("No se pudo escribir «%1»: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

quint32 BrowserView::printPreview()
{
    if (!m_previewDialog)
        return fail(nobodyToAsk(), false);
    QPointer<BrowserView> self(this);
    m_previewDialog(this, printer(), [self](QPrinter *target) {
        if (self)
            self->printAndWait(target);
    });
    return Ok;
}

quint32 BrowserView::pageSetup()
{
    if (!m_pageSetupDialog)
        return fail(nobodyToAsk(), false);
    return m_pageSetupDialog(this, printer()) ? Ok : Cancelled;
}

quint32 BrowserView::zoom(const QVariant &input, QVariant *output)
{
    if (input.isValid() && !input.isNull()) {
        bool isNumber = false;
        const int level = input.toInt(&isNumber);
        if (!isNumber || !setZoomLevel(level)) {
            m_lastError = QStringLiteral("El nivel de zoom va de 0 a 4.");
            return Failed;
        }
    }
    if (output)
        *output = zoomLevel();
    return Ok;
}

int BrowserView::zoomLevel() const
{
    const qreal factor = zoomFactor();
    int best = 0;
    for (int i = 1; i < int(ZoomFactors.size()); ++i) {
        if (std::abs(ZoomFactors[i] - factor) < std::abs(ZoomFactors[best] - factor))
            best = i;
    }
    return best;
}

bool BrowserView::setZoomLevel(int level)
{
    if (level < 0 || level >= int(ZoomFactors.size()))
        return false;
    setZoomFactor(ZoomFactors[level]);
    return true;
}

void BrowserView::setReadyState(int state)
{
    m_readyState = state;
    m_document->setLoadState(state == Uninitialized ? Document::LoadState::NotNavigated
                             : state == Loading     ? Document::LoadState::Loading
                                                    : Document::LoadState::Loaded);
}

void BrowserView::setPageScriptsAllowed(bool allowed)
{
    m_pageScriptsAllowed = allowed;
    applyDesignMode(m_document->designModeWanted());
}

bool BrowserView::designModeWanted() const
{
    return m_document->designModeWanted();
}

void BrowserView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    if (m_document->designModeWanted()) {
        // The engine's request of this very click carries what its spelling found there.
        const QWebEngineContextMenuRequest *request = lastContextMenuRequest();
        const bool fromEngine = request && request->position() == event->pos();
        m_document->announceContextMenu(
            event->pos(), fromEngine ? request->misspelledWord() : QString(),
            fromEngine ? request->spellCheckerSuggestions() : QStringList());
        return;
    }
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("viewMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy = menu->addAction(QStringLiteral("&Copiar"), this,
                                    [this] { triggerPageAction(QWebEnginePage::Copy); });
    copy->setEnabled(hasSelection());
    menu->addAction(QStringLiteral("Seleccionar &todo"), this,
                    [this] { triggerPageAction(QWebEnginePage::SelectAll); });
    menu->popup(event->globalPos());
}

void BrowserView::applyDesignMode(bool on)
{
    m_page->setFollowsPageNavigation(!on);
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                     m_pageScriptsAllowed && !on);
}

} // namespace zarvela
