/*
 * Registers commands that edit a table or open its properties, and puts them into the page's
 * context menu. Opening the menu records the element it was opened on; a chosen command works out
 * the table afresh from that element or the selection, and an edit becomes a plan that the
 * document applies. The recorded element is dropped once the command has run.
 */
#include "mainwindow/tablecommands.h"

#include "dialogs/propertydialogs.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/userprompts.h"

#include <QAction>
#include <QMenu>

namespace zarvela {

namespace {

struct EditEntry
{
    Command command;
    const char *text;
    TableEdit edit;
};

// The order counts: offer matches these rows to m_entries by position and puts separators at fixed
// positions, so a row added or moved means changing those too.
const EditEntry EditEntries[] = {
    {Command::TableRowAbove, "Insertar fila encima", TableEdit::InsertRowAbove},
    {Command::TableRowBelow, "Insertar fila debajo", TableEdit::InsertRowBelow},
    {Command::TableColumnLeft, "Insertar columna a la izquierda", TableEdit::InsertColumnLeft},
    {Command::TableColumnRight, "Insertar columna a la derecha", TableEdit::InsertColumnRight},
    {Command::TableDeleteRow, "Eliminar fila", TableEdit::DeleteRow},
    {Command::TableDeleteColumn, "Eliminar columna", TableEdit::DeleteColumn},
    {Command::TableDelete, "Eliminar tabla", TableEdit::DeleteTable},
    {Command::TableMergeCells, "Combinar celdas", TableEdit::MergeCells},
    {Command::TableSplitCell, "Dividir celda", TableEdit::SplitCell},
};

} // namespace

TableCommands::TableCommands(QWidget *window, CommandRegistry &registry, BrowserView *design,
                             PropertyDialogs *dialogs, UserPrompts *prompts,
                             std::function<void()> showDesign)
    : QObject(window)
    , m_window(window)
    , m_design(design)
    , m_dialogs(dialogs)
    , m_prompts(prompts)
    , m_showDesign(std::move(showDesign))
{
    for (const EditEntry &entry : EditEntries) {
        const TableEdit which = entry.edit;
        add(registry, entry.command, entry.text, [this, which] { edit(which); });
    }
    add(registry, Command::TableProperties, "Propiedades de la tabla…",
        [this] { openProperties(false); });
    add(registry, Command::TableCellProperties, "Propiedades de la celda…",
        [this] { openProperties(true); });
}

// Wraps the command so that m_source is cleared after it has run: a later run without a menu then
// works on the selection.
void TableCommands::add(CommandRegistry &registry, Command command, const char *text,
                        std::function<void()> run)
{
    m_entries.append(registry.add(command, QString::fromUtf8(text), [this, run = std::move(run)] {
        run();
        m_source = Element();
    }));
}

// A null layout stands for no document or no table; callers test it with isNull.
TableLayout TableCommands::layout() const
{
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document)
        return {};
    Result<TableLayout> read = document->tableAt(m_source);
    // The element the menu was opened on may have gone since; the selection still counts.
    if (!read && !m_source.isNull())
        read = document->tableAt();
    return read ? *read : TableLayout();
}

void TableCommands::offer(QMenu *menu, const Element &source)
{
    m_source = source;
    const TableLayout table = layout();
    if (table.isNull())
        return;
    menu->addSeparator();
    for (int i = 0; i < m_entries.size(); ++i) {
        QAction *entry = m_entries[i];
        if (i < int(std::size(EditEntries)))
            entry->setEnabled(!tableEditPlan(table, EditEntries[i].edit).isEmpty());
        // Separators come before "Eliminar fila" (4), "Combinar celdas" (7) and the two properties
        // entries, which start at 9, just past the edits.
        if (i == 4 || i == 7 || i == int(std::size(EditEntries)))
            menu->addSeparator();
        menu->addAction(entry);
    }
}

// The layout is read after the design view is shown, and the plan is made again here, since the
// page may have changed after offer checked it. An empty plan changes nothing.
void TableCommands::edit(TableEdit edit)
{
    if (m_showDesign)
        m_showDesign();
    Document *document = m_design ? m_design->document() : nullptr;
    const TableLayout table = layout();
    if (!document || table.isNull())
        return;
    const EditPlan plan = tableEditPlan(table, edit);
    if (plan.isEmpty())
        return;
    const Result<Element> applied = document->apply(plan);
    if (!applied && m_prompts)
        m_prompts->inform(m_window, applied.error());
}

void TableCommands::openProperties(bool ofCell)
{
    if (m_showDesign)
        m_showDesign();
    const TableLayout table = layout();
    if (table.isNull() || !m_dialogs)
        return;
    m_dialogs->openFor(ofCell ? PropertyKind::TableCell : PropertyKind::Table, QString(),
                       ofCell ? table.cell : table.table);
    // Shown again once openFor returns, which puts the focus back in the page.
    if (m_showDesign)
        m_showDesign();
}

} // namespace zarvela
