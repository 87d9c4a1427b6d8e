#pragma once

#include "app/result.h"
#include "engine/element.h"
#include "engine/elementsnapshot.h"
#include "engine/serializedpage.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>

namespace zarvela {

class AddressPrompt;
class DeferredCalls;
class EditPlan;
class EnginePage;
struct TableLayout;

/// The document a view shows: design mode, editing commands, the object model the dialogs
/// read and write, and the page's events with their source element.
///
/// Every call waits for the page's answer (other events keep running meanwhile, user input
/// does not) and returns its failure as Spanish text; none of them throws.
struct ImageAddress;

/// Where the caret stands: the kind of its block ("p", "h1" … "h6", "pre", "blockquote",
/// "address"; empty in any other) and its elements from the body down to the innermost, with
/// their tag names in lower case.
struct CaretPlace
{
    QString block;
    ElementList path;
    QStringList tags;
};

/// What the commands that follow the page's selection and history can do now.
struct CommandState
{
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    /// An anchor or a link is around or in the selection ("Eliminar Ancla/Hipervinculo").
    bool unlink = false;

    bool operator==(const CommandState &other) const
    {
        return undo == other.undo && redo == other.redo && cut == other.cut && copy == other.copy &&
               unlink == other.unlink;
    }
    bool operator!=(const CommandState &other) const { return !(*this == other); }
};

class Document : public QObject
{
    Q_OBJECT

public:
    /// The commands "SaveAs" and "Print" are the view's: it carries them out.
    enum class ViewCommand { SaveAs, Print };
    using ViewCommandRunner = std::function<Status(ViewCommand)>;

    /// How far the view showing the document has got with its page; the view says so.
    enum class LoadState { NotNavigated, Loading, Loaded };

    Document(EnginePage *page, QObject *view);

    /// A page on its way in has no history nor selection yet.
    void setLoadState(LoadState state);
    /// The design mode the view is to give its pages, from the last setDesignMode().
    bool designModeWanted() const { return m_designModeWanted; }

    /// Asks for the address of "CreateLink" and "InsertImage" run with their interface; without
    /// one, those commands change nothing and fail. Not owned.
    void setAddressPrompt(AddressPrompt *prompt) { m_addressPrompt = prompt; }
    void setViewCommandRunner(ViewCommandRunner runner) { m_viewCommands = std::move(runner); }

    /// False until the view has navigated somewhere.
    bool isAvailable() const;

    /// "On" or "Off".
    QString designMode() const;
    Status setDesignMode(const QString &mode);

    /// Runs an editing command at the selection, letter case ignored. An insert command gives
    /// back the new element, which is then the control selection; other commands give a
    /// null element.
    /// How many requests the page has been asked since this document was made: what a
    /// burst of commands costs.
    int requestCount() const { return m_requests; }
    /// Undoes (or redoes) up to `count` steps in one request; gives how many there were.
    Result<int> stepHistory(bool redo, int count);
    Result<Element> execCommand(const QString &identifier, bool showInterface = false,
                                const QVariant &value = {});
    /// Makes the plan's changes as one undoable step: one Undo (ours, the engine's own or
    /// Ctrl+Z) takes all of it back, one Redo makes it again, in order among the user's other
    /// edits. A plan with an insert command puts its element at the selection (in place of a
    /// control-selected object) and gives it back; one without changes what is there and
    /// gives a null element. A step that fails leaves the page as it was.
    Result<Element> apply(const EditPlan &plan);

    // Document members: "title", "bgColor", "fgColor", "linkColor", "vlinkColor",
    // "alinkColor", "designMode", "readyState", "characterSet", "outerHTML" (of the
    // document element), "selectionText".
    Result<QVariant> property(const QString &name) const;
    Status setProperty(const QString &name, const QVariant &value);
    Result<QString> title() const;
    Status setTitle(const QString &title);
    Result<QString> outerHtml() const;

    Result<Element> body() const;
    Result<Element> documentElement() const;
    Result<Element> activeElement() const;
    Result<ElementList> anchors() const;
    Result<ElementList> images() const;
    /// Elements by tag name, in the whole document or under `root`.
    Result<ElementList> tags(const QString &tag, const Element &root = {}) const;
    Result<ElementList> children(const Element &element) const;
    Result<Element> parentElement(const Element &element) const;
    Result<Element> createElement(const QString &tag);
    Result<Element> getElementById(const QString &id) const;
    Status appendChild(const Element &parent, const Element &child);
    /// With a null `reference` the child goes last.
    Status insertBefore(const Element &parent, const Element &child, const Element &reference = {});
    Status removeChild(const Element &parent, const Element &child);
    /// Adds an option to a select at `index` (-1: at the end).
    Status addOption(const Element &select, const Element &option, int index = -1);

    /// Element members by name, letter case ignored: "Name", "Value", "TabIndex", "disabled",
    /// "Style.BorderColor", "tagName" (upper case), "Type" (lower case), "length", …
    Result<QVariant> member(const Element &element, const QString &name) const;
    Result<QString> memberText(const Element &element, const QString &name) const;
    /// One member of many elements in one call, in their order.
    Result<QStringList> memberTexts(const ElementList &elements, const QString &name) const;
    Status setMember(const Element &element, const QString &name, const QVariant &value);
    Result<ElementSnapshot> snapshot(const Element &element) const;
    /// The table around `source` (a cell or an element inside one), or else around the
    /// selection's start; a null layout outside every table.
    Result<TableLayout> tableAt(const Element &source = {}) const;
    /// Where the element is drawn, in the view's widget coordinates.
    Result<QRect> boundingRect(const Element &element) const;

    Result<QString> selectionText() const;
    Result<TextRange> selectionRange() const;
    Result<TextRange> bodyTextRange() const;
    Result<QString> rangeText(const TextRange &range) const;
    Status setRangeText(const TextRange &range, const QString &text);
    /// Flags: 2 whole words, 4 match case. A negative count searches backwards. On a match
    /// the range holds it and the result is true.
    Result<bool> findText(const TextRange &range, const QString &text, int count = 1,
                          int flags = 0);
    /// Replaces every match of `text` in the body, or only inside `within` when it is a
    /// range that is not collapsed (flags as findText), by `replacement`, in one call and
    /// one undoable step; the search goes on after each replacement, so one that holds the
    /// text is not searched again. Gives the number of replacements.
    Result<int> replaceAll(const QString &text, const QString &replacement, int flags = 0,
                           const TextRange &within = {});
    /// The same without waiting: `done` gets the count from the event loop, unless this
    /// document is gone by then.
    void replaceAll(const QString &text, const QString &replacement, int flags,
                    const TextRange &within, std::function<void(Result<int>)> done);
    Status collapse(const TextRange &range, bool toStart = true);
    Status selectRange(const TextRange &range);

    /// Where the caret stands now.
    Result<CaretPlace> caretPlace() const;
    /// The same without waiting: `done` gets it from the event loop, unless this document is
    /// gone by then.
    void caretPlace(std::function<void(Result<CaretPlace>)> done) const;
    /// Selects `element`: an object (picture, control, frame, table) as the control
    /// selection, any other element its content.
    Status selectElement(const Element &element);
    /// Takes `element` out of the page and leaves its content where it stood, as one undoable
    /// step. The body cannot go.
    Status removeTag(const Element &element);

    /// The control-selected object, or a null element.
    Result<Element> controlSelection() const;
    Status selectControl(const Element &element);
    Status placeCaret(const Element &element, bool atStart = false);
    /// Puts the caret where a click at `position` (the view's widget coordinates) would put
    /// it; fails where the page has no place for it.
    Status placeCaretAt(const QPoint &position);

    /// The view's part of a right-click in design mode, at `position` (the view's widget
    /// coordinates): contextMenu() follows from the event loop, with the element the page
    /// found under the mouse and what the engine's spelling found there.
    void announceContextMenu(const QPoint &position, const QString &misspelledWord,
                             const QStringList &suggestions);
    /// Selects the selection again, as the engine takes a move of it (it checks the spelling
    /// around it then); without waiting.
    void reselect();
    /// Replaces the misspelt word of the last context menu (the engine has selected it) by
    /// `replacement`, as one undoable step.
    Status replaceMisspelledWord(const QString &replacement);

    /// The source element of the event being delivered; fails outside an event.
    Result<Element> eventSourceElement() const;

    /// What Undo, Redo, Cut, Copy and the removal of an anchor can do now, as the page last
    /// told: it sends it with every answer and whenever the user's editing or a move of the
    /// selection changes it, so this asks nothing. commandStateChange() follows a change.
    CommandState commandState() const { return m_commandState; }

    /// Whether the page has changed since it was loaded or marked unmodified (after a save).
    Result<bool> isModified() const;
    /// Makes sure the editor's script runs in the page just loaded, which it needs to answer.
    Status ensureEditor();
    /// Where the document the page holds now came from, and when its load began.
    struct LoadOrigin
    {
        QUrl url;
        /// Milliseconds since the epoch.
        double startedAt = 0;
        /// Whether it has been read and parsed to its end.
        bool parsed = false;
    };
    Result<LoadOrigin> loadOrigin() const;
    Status setModified(bool modified);

    /// Makes `markup` (a whole page from its <html> tag on) the page: it is parsed as a
    /// document of its own, and its document element takes the place of ours. Design mode
    /// stays as it was; in design mode it is one undoable step, and Undo brings back the page
    /// as it was before.
    Status replaceDocumentElement(const QString &markup);

    /// Replaces the whole document by `text` (clear, write, close).
    Status writeDocument(const QString &text);
    /// Takes what the reader made of the file's ending (`parts`, PageEnding) out of the page,
    /// to be written after the document element as it stood; a page that does not end as
    /// `parts` say is left as it is. For a page just loaded: it is no edit, and no step of
    /// the history.
    Status keepFileEnding(const QVariantList &parts);
    Result<SerializedPage> serialize() const;
    /// The same without waiting, for big pages: `done` gets the page from the event loop,
    /// unless this document is gone by then.
    void serialize(std::function<void(Result<SerializedPage>)> done) const;

Q_SIGNALS:
    /// setDesignMode() was called: the view switches its page's scripts, links and menu.
    void designModeWantedChanged(bool on);
    void doubleClick(const zarvela::Element &source);
    /// `position` is in the view's widget coordinates; `misspelledWord` is the word under the
    /// mouse when the engine finds it misspelt (else empty), with its best corrections first.
    void contextMenu(const zarvela::Element &source, const QPoint &position,
                     const QString &misspelledWord, const QStringList &suggestions);
    void selectionChange();
    void controlSelect(const zarvela::Element &source);
    /// commandState() has changed: at once after a call whose answer changed it, from the
    /// event loop after the page's own message.
    void commandStateChange();

private:
    Result<QVariant> call(const QString &op, const QVariantMap &args = {}) const;
    /// Waits for the page's answer to `script` (the request `op`); a loaded page found without
    /// the editor is given it, and asked again.
    Result<QVariant> request(const QString &op, const QString &script, int timeoutMs) const;
    /// Runs `op` without waiting; `done` is called once, from the event loop, with the answer
    /// or the failure, and not at all once this document is gone.
    void callAsync(const QString &op, const QVariantMap &args,
                   std::function<void(Result<QVariant>)> done) const;
    Result<Element> elementCall(const QString &op, const QVariantMap &args = {}) const;
    Result<ElementList> elementListCall(const QString &op, const QVariantMap &args = {}) const;
    Status statusCall(const QString &op, const QVariantMap &args = {});
    /// `op` with the page's whole markup as its text, given time by its size.
    Status markupCall(const QString &op, const QString &markup);
    bool runClipboardAction(const QString &name);
    Result<Element> askAndCreateLink();
    Result<Element> askAndInsertImage();
    Result<Element> changePicture(const Element &picture, const QVariantMap &was,
                                  const ImageAddress &wanted);
    void deliver(const QString &source, const std::function<void(const Element &)> &emitter);
    /// Keeps the page's `state` unless a later one has come already; true when it changed
    /// what commandState() gives.
    bool takeCommandState(const QVariant &state) const;
    /// commandStateChange(), when the state kept is not the one told last.
    void announceCommandState() const;
    Result<Element> announceInsert(const Result<Element> &inserted);

    LoadState m_loadState = LoadState::NotNavigated;
    mutable int m_requests = 0;
    bool m_designModeWanted = false;
    QPointer<EnginePage> m_page;
    QList<Element> m_eventSources;
    AddressPrompt *m_addressPrompt = nullptr;
    ViewCommandRunner m_viewCommands;
    DeferredCalls *m_later = nullptr;
    // Kept from const calls too: reading the page's answers is what keeps it true.
    mutable CommandState m_commandState;
    mutable CommandState m_announcedState;
    mutable QString m_statePage;
    mutable qint64 m_stateSeq = 0;
};

} // namespace zarvela
