/*
 * Turns calls on a web page into named requests to the page's script, and the page's answers and
 * messages into results and signals. A waiting request ends in request(), which gives the page its
 * editor when that is missing and asks once more; callAsync() does the same through callbacks. An
 * answer may carry the state of the commands, which is taken by page and sequence number and told
 * when it differs from the state last told. Messages of the page are handed on later from the
 * event loop, so that handlers may ask the page and wait. Edits of several steps are gathered in
 * an EditPlan and sent as one request.
 */
#include "engine/document.h"

#include "engine/addressprompt.h"
#include "engine/commandtable.h"
#include "engine/deferredcalls.h"
#include "engine/editplan.h"
#include "engine/enginepage.h"
#include "engine/pagebridge.h"
#include "engine/pagecalls.h"
#include "engine/pagetext.h"
#include "engine/tableedit.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineScript>
#include <QWidget>
#include <memory>

namespace zarvela {

namespace {

QString notLoadedText()
{
    return QStringLiteral("No hay ninguna página cargada en la vista.");
}

// An element is known here by its id alone; the page finds the real one again from it.
QVariantMap elementArg(const char *key, const Element &element)
{
    return {{QString::fromLatin1(key), element.id()}};
}

QVariantMap rangeArg(const TextRange &range)
{
    return {{QStringLiteral("range"), range.id()}};
}

// The engine's colour commands take CSS colours; ours take colour numbers 0x00BBGGRR.
QString cssColor(qint32 color)
{
    // Swaps the lowest and the third byte and drops the highest: 0x00112233 has red 0x33, green
    // 0x22 and blue 0x11, and becomes "#332211". The padding to six digits matters for small
    // values: pure blue, 0x00FF0000, gives the number 0xFF and must be written "#0000ff".
    const int rgb = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// The attributes of a picture's look the picture dialog shows, beside its address and text.
struct PictureAttribute
{
    const char *name;
    QString ImageAddress::*field;
};
// Each row ties an attribute's name to the field that holds it. Reading the selected picture,
// writing a new one and changing an old one all go through these rows, so an attribute added here
// is handled in all three.
const PictureAttribute PictureLook[] = {
    {"width", &ImageAddress::width},
    {"height", &ImageAddress::height},
    {"border", &ImageAddress::border},
    {"align", &ImageAddress::align},
    {"hspace", &ImageAddress::horizontalSpace},
    {"vspace", &ImageAddress::verticalSpace},
};

// The picture the page has selected, as the dialog shows it.
ImageAddress pictureOf(const QVariantMap &existing)
{
    // With no picture selected the map lacks these entries, and the result has empty texts and a
    // natural size of 0 by 0.
    ImageAddress picture;
    picture.address = existing.value(QStringLiteral("src")).toString();
    picture.alternativeText = existing.value(QStringLiteral("alt")).toString();
    const QVariantMap look = existing.value(QStringLiteral("look")).toMap();
    for (const PictureAttribute &attribute : PictureLook)
        picture.*attribute.field = look.value(QLatin1String(attribute.name)).toString();
    picture.naturalSize = QSize(existing.value(QStringLiteral("naturalWidth")).toInt(),
                                existing.value(QStringLiteral("naturalHeight")).toInt());
    return picture;
}

// The look of a new picture, as the page's insertImage takes it: only what is to be written.
QVariantMap lookOf(const ImageAddress &picture)
{
    QVariantMap look;
    for (const PictureAttribute &attribute : PictureLook) {
        // The trimming only decides whether there is anything to write: a width of two spaces is
        // left out, while a value with spaces around it is sent with them.
        const QString value = pageText(picture.*attribute.field);
        if (!value.trimmed().isEmpty())
            look.insert(QLatin1String(attribute.name), value);
    }
    return look;
}

// A plan of thousands of steps is written as JSON text at once, without a map per step.
QString planScript(const EditPlan &plan)
{
    // The plan's JSON is set into the request unquoted, so toJson() has to give one complete JSON
    // value; the two closing braces end "args" and the request itself.
    return PageCalls::requestScript(QStringLiteral("{\"op\":\"applyPlan\",\"args\":{\"plan\":") +
                                    plan.toJson() + QStringLiteral("}}"));
}

// A failed answer passes its error on. An entry missing from a good answer is no failure; it
// becomes an empty text or list.
Result<SerializedPage> pageOf(const Result<QVariant> &value)
{
    if (!value)
        return Result<SerializedPage>::failure(value.error());
    const QVariantMap map = value->toMap();
    return SerializedPage{map.value(QStringLiteral("doctype")).toString(),
                          map.value(QStringLiteral("html")).toString(),
                          map.value(QStringLiteral("charset")).toString(),
                          map.value(QStringLiteral("before")).toStringList(),
                          map.value(QStringLiteral("after")).toStringList()};
}

Result<int> countOf(const Result<QVariant> &value)
{
    // An answer that is no number counts as 0, which is a success; only a failed request gives a
    // failure.
    return value ? Result<int>(value->toInt()) : Result<int>::failure(value.error());
}

QVariantMap replaceAllArgs(const QString &text, const QString &replacement, int flags,
                           const TextRange &within)
{
    QVariantMap args{{QStringLiteral("text"), text},
                     {QStringLiteral("replacement"), pageText(replacement)},
                     {QStringLiteral("flags"), flags}};
    // Without a range the key is left out altogether, so the page can tell "everywhere" from a
    // range it has to look up.
    if (!within.isNull())
        args.insert(QStringLiteral("range"), within.id());
    return args;
}

Result<CaretPlace> caretPlaceOf(const Result<QVariant> &value)
{
    if (!value)
        return Result<CaretPlace>::failure(value.error());
    const QVariantMap map = value->toMap();
    CaretPlace place;
    place.block = map.value(QStringLiteral("block")).toString();
    const QVariantList path = map.value(QStringLiteral("path")).toList();
    // Each step is a pair of element id and tag. Both lists grow together, so the same index in
    // `path` and `tags` speaks of the same element, even when a step lacks its tag and an empty
    // text is stored.
    for (const QVariant &step : path) {
        const QVariantList pair = step.toList();
        place.path.append(Element(pair.value(0).toString()));
        place.tags.append(pair.value(1).toString());
    }
    return place;
}

} // namespace

Document::Document(EnginePage *page, QObject *view)
    : QObject(view)
    , m_page(page)
{
    // The page's events come in while the engine is busy delivering them; a handler that
    // then waits for an answer of the page would wait for ever. So they are handed on from
    // the event loop, after the engine has finished.
    auto *later = m_later = new DeferredCalls(this);
    PageBridge *bridge = page->bridge();
    // What is held until later is the text of the source's id; deliver() makes the Element when
    // the signal goes out, and keeps it as the event's source while the handlers run.
    connect(bridge, &PageBridge::doubleClicked, this, [this, later](const QString &source) {
        later->post([this, source] {
            deliver(source, [this](const Element &e) { Q_EMIT doubleClick(e); });
        });
    });
    connect(bridge, &PageBridge::selectionChanged, this,
            [this, later] { later->post([this] { Q_EMIT selectionChange(); }); });
    // The state is taken at once and only the telling is put off, so isolated readers already see
    // the new state. If a page call ends before the posted telling runs, that call tells the state
    // and the posted one finds nothing new.
    connect(bridge, &PageBridge::commandStateSent, this, [this, later](const QVariantMap &state) {
        if (takeCommandState(state))
            later->post([this] { announceCommandState(); });
    });
    connect(bridge, &PageBridge::controlSelected, this, [this, later](const QString &source) {
        later->post([this, source] {
            deliver(source, [this](const Element &e) { Q_EMIT controlSelect(e); });
        });
    });
}

// Whenever the page is not loaded the commands fall back to their default state, and nothing is
// posted when they are there already. The page name and sequence number taken last are kept, so a
// message already overtaken by then is still dropped.
void Document::setLoadState(LoadState state)
{
    m_loadState = state;
    if (state == LoadState::Loaded || m_commandState == CommandState())
        return;
    m_commandState = CommandState();
    // The view tells from inside the engine's delivery.
    m_later->post([this] { announceCommandState(); });
}

// Returns true only when the state really changed, which is what callers use to decide whether
// telling it is worth a posted call. An empty map is an answer that carries no state and changes
// nothing.
bool Document::takeCommandState(const QVariant &state) const
{
    const QVariantMap map = state.toMap();
    if (map.isEmpty())
        return false;
    const QString page = map.value(QStringLiteral("page")).toString();
    // The numbers are compared within one page only: after number 7 of a page, its number 6 or a
    // second 7 is dropped, while a page of another name is taken at any number.
    const qint64 seq = map.value(QStringLiteral("seq")).toLongLong();
    // The answers and the messages come by two ways, and one may overtake the other.
    if (page == m_statePage && seq <= m_stateSeq)
        return false;
    // Noted even when the flags below turn out the same. Otherwise an older message with different
    // flags, arriving after this one, would pass for news.
    m_statePage = page;
    m_stateSeq = seq;
    CommandState taken;
    taken.undo = map.value(QStringLiteral("undo")).toBool();
    taken.redo = map.value(QStringLiteral("redo")).toBool();
    taken.cut = map.value(QStringLiteral("cut")).toBool();
    taken.copy = map.value(QStringLiteral("copy")).toBool();
    taken.unlink = map.value(QStringLiteral("unlink")).toBool();
    if (taken == m_commandState)
        return false;
    m_commandState = taken;
    return true;
}

void Document::announceCommandState() const
{
    // A state kept from a message that came during a call is told by the call's end.
    if (m_commandState == m_announcedState)
        return;
    // Set before the signal goes out, since a handler may ask the page something and so come back
    // here through request(). It then finds nothing to tell, or a newer state, instead of telling
    // the same one without end.
    m_announcedState = m_commandState;
    // The state is the page's, read from its answers; telling it changes nothing of this
    // object, const though the call that read it is.
    Q_EMIT const_cast<Document *>(this)->commandStateChange();
}

// A page that is still loading counts as available; only a page that is gone or a view that has
// not navigated yet does not.
bool Document::isAvailable() const
{
    return m_page && m_loadState != LoadState::NotNavigated;
}

Result<QVariant> Document::call(const QString &op, const QVariantMap &args) const
{
    // Counted before the check below, so a call refused for want of a page counts as well.
    ++m_requests;
    if (!isAvailable())
        return Result<QVariant>::failure(notLoadedText());
    return request(op, PageCalls::requestScript(op, args), PageCalls::CallTimeoutMs);
}

// Waits for the page's answer and returns it, so it must not be called from inside the engine's
// own delivery. Events are handled during the wait, and the page may be gone when it ends, which
// is why m_page is tested again after each one.
Result<QVariant> Document::request(const QString &op, const QString &script, int timeoutMs) const
{
    PageCalls::Reply reply = PageCalls::waitForAnswer(m_page, op, script, timeoutMs);
    // Only a loaded page is given the editor here; one still loading may yet get it by the usual
    // way. The same script is then sent a second time, and whatever that gives is the result, with
    // no further try.
    if (PageCalls::lacksEditor(reply) && m_loadState == LoadState::Loaded && m_page) {
        const PageCalls::Reply installed =
            PageCalls::waitForAnswer(m_page, QStringLiteral("installEditor"),
                                     EnginePage::editorSource(), PageCalls::CallTimeoutMs);
        if (installed.outcome == PageCalls::Reply::Answered && m_page)
            reply = PageCalls::waitForAnswer(m_page, op, script, timeoutMs);
    }
    if (reply.outcome == PageCalls::Reply::Answered)
        takeCommandState(reply.answer.toMap().value(QStringLiteral("commands")));
    // Runs even when no answer came, because a message may have brought a new state during the
    // wait. The handlers run right here, before the caller has its result.
    announceCommandState();
    return PageCalls::resultOf(reply);
}

// Sends the request and returns at once, also when there is no page: that failure reaches `done`
// from the event loop too, so a caller never sees `done` run before this call has returned. Unlike
// request() it does not wait, so it can be started from inside the engine's delivery.
void Document::callAsync(const QString &op, const QVariantMap &args,
                         std::function<void(Result<QVariant>)> done) const
{
    const QPointer<const Document> self(this);
    // Answered once: by the page, by the timeout when it has hung or died, or not at all
    // when this document is gone. Always from a timer of the event loop and outside every
    // wait of a page call, never from inside the engine's delivery, since `done` may ask the
    // page more and wait.
    auto answered = std::make_shared<bool>(false);
    // Started before the first request, so the time reported takes in giving the page the editor
    // and asking again.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // May well be called twice for one request, by the answer and by the timer below. The flag is
    // shared by all copies of the function, and it is looked at when the deferred call runs, so
    // the first to get there wins and the other does nothing.
    auto finish = [self, answered, done, clock, op](const Result<QVariant> &result) {
        DeferredCalls::runOutsideWaits(self, [self, answered, done, clock, op, result] {
            if (!self || *answered)
                return;
            *answered = true;
            // The last argument is false only for the failure with the timeout's own text; any
            // other failure counts as an answer of the page.
            PageCalls::reportSlowCall(op, clock->elapsed(),
                                      result || result.error() != PageCalls::noAnswerText());
            done(result);
        });
    };
    if (!isAvailable()) {
        finish(Result<QVariant>::failure(notLoadedText()));
        return;
    }
    // The callbacks can come after the page or this document is gone, so they hold guarded
    // pointers and test them before use.
    const QPointer<EnginePage> page = m_page;
    const QString script = PageCalls::requestScript(op, args);
    const auto world = QWebEngineScript::ApplicationWorld;
    // The state is taken the moment the answer arrives, to keep the order of sequence numbers,
    // while the telling waits until no page call is waiting, as handlers may start one.
    const auto takeState = [self](const QVariant &answer) {
        if (self && self->takeCommandState(answer.toMap().value(QStringLiteral("commands"))))
            DeferredCalls::runOutsideWaits(self, [self] {
                if (self)
                    self->announceCommandState();
            });
    };
    m_page->runJavaScript(
        script, world, [self, page, script, finish, takeState, world](const QVariant &answer) {
            takeState(answer);
            // Asking again makes sense only for a null answer from a loaded page that still
            // exists. In every other case the answer, null or not, is final.
            if (!answer.isNull() || !self || !page || self->m_loadState != LoadState::Loaded) {
                finish(PageCalls::answerOf(answer));
                return;
            }
            // A page made without the editor (see PageCalls::lacksEditor) is given it and asked
            // again.
            page->runJavaScript(
                EnginePage::editorSource(), world, [page, script, finish, takeState, world](auto) {
                    if (page)
                        page->runJavaScript(script, world,
                                            [takeState, finish](const QVariant &again) {
                                                takeState(again);
                                                finish(PageCalls::answerOf(again));
                                            });
                });
        });
    // One time limit covers the first request, the giving of the editor and the second request
    // together. The timer is not stopped by an answer; it then finds the request already answered.
    // With this document gone it does not fire.
    QTimer::singleShot(PageCalls::CallTimeoutMs, this,
                       [finish] { finish(Result<QVariant>::failure(PageCalls::noAnswerText())); });
}

// Expects the page to answer with an element's id. An answer without text is still a success and
// gives an Element with an empty id, so callers have to test the element as well as the result.
Result<Element> Document::elementCall(const QString &op, const QVariantMap &args) const
{
    const Result<QVariant> answer = call(op, args);
    if (!answer)
        return Result<Element>::failure(answer.error());
    return Element(answer->toString());
}

// Keeps the order of the page's answer. An answer that is not a list gives an empty list and no
// failure.
Result<ElementList> Document::elementListCall(const QString &op, const QVariantMap &args) const
{
    const Result<QVariant> answer = call(op, args);
    if (!answer)
        return Result<ElementList>::failure(answer.error());
    ElementList list;
    const QVariantList ids = answer->toList();
    for (const QVariant &id : ids)
        list.append(Element(id.toString()));
    return list;
}

Status Document::statusCall(const QString &op, const QVariantMap &args)
{
    return Status::from(call(op, args));
}

void Document::announceContextMenu(const QPoint &position, const QString &misspelledWord,
                                   const QStringList &suggestions)
{
    // The engine asks for its menu once the page has seen the click, so the page already
    // knows what was under it.
    m_later->post([this, position, misspelledWord, suggestions] {
        // This waits for the page, which is possible only because it runs from the posted call. If
        // the request fails or the page noted no click, no contextMenu signal is sent.
        const Result<QVariant> noted = call(QStringLiteral("takeMenuSource"));
        const QVariantMap source = noted ? noted->toMap() : QVariantMap();
        if (source.isEmpty())
            return;
        // The engine speaks of the selection, which is not always the word clicked (one
        // selected before stays so after a click beside the text).
        const bool onWord = source.value(QStringLiteral("word")).toString() == misspelledWord;
        // Capturing by reference is right here, because deliver() runs the function before it
        // returns; the local values outlive it.
        deliver(source.value(QStringLiteral("element")).toString(), [&](const Element &e) {
            Q_EMIT contextMenu(e, position, onWord ? misspelledWord : QString(),
                               onWord ? suggestions : QStringList());
        });
    });
}

// Nobody waits for this and its outcome is dropped, so it can be called while the engine is still
// delivering something.
void Document::reselect()
{
    callAsync(QStringLiteral("reselect"), {}, [](const Result<QVariant> &) {});
}

Status Document::replaceMisspelledWord(const QString &replacement)
{
    // Asking for the mode may itself be a page call, and designMode() gives "Off" when that fails,
    // so a page that does not answer is refused here too. Success below means that the engine was
    // asked to replace the word.
    if (!m_page || designMode() != QLatin1String("On"))
        return Status::failure(QStringLiteral("La página no está en modo de diseño."));
    if (replacement.isEmpty())
        return Status::failure(QStringLiteral("No hay ninguna palabra con la que reemplazar."));
    // The engine replaces the word its last menu was about, which a right-click on it has
    // selected, as one step of its history.
    m_page->replaceMisspelledWord(replacement);
    return {};
}

// The sources form a stack, because a handler may call the page and set off another event while
// the first is still being handled. eventSourceElement() then gives the inner source, and the
// outer one again once the inner handlers are done. The source is gone when the emitter returns,
// so a handler connected by a queue would no longer find it.
void Document::deliver(const QString &source, const std::function<void(const Element &)> &emitter)
{
    const Element element(source);
    m_eventSources.append(element);
    emitter(element);
    m_eventSources.removeLast();
}

// Tells two failures apart: no event is being delivered, or one is but the page named no element
// for it.
Result<Element> Document::eventSourceElement() const
{
    if (m_eventSources.isEmpty())
        return Result<Element>::failure(QStringLiteral("No hay ningún evento en curso."));
    const Element source = m_eventSources.last();
    if (source.isNull())
        return Result<Element>::failure(QStringLiteral("El evento no tiene elemento de origen."));
    return source;
}

// A failed request is not passed on but read as "Off". While the page loads the answer is the mode
// wanted, without asking the page.
QString Document::designMode() const
{
    // A page still loading will be given the view's mode when it has loaded.
    if (m_loadState == LoadState::Loading)
        return m_designModeWanted ? QStringLiteral("On") : QStringLiteral("Off");
    const Result<QVariant> mode = property(QStringLiteral("designMode"));
    return mode ? mode->toString() : QStringLiteral("Off");
}

// Takes "on" and "off" in any letter case and refuses every other text before anything has
// changed.
Status Document::setDesignMode(const QString &mode)
{
    const bool on = mode.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
    if (!on && mode.compare(QLatin1String("off"), Qt::CaseInsensitive) != 0)
        return Status::failure(QStringLiteral("El modo de diseño es «On» u «Off»."));
    if (!m_page)
        return Status::failure(notLoadedText());
    // The view keeps the mode for the pages it loads from now on; a page still loading gets
    // it as soon as it has loaded.
    m_designModeWanted = on;
    Q_EMIT designModeWantedChanged(on);
    if (m_loadState == LoadState::Loading)
        return {};
    return setProperty(QStringLiteral("designMode"),
                       on ? QStringLiteral("On") : QStringLiteral("Off"));
}

// Looks the identifier up and hands the command to the page, the engine, a dialog or the view.
// Commands that make nothing succeed with an empty Element; those that insert an object give the
// new one back. `showInterface` matters only for links and pictures, where it brings up the
// address prompt in place of using `value`.
Result<Element> Document::execCommand(const QString &identifier, bool showInterface,
                                      const QVariant &value)
{
    const CommandInfo info = lookupCommand(identifier);
    const auto done = [](const Result<QVariant> &answer) {
        return answer ? Result<Element>(Element()) : Result<Element>::failure(answer.error());
    };
    switch (info.kind) {
    case CommandKind::Unknown:
        return Result<Element>::failure(QStringLiteral("La orden «%1» no existe.").arg(identifier));
    case CommandKind::Native:
        return done(call(QStringLiteral("native"), {{QStringLiteral("name"), info.scriptName},
                                                    {QStringLiteral("value"), value}}));
    case CommandKind::Color: {
        bool isNumber = false;
        // A text that reads as a number passes as well: "255" is taken as 255, which is red alone
        // and goes to the page as "#ff0000". A text such as "red" fails here and never reaches the
        // page.
        const qint32 color = value.toInt(&isNumber);
        if (!isNumber)
            return Result<Element>::failure(
                QStringLiteral("El color «%1» no es un número de color.").arg(value.toString()));
        return done(call(QStringLiteral("native"), {{QStringLiteral("name"), info.scriptName},
                                                    {QStringLiteral("value"), cssColor(color)}}));
    }
    case CommandKind::Clipboard:
        return done(Result<QVariant>(runClipboardAction(info.scriptName)));
    case CommandKind::Insert:
        // The plan gets the identifier as the caller spelled it, not the table's spelling.
        return apply(EditPlan(identifier, value));
    case CommandKind::CreateLink:
        if (showInterface)
            return askAndCreateLink();
        return done(
            call(QStringLiteral("createLink"), {{QStringLiteral("value"), pageValue(value)}}));
    case CommandKind::InsertImage:
        if (showInterface)
            return askAndInsertImage();
        return announceInsert(elementCall(QStringLiteral("insertImage"),
                                          {{QStringLiteral("src"), pageValue(value)}}));
    case CommandKind::CreateBookmark:
        return done(call(QStringLiteral("createBookmark"), {{QStringLiteral("value"), value}}));
    case CommandKind::UnBookmark:
        return done(call(QStringLiteral("unBookmark")));
    case CommandKind::AbsolutePosition:
        return done(call(QStringLiteral("absolutePosition"), {{QStringLiteral("value"), value}}));
    case CommandKind::FormatBlock:
        return done(call(QStringLiteral("formatBlock"), {{QStringLiteral("value"), value}}));
    case CommandKind::SaveAs:
    case CommandKind::Print: {
        // Saving and printing are the view's work, reached through m_viewCommands. While that is
        // not set, they fail with the same message as without a page.
        if (!isAvailable() || !m_viewCommands)
            return Result<Element>::failure(notLoadedText());
        const Status run = m_viewCommands(info.kind == CommandKind::SaveAs ? ViewCommand::SaveAs
                                                                           : ViewCommand::Print);
        return run ? Result<Element>(Element()) : Result<Element>::failure(run.error());
    }
    }
    // Every kind returns from its own case above, so this is reached only by a value outside the
    // enumeration.
    return Result<Element>::failure(QStringLiteral("La orden «%1» no existe.").arg(identifier));
}

Result<int> Document::stepHistory(bool redo, int count)
{
    // The count is brought into 0 to 10000 before the page sees it: -3 is sent as 0 and 20000 as
    // 10000.
    const Result<QVariant> done = call(
        QStringLiteral("stepHistory"),
        {{QStringLiteral("redo"), redo}, {QStringLiteral("count"), std::clamp(count, 0, 10000)}});
    if (!done)
        return Result<int>::failure(done.error());
    return done->toInt();
}

// Tells handlers of a new object as if the page had selected it, then passes the result on
// unchanged. The signal can go out directly, without m_later, because the page's answer has
// already come. A failure or an empty element is returned without a signal.
Result<Element> Document::announceInsert(const Result<Element> &inserted)
{
    if (inserted && !inserted->isNull())
        deliver(inserted->id(), [this](const Element &e) { Q_EMIT controlSelect(e); });
    return inserted;
}

// Goes to request() with a finished script, since call() would need the plan as a map. The whole
// plan is a single request with a single answer: the id of the element it made, if any, which is
// then announced.
Result<Element> Document::apply(const EditPlan &plan)
{
    if (!isAvailable())
        return Result<Element>::failure(notLoadedText());
    const Result<QVariant> answer =
        request(QStringLiteral("applyPlan"), planScript(plan), PageCalls::CallTimeoutMs);
    if (!answer)
        return Result<Element>::failure(answer.error());
    return announceInsert(Element(answer->toString()));
}

// The names are compared with their case, as the command table writes them. True means that the
// action was triggered; the engine carries it out on its own and reports nothing back here.
bool Document::runClipboardAction(const QString &name)
{
    if (!m_page)
        return false;
    if (name == QLatin1String("cut"))
        m_page->triggerAction(QWebEnginePage::Cut);
    else if (name == QLatin1String("copy"))
        m_page->triggerAction(QWebEnginePage::Copy);
    else if (name == QLatin1String("paste"))
        m_page->triggerAction(QWebEnginePage::Paste);
    else
        return false;
    return true;
}

Result<Element> Document::askAndCreateLink()
{
    if (!m_addressPrompt)
        return Result<Element>::failure(
            QStringLiteral("No hay ningún diálogo con el que pedir la dirección del vínculo."));
    // Asked before the dialog opens, so that it can show the address of the link already at the
    // selection.
    const QVariantMap existing = call(QStringLiteral("linkAtSelection")).value().toMap();
    const std::optional<QString> address = m_addressPrompt->askLink(
        qobject_cast<QWidget *>(parent()), existing.value(QStringLiteral("href")).toString());
    // A cancelled dialog and an address left empty are treated alike: a success with an empty
    // Element, and the page is not touched.
    if (!address || address->isEmpty())
        return Element();
    const Result<QVariant> answer =
        call(QStringLiteral("createLink"), {{QStringLiteral("value"), pageText(*address)}});
    return answer ? Result<Element>(Element()) : Result<Element>::failure(answer.error());
}

// Serves both to insert and to change. The page is asked first for a picture at the selection; its
// values fill the dialog, and its id decides below which of the two happens.
Result<Element> Document::askAndInsertImage()
{
    if (!m_addressPrompt)
        return Result<Element>::failure(
            QStringLiteral("No hay ningún diálogo con el que pedir la dirección de la imagen."));
    const QVariantMap existing = call(QStringLiteral("imageAtSelection")).value().toMap();
    const std::optional<ImageAddress> image =
        m_addressPrompt->askImage(qobject_cast<QWidget *>(parent()), pictureOf(existing));
    if (!image || image->address.isEmpty())
        return Element();
    const QString picture = existing.value(QStringLiteral("element")).toString();
    // With a picture selected, the dialog's values go to that one. `existing` is passed along so
    // that only what differs from it gets written.
    if (!picture.isEmpty())
        return changePicture(Element(picture), existing, *image);
    return announceInsert(elementCall(QStringLiteral("insertImage"),
                                      {{QStringLiteral("src"), pageText(image->address)},
                                       {QStringLiteral("alt"), pageText(image->alternativeText)},
                                       {QStringLiteral("look"), lookOf(*image)}}));
}

Result<Element> Document::changePicture(const Element &picture, const QVariantMap &was,
                                        const ImageAddress &wanted)
{
    // The picture keeps its place, its link, its map and every attribute the user did not
    // change; a picture given back as it was changes nothing. An attribute emptied goes.
    EditPlan plan;
    // Naming the picture is itself the plan's first step, which is why a plan of one step further
    // down means that nothing was changed.
    const int target = plan.existing(picture);
    // Skips a value that is the same as before, unless it is a text the picture did not really
    // have as an attribute. With "40" before and after, nothing is written if the attribute was
    // there, but "40" is written if it was not. Empty before and after is skipped either way, so
    // no empty attribute is added.
    const auto change = [&plan, target](const QString &name, const QString &before, bool had,
                                        const QString &after) {
        if (after == before && (had || after.isEmpty()))
            return;
        plan.setMember(QStringLiteral("attr.") + name, pageText(after), target);
    };
    const QString src = was.value(QStringLiteral("src")).toString();
    // The address is set as the member "src", without the "attr." used for the rest. It cannot be
    // empty here, as askAndInsertImage() has returned by then.
    if (wanted.address != src)
        plan.setMember(QStringLiteral("src"), pageText(wanted.address), target);
    change(QStringLiteral("alt"), was.value(QStringLiteral("alt")).toString(),
           was.value(QStringLiteral("hasAlt")).toBool(), wanted.alternativeText);
    const QVariantMap look = was.value(QStringLiteral("look")).toMap();
    for (const PictureAttribute &attribute : PictureLook) {
        const QString name = QLatin1String(attribute.name);
        change(name, look.value(name).toString(), look.contains(name), wanted.*attribute.field);
    }
    // Returning here keeps an unchanged picture from being sent to the page as an edit.
    if (plan.stepCount() == 1)
        return picture;
    const Result<Element> changed = apply(plan);
    // The caller gets the picture it passed in, whatever element the plan's answer named; only a
    // failure of the plan comes through as it is.
    return changed ? Result<Element>(picture) : changed;
}

// The common way to read a value of the document by name; title, markup, mode and selected text
// all come through here.
Result<QVariant> Document::property(const QString &name) const
{
    return call(QStringLiteral("getDocument"), {{QStringLiteral("name"), name}});
}

// The value passes through pageValue() first, so callers hand over their own text unprepared.
Status Document::setProperty(const QString &name, const QVariant &value)
{
    return statusCall(QStringLiteral("setDocument"), {{QStringLiteral("name"), name},
                                                      {QStringLiteral("value"), pageValue(value)}});
}

Result<QString> Document::title() const
{
    const Result<QVariant> value = property(QStringLiteral("title"));
    return value ? Result<QString>(value->toString()) : Result<QString>::failure(value.error());
}

Status Document::setTitle(const QString &title)
{
    return setProperty(QStringLiteral("title"), title);
}

Result<QString> Document::outerHtml() const
{
    const Result<QVariant> value = property(QStringLiteral("outerHTML"));
    return value ? Result<QString>(value->toString()) : Result<QString>::failure(value.error());
}

// As with the other calls that give one element, a page without such an element gives a success
// with an empty id.
Result<Element> Document::body() const
{
    return elementCall(QStringLiteral("body"));
}

Result<Element> Document::documentElement() const
{
    return elementCall(QStringLiteral("documentElement"));
}

Result<Element> Document::activeElement() const
{
    return elementCall(QStringLiteral("activeElement"));
}

Result<ElementList> Document::anchors() const
{
    return elementListCall(QStringLiteral("anchors"));
}

Result<ElementList> Document::images() const
{
    return elementListCall(QStringLiteral("images"));
}

Result<ElementList> Document::tags(const QString &tag, const Element &root) const
{
    // The root's id is sent even when the root is null, unlike the range in replaceAllArgs(),
    // which is then left out.
    return elementListCall(QStringLiteral("tags"),
                           {{QStringLiteral("tag"), tag}, {QStringLiteral("root"), root.id()}});
}

Result<ElementList> Document::children(const Element &element) const
{
    return elementListCall(QStringLiteral("children"), elementArg("element", element));
}

Result<Element> Document::parentElement(const Element &element) const
{
    return elementCall(QStringLiteral("parent"), elementArg("element", element));
}

Result<Element> Document::createElement(const QString &tag)
{
    // The new element is only returned; no controlSelect is sent for it, as there is for the
    // insert commands.
    return elementCall(QStringLiteral("createElement"), {{QStringLiteral("tag"), tag}});
}

Result<Element> Document::getElementById(const QString &id) const
{
    return elementCall(QStringLiteral("getElementById"), {{QStringLiteral("id"), id}});
}

Status Document::appendChild(const Element &parent, const Element &child)
{
    return statusCall(QStringLiteral("appendChild"), {{QStringLiteral("parent"), parent.id()},
                                                      {QStringLiteral("child"), child.id()}});
}

Status Document::insertBefore(const Element &parent, const Element &child, const Element &reference)
{
    // The reference is sent by its id in any case, also when it is a null element; nothing is
    // checked on this side.
    return statusCall(QStringLiteral("insertBefore"),
                      {{QStringLiteral("parent"), parent.id()},
                       {QStringLiteral("child"), child.id()},
                       {QStringLiteral("reference"), reference.id()}});
}

Status Document::removeChild(const Element &parent, const Element &child)
{
    return statusCall(QStringLiteral("removeChild"), {{QStringLiteral("parent"), parent.id()},
                                                      {QStringLiteral("child"), child.id()}});
}

Status Document::addOption(const Element &select, const Element &option, int index)
{
    // The index goes to the page as given, with no check of its range here.
    return statusCall(QStringLiteral("addOption"), {{QStringLiteral("select"), select.id()},
                                                    {QStringLiteral("option"), option.id()},
                                                    {QStringLiteral("index"), index}});
}

Result<QVariant> Document::member(const Element &element, const QString &name) const
{
    return call(QStringLiteral("getMember"),
                {{QStringLiteral("element"), element.id()}, {QStringLiteral("name"), name}});
}

// Turns whatever the member holds into text: a number 5 becomes "5" and a null value an empty
// text. Use member() where that difference matters.
Result<QString> Document::memberText(const Element &element, const QString &name) const
{
    const Result<QVariant> value = member(element, name);
    return value ? Result<QString>(value->toString()) : Result<QString>::failure(value.error());
}

// Asks for the member of all the elements in one request, where memberText() in a loop would wait
// for the page once per element. The texts stand in the order of the page's answer.
Result<QStringList> Document::memberTexts(const ElementList &elements, const QString &name) const
{
    QStringList ids;
    for (const Element &element : elements)
        ids << element.id();
    const Result<QVariant> values =
        call(QStringLiteral("getMembers"),
             {{QStringLiteral("elements"), ids}, {QStringLiteral("name"), name}});
    if (!values)
        return Result<QStringList>::failure(values.error());
    QStringList texts;
    for (const QVariant &value : values->toList())
        texts << value.toString();
    return texts;
}

Status Document::setMember(const Element &element, const QString &name, const QVariant &value)
{
    return statusCall(QStringLiteral("setMember"), {{QStringLiteral("element"), element.id()},
                                                    {QStringLiteral("name"), name},
                                                    {QStringLiteral("value"), pageValue(value)}});
}

Result<ElementSnapshot> Document::snapshot(const Element &element) const
{
    const Result<QVariant> value = call(QStringLiteral("snapshot"), elementArg("element", element));
    if (!value)
        return Result<ElementSnapshot>::failure(value.error());
    return ElementSnapshot::fromVariant(value->toMap());
}

Result<TableLayout> Document::tableAt(const Element &source) const
{
    const Result<QVariant> value = call(QStringLiteral("tableAt"), elementArg("element", source));
    if (!value)
        return Result<TableLayout>::failure(value.error());
    return TableLayout::fromVariant(*value);
}

Result<QRect> Document::boundingRect(const Element &element) const
{
    const Result<QVariant> value = call(QStringLiteral("rect"), elementArg("element", element));
    if (!value)
        return Result<QRect>::failure(value.error());
    const QVariantList box = value->toList();
    // The page measures in its own units, which the zoom turns into those of the view. The page
    // may have gone during the wait, and the factor is then 1.
    const qreal zoom = m_page ? m_page->zoomFactor() : 1.0;
    // Rounds outwards, so the rectangle covers the element's fractions of a pixel. A box of 10.5,
    // 20, 100, 50 at zoom 1.5 becomes 15.75, 30, 150, 75 and then the rectangle at 15, 30 with
    // width 151 and height 75. Numbers missing from the answer count as 0.
    return QRectF(box.value(0).toReal() * zoom, box.value(1).toReal() * zoom,
                  box.value(2).toReal() * zoom, box.value(3).toReal() * zoom)
        .toAlignedRect();
}

Result<QString> Document::selectionText() const
{
    const Result<QVariant> value = property(QStringLiteral("selectionText"));
    return value ? Result<QString>(value->toString()) : Result<QString>::failure(value.error());
}

// The range itself stays in the page; what is returned is its id, which the range methods below
// send back with each request.
Result<TextRange> Document::selectionRange() const
{
    const Result<QVariant> value = call(QStringLiteral("selectionRange"));
    return value ? Result<TextRange>(TextRange(value->toString()))
                 : Result<TextRange>::failure(value.error());
}

Result<TextRange> Document::bodyTextRange() const
{
    const Result<QVariant> value = call(QStringLiteral("bodyTextRange"));
    return value ? Result<TextRange>(TextRange(value->toString()))
                 : Result<TextRange>::failure(value.error());
}

Result<QString> Document::rangeText(const TextRange &range) const
{
    const Result<QVariant> value = call(QStringLiteral("rangeText"), rangeArg(range));
    return value ? Result<QString>(value->toString()) : Result<QString>::failure(value.error());
}

Status Document::setRangeText(const TextRange &range, const QString &text)
{
    // The range's id comes first and the rest is added to the same map, as in the other range
    // methods with more than one argument.
    QVariantMap args = rangeArg(range);
    args.insert(QStringLiteral("text"), pageText(text));
    return statusCall(QStringLiteral("setRangeText"), args);
}

// False is an answer of the page, whereas a page that could not be asked gives a failure; callers
// that repeat a search should tell the two apart.
Result<bool> Document::findText(const TextRange &range, const QString &text, int count, int flags)
{
    QVariantMap args = rangeArg(range);
    args.insert(QStringLiteral("text"), text);
    args.insert(QStringLiteral("count"), count);
    args.insert(QStringLiteral("flags"), flags);
    const Result<QVariant> value = call(QStringLiteral("findText"), args);
    return value ? Result<bool>(value->toBool()) : Result<bool>::failure(value.error());
}

// Waits for the count, within the usual time limit of a page call. The form with `done` below
// sends the same arguments and reads the answer in the same way, but does not hold up its caller.
Result<int> Document::replaceAll(const QString &text, const QString &replacement, int flags,
                                 const TextRange &within)
{
    return countOf(
        call(QStringLiteral("replaceAll"), replaceAllArgs(text, replacement, flags, within)));
}

// `done` runs later from the event loop, once, and not at all if this document is destroyed first.
void Document::replaceAll(const QString &text, const QString &replacement, int flags,
                          const TextRange &within, std::function<void(Result<int>)> done)
{
    callAsync(QStringLiteral("replaceAll"), replaceAllArgs(text, replacement, flags, within),
              [done](const Result<QVariant> &value) { done(countOf(value)); });
}

Status Document::collapse(const TextRange &range, bool toStart)
{
    QVariantMap args = rangeArg(range);
    args.insert(QStringLiteral("toStart"), toStart);
    return statusCall(QStringLiteral("collapseRange"), args);
}

Status Document::selectRange(const TextRange &range)
{
    return statusCall(QStringLiteral("selectRange"), rangeArg(range));
}

// Both forms read the answer through caretPlaceOf(); this one waits for it, so the other is the
// one to use where waiting is not possible.
Result<CaretPlace> Document::caretPlace() const
{
    return caretPlaceOf(call(QStringLiteral("caretPlace")));
}

void Document::caretPlace(std::function<void(Result<CaretPlace>)> done) const
{
    callAsync(QStringLiteral("caretPlace"), {},
              [done](const Result<QVariant> &value) { done(caretPlaceOf(value)); });
}

Status Document::selectElement(const Element &element)
{
    return statusCall(QStringLiteral("selectElement"), elementArg("element", element));
}

Status Document::removeTag(const Element &element)
{
    return statusCall(QStringLiteral("removeTag"), elementArg("element", element));
}

Result<Element> Document::controlSelection() const
{
    const Result<QVariant> value = call(QStringLiteral("controlSelection"));
    if (!value)
        return Result<Element>::failure(value.error());
    // Having nothing selected is a success with an empty Element, not a failure.
    return Element(value->isNull() ? QString() : value->toString());
}

Status Document::selectControl(const Element &element)
{
    return statusCall(QStringLiteral("selectControl"), elementArg("element", element));
}

Status Document::placeCaret(const Element &element, bool atStart)
{
    QVariantMap args = elementArg("element", element);
    args.insert(QStringLiteral("atStart"), atStart);
    return statusCall(QStringLiteral("placeCaret"), args);
}

Status Document::placeCaretAt(const QPoint &position)
{
    // The reverse of boundingRect(): a point 150, 75 of the view at zoom 1.5 is 100, 50 in the
    // page. The factor is tested because it divides here; without a page, or with a factor that is
    // not above 0, it is 1.
    const qreal zoom = m_page && m_page->zoomFactor() > 0 ? m_page->zoomFactor() : 1.0;
    return statusCall(QStringLiteral("placeCaretAt"), {{QStringLiteral("x"), position.x() / zoom},
                                                       {QStringLiteral("y"), position.y() / zoom}});
}

Result<bool> Document::isModified() const
{
    const Result<QVariant> value = call(QStringLiteral("isModified"));
    return value ? Result<bool>(value->toBool()) : Result<bool>::failure(value.error());
}

// Only the outcome of the request counts; the value read is dropped. A failure means that the page
// gave no usable answer even after request() had its try at giving it the editor.
Status Document::ensureEditor()
{
    if (!isAvailable())
        return Status::failure(notLoadedText());
    // The engine has been seen to load a page, in a page process it had just started after
    // another one ended, without running the scripts it holds for it; the page then never
    // answered. Any request gives such a page the editor (see request()).
    return Status::from(property(QStringLiteral("readyState")));
}

Result<Document::LoadOrigin> Document::loadOrigin() const
{
    const Result<QVariant> value = call(QStringLiteral("loadOrigin"));
    if (!value)
        return Result<LoadOrigin>::failure(value.error());
    const QVariantMap origin = value->toMap();
    // Entries missing from the answer become an empty address, a start of 0 and not parsed.
    return LoadOrigin{QUrl(origin.value(QStringLiteral("url")).toString()),
                      origin.value(QStringLiteral("startedAt")).toDouble(),
                      origin.value(QStringLiteral("parsed")).toBool()};
}

Status Document::setModified(bool modified)
{
    return statusCall(QStringLiteral("setModified"), {{QStringLiteral("value"), modified}});
}

Status Document::replaceDocumentElement(const QString &markup)
{
    return markupCall(QStringLiteral("replaceDocument"), markup);
}

Status Document::writeDocument(const QString &text)
{
    return markupCall(QStringLiteral("writeDocument"), text);
}

// Markup can be a whole document, so it has a script builder of its own and a time limit worked
// out from the markup, in place of the fixed one of call(). As it goes past call(), it has to
// check for a page itself.
Status Document::markupCall(const QString &op, const QString &markup)
{
    if (!isAvailable())
        return Status::failure(notLoadedText());
    return Status::from(
        request(op, PageCalls::markupScript(op, markup), PageCalls::markupTimeoutMs(markup)));
}

Status Document::keepFileEnding(const QVariantList &parts)
{
    // The parts are passed on as they are, without pageValue().
    return statusCall(QStringLiteral("keepEnding"), {{QStringLiteral("parts"), parts}});
}

// Waits for the whole page as text, within the fixed time limit of call().
Result<SerializedPage> Document::serialize() const
{
    return pageOf(call(QStringLiteral("serialize")));
}

// Gives the same result as the waiting form without holding up the caller; a timeout reaches
// `done` as a failure.
void Document::serialize(std::function<void(Result<SerializedPage>)> done) const
{
    callAsync(QStringLiteral("serialize"), {},
              [done](const Result<QVariant> &value) { done(pageOf(value)); });
}

} // namespace zarvela
