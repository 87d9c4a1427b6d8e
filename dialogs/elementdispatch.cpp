/*
 * Finds what a double-clicked element opens and opens it. A static table matches tag name and type
 * to a target, and that lookup works on two strings alone, without a document.
 * ElementDispatch::dispatch() reads a snapshot of the element, climbs from an option to its list,
 * hands the element to the dialogs as the selected one, and only then looks up the target. The
 * target decides between doing nothing, running the picture command and opening a property dialog
 * filled from the same snapshot.
 */
#include "dialogs/elementdispatch.h"

#include "engine/document.h"
#include "engine/elementsnapshot.h"

namespace zarvela {

namespace {

struct DispatchRow
{
    const char *tagName;
    /// Empty: any type.
    const char *type;
    // For rows with another action than Dialog the two kinds below are not copied into the target.
    DispatchTarget::Action action;
    PropertyKind kind;
    /// Empty: the element's own type.
    const char *objectKind;
};

using Action = DispatchTarget::Action;

// In the order of comparison; the first row that fits decides.
const DispatchRow Rows[] = {
    {"IMG", "", Action::Picture, PropertyKind::ImageButton, ""},
    {"IFRAME", "", Action::Dialog, PropertyKind::InlineFrame, ""},
    {"MARQUEE", "", Action::Dialog, PropertyKind::Marquee, ""},
    {"FIELDSET", "", Action::Dialog, PropertyKind::Fieldset, ""},
    {"BUTTON", "", Action::Dialog, PropertyKind::Button, "0"},
    {"TEXTAREA", "", Action::Dialog, PropertyKind::TextBox, "2"},
    {"SELECT", "select-multiple", Action::Dialog, PropertyKind::Select, ""},
    {"SELECT", "select-one", Action::Dialog, PropertyKind::Select, ""},
    {"INPUT", "submit", Action::Dialog, PropertyKind::Button, "1"},
    {"INPUT", "reset", Action::Dialog, PropertyKind::Button, "2"},
    {"INPUT", "file", Action::Dialog, PropertyKind::Button, "3"},
    {"INPUT", "checkbox", Action::Dialog, PropertyKind::Check, ""},
    {"INPUT", "radio", Action::Dialog, PropertyKind::Check, ""},
    {"INPUT", "text", Action::Dialog, PropertyKind::TextBox, "0"},
    {"INPUT", "password", Action::Dialog, PropertyKind::TextBox, "1"},
    {"INPUT", "hidden", Action::Dialog, PropertyKind::TextBox, "3"},
    {"INPUT", "image", Action::Dialog, PropertyKind::ImageButton, ""},
};

// Both comparisons are exact, so "img" or "Submit" fits no row. IMG fits with whatever type it
// reports, while INPUT with type "button" fits none.
bool fits(const DispatchRow &row, const QString &tagName, const QString &type)
{
    return tagName == QLatin1String(row.tagName) &&
           (row.type[0] == '\0' || type == QLatin1String(row.type));
}

} // namespace

// The action is tested first because `kind` holds Button by default, so a target that opens
// nothing would otherwise count as modeless.
bool DispatchTarget::isModeless() const
{
    return action == Action::Dialog &&
           (kind == PropertyKind::Button || kind == PropertyKind::Check);
}

// Two targets that open no dialog are equal whatever their kinds hold, since the kinds mean
// something only with Action::Dialog.
bool DispatchTarget::operator==(const DispatchTarget &other) const
{
    if (action != other.action)
        return false;
    return action != Action::Dialog || (kind == other.kind && objectKind == other.objectKind);
}

DispatchTarget dispatchTarget(const QString &tagName, const QString &type)
{
    for (const DispatchRow &row : Rows) {
        if (!fits(row, tagName, type))
            continue;
        DispatchTarget target;
        target.action = row.action;
        if (row.action == Action::Dialog) {
            target.kind = row.kind;
            // INPUT with "password" gives "1" from its row; SELECT with "select-one" has an empty
            // entry there and passes on "select-one" itself.
            target.objectKind = row.objectKind[0] == '\0' ? type : QLatin1String(row.objectKind);
        }
        return target;
    }
    // No row fitted: the default target, whose action is Nothing.
    return {};
}

DispatchTarget dispatchTarget(const ElementSnapshot &element)
{
    return dispatchTarget(element.tagName(), element.type());
}

// The dialogs are held by reference and must outlive this object. The document is asked for anew
// at each dispatch.
ElementDispatch::ElementDispatch(PropertyDialogs &dialogs, DocumentSource document,
                                 std::function<void()> pictureCommand)
    : m_dialogs(dialogs)
    , m_document(std::move(document))
    , m_pictureCommand(std::move(pictureCommand))
{
}

namespace {

// A list box reports the option under the pointer as the double-click's source; the object
// the user means is its select.
Element objectOf(Document *document, const Element &source, Result<ElementSnapshot> *snapshot)
{
    Element element = source;
    // Two steps are enough for an option in a group in a select. A snapshot that could not be read
    // ends the loop, and the caller then gives up.
    for (int level = 0; level < 2 && *snapshot; ++level) {
        const QString tag = (*snapshot)->tagName();
        if (tag != QLatin1String("OPTION") && tag != QLatin1String("OPTGROUP"))
            break;
        const Result<Element> parent = document->parentElement(element);
        if (!parent || parent->isNull())
            break;
        // Element and snapshot move up together, so the caller's snapshot describes the element
        // returned.
        element = *parent;
        *snapshot = document->snapshot(element);
    }
    return element;
}

} // namespace

bool ElementDispatch::dispatch(const Element &source)
{
    Document *document = m_document ? m_document() : nullptr;
    if (!document || source.isNull())
        return false;
    Result<ElementSnapshot> snapshot = document->snapshot(source);
    const Element element = objectOf(document, source, &snapshot);
    if (!snapshot || snapshot->isNull())
        return false;
    // Done before the target is known, so the selected element is also set when no dialog follows.
    m_dialogs.setSelectedElement(element);
    const DispatchTarget target = dispatchTarget(*snapshot);
    switch (target.action) {
    case Action::Nothing:
        return true;
    case Action::Picture:
        // The command edits the selected picture; one the page has not selected (the
        // selection elsewhere, the double-click reported late) would be inserted anew.
        if (!document->selectControl(element))
            return false;
        if (m_pictureCommand)
            m_pictureCommand();
        return true;
    case Action::Dialog:
        if (!m_dialogs.hasDialog(target.kind))
            return true;
        // The last argument is true for the dialogs that are not modeless.
        return m_dialogs.openFor(target.kind, target.objectKind, element, *snapshot,
                                 !target.isModeless());
    }
    return true;
}

} // namespace zarvela
