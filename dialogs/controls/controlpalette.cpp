/*
 * Turns a palette button's index into an action through a table whose row order is the button
 * order. A click first brings the design view forward, then opens a property dialog, reports that
 * the object is not available, or appends a form directly. Before a dialog opens for a new object,
 * the caret is moved past a selected object so that the object is kept. The document is fetched
 * from its source at each use and may be null.
 */
#include "dialogs/controls/controlpalette.h"

#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/document.h"
#include "engine/editplan.h"

namespace zarvela {

namespace {

enum class PaletteAction { OpenDialog, NotAvailable, AppendForm };

struct PaletteRow
{
    const char *caption;
    PaletteAction action;
    // Read for OpenDialog rows alone; the other rows hold Button merely to fill the field.
    PropertyKind kind;
    /// The kind the dialog is set to before it shows.
    const char *objectKind;
};

const PaletteRow Rows[ControlPalette::ButtonCount] = {
    {"Verificacion", PaletteAction::OpenDialog, PropertyKind::Check, "checkbox"},
    {"Desplegable", PaletteAction::OpenDialog, PropertyKind::Select, "select-one"},
    {"Boton", PaletteAction::OpenDialog, PropertyKind::Button, "0"},
    {"Etiqueta", PaletteAction::NotAvailable, PropertyKind::Button, ""},
    {"Formulario", PaletteAction::AppendForm, PropertyKind::Button, ""},
    {"Lista", PaletteAction::OpenDialog, PropertyKind::Select, "select-multiple"},
    {"Texto", PaletteAction::OpenDialog, PropertyKind::TextBox, "0"},
    {"Imagen", PaletteAction::OpenDialog, PropertyKind::ImageButton, ""},
    {"Opcion", PaletteAction::OpenDialog, PropertyKind::Check, "Option"},
    {"Grupo", PaletteAction::OpenDialog, PropertyKind::Fieldset, ""},
    {"Marco", PaletteAction::OpenDialog, PropertyKind::InlineFrame, ""},
};

} // namespace

QString ControlPalette::caption(int index)
{
    if (index < 0 || index >= ButtonCount)
        return {};
    return QLatin1String(Rows[index].caption);
}

ControlPalette::ControlPalette(PropertyDialogs &dialogs, DocumentSource document,
                               std::function<void()> selectView, Teller tell)
    : m_dialogs(dialogs)
    , m_document(std::move(document))
    , m_selectView(std::move(selectView))
    , m_tell(std::move(tell))
{
}

void ControlPalette::click(int index)
{
    if (index < 0 || index >= ButtonCount)
        return;
    // Runs ahead of the action for each valid index, including the button that just shows a
    // message.
    if (m_selectView)
        m_selectView();
    const PaletteRow &row = Rows[index];
    switch (row.action) {
    case PaletteAction::OpenDialog:
        // A modeless dialog already on screen keeps working on its own object, so the selection is
        // left as it is.
        if (!isOpenModeless(row.kind))
            placeCaretAfterSelectedObject();
        // Index 8, "Opcion", opens the Check dialog with the kind "Option", which makes it the
        // radio button form.
        m_dialogs.openNew(row.kind, QLatin1String(row.objectKind));
        return;
    case PaletteAction::NotAvailable:
        if (m_tell)
            m_tell(QStringLiteral("No Disponible"));
        return;
    case PaletteAction::AppendForm: {
        const Status appended = appendForm();
        // Success is silent; a failure is shown to the user if a teller was given.
        if (!appended && m_tell)
            m_tell(appended.error());
        return;
    }
    }
}

bool ControlPalette::isOpenModeless(PropertyKind kind) const
{
    const PropertyDialog *open = m_dialogs.openDialog(kind);
    // A dialog that exists but is hidden doesn't count, nor does one shown modal.
    return open && open->isVisible() && !open->isModal();
}

void ControlPalette::placeCaretAfterSelectedObject()
{
    // The object a confirm has just inserted stays selected; a palette dialog confirmed
    // there would replace it instead of adding its own beside it.
    Document *document = m_document ? m_document() : nullptr;
    if (!document)
        return;
    const Result<Element> selected = document->controlSelection();
    // With no object selected, a caret or text selection stays where it is.
    if (!selected || selected->isNull())
        return;
    const Result<TextRange> range = document->selectionRange();
    // Passing false collapses the range to its end, after the object. Selecting the collapsed
    // range is what moves the caret; if either earlier step fails, the selection is unchanged.
    if (range && document->collapse(*range, false))
        document->selectRange(*range);
}

Status ControlPalette::appendForm()
{
    Document *document = m_document ? m_document() : nullptr;
    if (!document)
        return Status::failure(QStringLiteral("No hay ninguna página abierta."));
    const Result<Element> body = document->body();
    if (!body)
        return Status::from(body);
    EditPlan plan;
    // The returned index lets the next two edits address a form that does not exist yet. They are
    // all gathered in one plan, and the document is changed by the single apply at the end.
    const int form = plan.createChild(QStringLiteral("form"), plan.existing(*body));
    plan.setMember(QStringLiteral("method"), QStringLiteral("POST"), form);
    plan.setMember(QStringLiteral("action"), QStringLiteral("'--WEBBOT-SELF--'"), form);
    return Status::from(document->apply(plan));
}

} // namespace zarvela
