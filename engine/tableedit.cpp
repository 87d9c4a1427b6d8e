/*
 * Works out the steps that change a table, such as inserting a row or merging cells, and records
 * them in an EditPlan. The layout read from the page becomes rows of cells, and layOut() spreads
 * their spans over a grid of slots, so an edit can ask which cell covers a place. An edit changes
 * the rows and cells along with the plan, while the grid keeps the state before the edit until
 * tidy() lays it out again. Changed spans are recorded last, when their final values are known.
 */
#include "engine/tableedit.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>

#include <algorithm>

namespace zarvela {

namespace {

constexpr int None = -1;

Element elementOf(const QVariantMap &map, const char *key)
{
    const QString id = map.value(QLatin1String(key)).toString();
    return id.isEmpty() ? Element() : Element(id);
}

// `row` and `column` describe the last layOut(): they go stale when rows are inserted or removed,
// and a cell made since then still has 0 in both.
struct ModelCell
{
    Element element; // null for a cell the plan makes
    QString tag;
    int rowSpan = 1;
    int colSpan = 1;
    int readRowSpan = 1; // as the page lays it out, for writing only what changed
    int readColSpan = 1;
    bool empty = true;
    int target = EditPlan::NoTarget;
    int row = 0; // where it starts in the grid, after layOut()
    int column = 0;
};

// Lists only the cells that start in the row; one reaching down from a row above is found through
// the grid.
struct ModelRow
{
    Element element;
    Element section;
    QList<int> cells; // indexes into the model's cells, in the row's order
    int target = EditPlan::NoTarget;
};

/// The table as a grid of slots, changed step by step while each change goes into the plan.
class TableModel
{
public:
    TableModel(const TableLayout &layout, EditPlan &plan);

    int cellOf(const Element &element) const;
    bool run(TableEdit edit);

private:
    void layOut();
    int slot(int row, int column) const;
    int rowCount() const { return int(m_rows.size()); }
    int cellTarget(int cell);
    int rowTarget(int row);
    int elementTarget(const Element &element);
    /// The first cell of `row` starting at `column` or after it; None when there is none.
    int firstCellFrom(int row, int column) const;
    int makeCell(int row, const QString &tag, int before);
    void removeCell(int cell);
    void removeRow(int row);
    bool allSlotsAnchored() const;

    bool insertRow(int cell, bool below);
    bool insertColumn(int cell, bool right);
    bool deleteRow(int cell);
    bool deleteColumn(int cell);
    bool deleteTable();
    bool merge(int from, int to);
    bool split(int cell);
    /// Takes away rows and columns left without a cell starting in them.
    void tidy();
    void writeSpans();

    EditPlan &m_plan;
    Element m_table;
    Element m_cell, m_from, m_to;
    // Only appended to: a removed cell leaves its row's list but keeps its place here, so the
    // indexes held by rows and slots stay true.
    QList<ModelCell> m_cells;
    QList<ModelRow> m_rows;
    // The index of the cell covering each slot, or None. Lines differ in length when the table is
    // ragged, so outside layOut() they are read through slot().
    QList<QList<int>> m_slots;
    int m_columns = 0;
    QHash<QString, int> m_targets;
    bool m_tableRemoved = false;
};

TableModel::TableModel(const TableLayout &layout, EditPlan &plan)
    : m_plan(plan)
    , m_table(layout.table)
    , m_cell(layout.cell)
    , m_from(layout.from)
    , m_to(layout.to)
{
    for (const TableRowLayout &row : layout.rows) {
        ModelRow modelRow{row.element, row.section, {}};
        for (const TableCellLayout &cell : row.cells) {
            ModelCell modelCell;
            modelCell.element = cell.element;
            modelCell.tag = cell.tag.isEmpty() ? QStringLiteral("td") : cell.tag;
            modelCell.rowSpan = std::max(0, cell.rowSpan);
            // Column spans keep to the range HTML allows: 0 counts as 1, and 5000 as 1000.
            modelCell.colSpan = std::clamp(cell.colSpan, 1, 1000);
            modelCell.empty = cell.empty;
            modelRow.cells.append(int(m_cells.size()));
            m_cells.append(modelCell);
        }
        m_rows.append(modelRow);
    }
    // A row span reaches no further than its row group (0: to its end).
    for (int y = 0; y < rowCount(); ++y) {
        // Neighbouring rows with the same section form a group. In a group of rows 0 to 2, a cell
        // in row 1 reaches 2 rows at most, so a span of 0 and a span of 5 both become 2.
        int groupEnd = y;
        while (groupEnd + 1 < rowCount() && m_rows[groupEnd + 1].section == m_rows[y].section)
            ++groupEnd;
        for (int index : qAsConst(m_rows[y].cells)) {
            ModelCell &cell = m_cells[index];
            const int reach = groupEnd - y + 1;
            cell.rowSpan = cell.rowSpan == 0 ? reach : std::min(cell.rowSpan, reach);
            // Taken after the limits are applied, so a span that was only cut to fit does not
            // count as a change to write.
            cell.readRowSpan = cell.rowSpan;
            cell.readColSpan = cell.colSpan;
        }
    }
    layOut();
}

// Goes row by row and puts each cell in the first slot not held by a cell from above. If A spans
// two rows and starts row 0, row 1 finds slot 0 taken and its own first cell lands in column 1.
// Where spans overlap, the earlier cell keeps the slot.
void TableModel::layOut()
{
    m_slots = QList<QList<int>>(rowCount());
    m_columns = 0;
    for (int y = 0; y < rowCount(); ++y) {
        int x = 0;
        for (int index : qAsConst(m_rows[y].cells)) {
            while (slot(y, x) != None)
                ++x;
            ModelCell &cell = m_cells[index];
            cell.row = y;
            cell.column = x;
            for (int dy = 0; dy < cell.rowSpan && y + dy < rowCount(); ++dy) {
                QList<int> &line = m_slots[y + dy];
                if (line.size() < x + cell.colSpan)
                    line.resize(x + cell.colSpan, None);
                for (int dx = 0; dx < cell.colSpan; ++dx) {
                    if (line[x + dx] == None)
                        line[x + dx] = index;
                }
            }
            x += cell.colSpan;
        }
    }
    for (const QList<int> &line : qAsConst(m_slots))
        m_columns = std::max(m_columns, int(line.size()));
}

// Places outside the grid answer None, so callers can ask for column -1 or the row past the end.
// The bounds come from the grid and not from m_rows, which may already have a row more during an
// edit.
int TableModel::slot(int row, int column) const
{
    if (row < 0 || row >= m_slots.size() || column < 0 || column >= m_slots[row].size())
        return None;
    return m_slots[row][column];
}

int TableModel::cellOf(const Element &element) const
{
    for (const ModelRow &row : m_rows) {
        for (int index : row.cells) {
            // Cells made by the plan have a null element as well, so a null one must not be looked
            // up among them.
            if (!element.isNull() && m_cells[index].element == element)
                return index;
        }
    }
    return None;
}

int TableModel::elementTarget(const Element &element)
{
    const auto found = m_targets.constFind(element.id());
    if (found != m_targets.constEnd())
        return *found;
    const int target = m_plan.existing(element);
    m_targets.insert(element.id(), target);
    return target;
}

int TableModel::cellTarget(int cell)
{
    ModelCell &model = m_cells[cell];
    if (model.target == EditPlan::NoTarget)
        model.target = elementTarget(model.element);
    return model.target;
}

int TableModel::rowTarget(int row)
{
    ModelRow &model = m_rows[row];
    if (model.target == EditPlan::NoTarget)
        model.target = elementTarget(model.element);
    return model.target;
}

int TableModel::firstCellFrom(int row, int column) const
{
    for (int index : m_rows[row].cells) {
        if (m_cells[index].column >= column)
            return index;
    }
    return None;
}

// A new cell in `row`, before the cell `before` (None: last), in the plan and the model.
int TableModel::makeCell(int row, const QString &tag, int before)
{
    ModelCell cell;
    cell.tag = tag;
    cell.target = m_plan.createChild(tag, rowTarget(row),
                                     before == None ? EditPlan::NoTarget : cellTarget(before));
    const int index = int(m_cells.size());
    m_cells.append(cell);
    QList<int> &cells = m_rows[row].cells;
    const qsizetype at = before == None ? cells.size() : cells.indexOf(before);
    cells.insert(at, index);
    return index;
}

// Finds the row through the cell's own `row`, so it must run before any row is inserted or
// removed.
void TableModel::removeCell(int cell)
{
    m_plan.remove(cellTarget(cell));
    m_rows[m_cells[cell].row].cells.removeOne(cell);
}

void TableModel::removeRow(int row)
{
    m_plan.remove(rowTarget(row));
    m_rows.removeAt(row);
}

// True when every row and every column has a cell starting in it.
bool TableModel::allSlotsAnchored() const
{
    QSet<int> columns;
    for (const ModelRow &row : m_rows) {
        if (row.cells.isEmpty())
            return false;
        for (int index : row.cells)
            columns.insert(m_cells[index].column);
    }
    return columns.size() == m_columns;
}

QString tagBeside(const QList<ModelCell> &cells, int index)
{
    return index == None ? QStringLiteral("td") : cells[index].tag;
}

bool TableModel::insertRow(int cell, bool below)
{
    const ModelCell &at = m_cells[cell];
    // Below a cell means below its last row: for a cell in row 1 spanning 2 rows, `beside` is 2
    // and the new row becomes row 3.
    const int beside = below ? at.row + at.rowSpan - 1 : at.row;
    const int boundary = below ? beside + 1 : beside;
    const Element section = m_rows[beside].section;
    // Without a next row in the same section the new row goes at the section's end, and no cell
    // grows over it, since a row span stays inside its section.
    const bool beforeNext = boundary < rowCount() && m_rows[boundary].section == section;
    const int tr = m_plan.createChild(QStringLiteral("tr"), elementTarget(section),
                                      beforeNext ? rowTarget(boundary) : EditPlan::NoTarget);
    m_rows.insert(boundary, ModelRow{{}, section, {}, tr});
    // The grid still has the rows as they were: the new one comes between `boundary` − 1
    // and `boundary` of it.
    QSet<int> grown;
    for (int x = 0; x < m_columns; ++x) {
        const int above = slot(boundary - 1, x);
        // A cell on both sides of the boundary grows over the new row, and no new cell is made in
        // that column. `grown` keeps a cell two columns wide from growing twice.
        if (above != None && beforeNext && above == slot(boundary, x)) {
            if (!grown.contains(above)) {
                grown.insert(above);
                ++m_cells[above].rowSpan;
            }
            continue;
        }
        makeCell(boundary, tagBeside(m_cells, slot(beside, x)), None);
    }
    return true;
}

bool TableModel::insertColumn(int cell, bool right)
{
    const ModelCell &at = m_cells[cell];
    // A cell in column 1 spanning 2 columns puts the boundary at 3 on its right and at 1 on its
    // left.
    const int boundary = right ? at.column + at.colSpan : at.column;
    const int beside = right ? boundary - 1 : boundary;
    QSet<int> grown;
    for (int y = 0; y < rowCount(); ++y) {
        const int left = slot(y, boundary - 1);
        if (left != None && left == slot(y, boundary)) {
            if (!grown.contains(left)) {
                grown.insert(left);
                ++m_cells[left].colSpan;
            }
            continue;
        }
        // A row that ends before the boundary has no cell to insert before, so its new one goes
        // last.
        makeCell(y, tagBeside(m_cells, slot(y, beside)), firstCellFrom(y, boundary));
    }
    return true;
}

bool TableModel::deleteTable()
{
    m_plan.remove(elementTarget(m_table));
    m_tableRemoved = true;
    return true;
}

// Takes out the row the cell starts in. Cells from above lose one row of span, cells that start
// here and reach further move to the next row, and the others go with the row's element.
bool TableModel::deleteRow(int cell)
{
    const int row = m_cells[cell].row;
    if (rowCount() == 1)
        return deleteTable();
    QSet<int> seen;
    for (int x = 0; x < m_columns; ++x) {
        const int index = slot(row, x);
        if (index == None || seen.contains(index))
            continue;
        seen.insert(index);
        ModelCell &over = m_cells[index];
        if (over.row < row) {
            --over.rowSpan;
        } else if (over.rowSpan > 1) {
            // The cell goes on in the next row, with its content.
            const int before = firstCellFrom(row + 1, over.column + 1);
            // Placed before the first cell that starts further right, so the order in the row
            // still follows the columns. Cells moved earlier in this loop keep their old column,
            // so the search stays right with them in the row.
            m_plan.move(cellTarget(index), rowTarget(row + 1),
                        before == None ? EditPlan::NoTarget : cellTarget(before));
            m_rows[row].cells.removeOne(index);
            QList<int> &next = m_rows[row + 1].cells;
            next.insert(before == None ? next.size() : next.indexOf(before), index);
            --over.rowSpan;
        }
    }
    removeRow(row);
    return true;
}

// A cell wider than one column only gets narrower and keeps its content, even if it starts in this
// column. The grid is not laid out again meanwhile, so removing cells does not disturb the walk
// down the rows.
bool TableModel::deleteColumn(int cell)
{
    const int column = m_cells[cell].column;
    if (m_columns == 1)
        return deleteTable();
    QSet<int> seen;
    for (int y = 0; y < rowCount(); ++y) {
        const int index = slot(y, column);
        if (index == None || seen.contains(index))
            continue;
        seen.insert(index);
        if (m_cells[index].colSpan > 1)
            --m_cells[index].colSpan;
        else
            removeCell(index);
    }
    return true;
}

// Joins the cells in the rectangle spanned by `from` and `to`. Both refusals come before the first
// step is recorded.
bool TableModel::merge(int from, int to)
{
    const ModelCell &a = m_cells[from];
    const ModelCell &b = m_cells[to];
    int top = std::min(a.row, b.row);
    int left = std::min(a.column, b.column);
    int bottom = std::max(a.row + a.rowSpan, b.row + b.rowSpan) - 1;
    int right = std::max(a.column + a.colSpan, b.column + b.colSpan) - 1;
    // The rectangle grows until no cell sticks out of it.
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const int index = slot(y, x);
                if (index == None)
                    return false; // a hole of a ragged table
                const ModelCell &c = m_cells[index];
                const int r = c.row + c.rowSpan - 1;
                const int cRight = c.column + c.colSpan - 1;
                // Merging from slot (0,0) to (0,2) with a cell two rows high between them moves
                // `bottom` from 0 to 1, and another pass then checks the cells of row 1.
                if (c.row < top || c.column < left || r > bottom || cRight > right) {
                    top = std::min(top, c.row);
                    left = std::min(left, c.column);
                    bottom = std::max(bottom, r);
                    right = std::max(right, cRight);
                    grew = true;
                }
            }
        }
    }
    // No cell sticks out now, so the one covering the top left slot also starts there; it is the
    // one that stays.
    const int first = slot(top, left);
    QList<int> others;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int index = slot(y, x);
            if (index != first && !others.contains(index))
                others.append(index);
        }
    }
    if (others.isEmpty())
        return false;
    bool filled = !m_cells[first].empty;
    // Contents join in reading order, with a line break between two filled cells and nothing for
    // empty ones. The content must leave a cell before the cell is removed, or it would go with
    // it.
    for (int index : qAsConst(others)) {
        if (!m_cells[index].empty) {
            if (filled)
                m_plan.createChild(QStringLiteral("br"), cellTarget(first));
            m_plan.moveContent(cellTarget(index), cellTarget(first));
            filled = true;
        }
        removeCell(index);
    }
    m_cells[first].empty = !filled;
    m_cells[first].rowSpan = bottom - top + 1;
    m_cells[first].colSpan = right - left + 1;
    return true;
}

bool TableModel::split(int cell)
{
    // A copy and not a reference: makeCell() appends to m_cells, which can move the whole list in
    // memory.
    const ModelCell at = m_cells[cell];
    if (at.rowSpan <= 1 && at.colSpan <= 1)
        return false;
    for (int y = at.row; y < at.row + at.rowSpan; ++y) {
        // Looked up once for the row: each new cell goes in before this same neighbour, so they
        // end up from left to right. A cell of 2 rows by 3 columns makes 5 new ones, two in its
        // first row and three in the next.
        const int before = firstCellFrom(y, at.column + at.colSpan);
        for (int x = at.column; x < at.column + at.colSpan; ++x) {
            if (y != at.row || x != at.column)
                makeCell(y, at.tag, before);
        }
    }
    m_cells[cell].rowSpan = 1;
    m_cells[cell].colSpan = 1;
    return true;
}

// Each pass makes one change and then lays out the grid anew, because positions have shifted.
// Merging a whole 2 by 2 table leaves row 1 without cells: the merged cell goes from 2 rows to 1
// and that row is removed. The next pass finds that no cell starts in column 1 and cuts the column
// span from 2 to 1, so one plain cell remains.
void TableModel::tidy()
{
    for (bool changed = true; changed && !m_rows.isEmpty();) {
        changed = false;
        layOut();
        for (int y = 0; y < rowCount() && !changed; ++y) {
            if (!m_rows[y].cells.isEmpty())
                continue;
            QSet<int> seen;
            for (int x = 0; x < m_columns; ++x) {
                const int index = slot(y, x);
                if (index != None && !seen.contains(index)) {
                    seen.insert(index);
                    --m_cells[index].rowSpan;
                }
            }
            removeRow(y);
            changed = true;
        }
        if (changed)
            continue;
        QSet<int> anchored;
        for (const ModelRow &row : qAsConst(m_rows)) {
            for (int index : row.cells)
                anchored.insert(m_cells[index].column);
        }
        for (int x = 0; x < m_columns && !changed; ++x) {
            if (anchored.contains(x))
                continue;
            QSet<int> seen;
            for (int y = 0; y < rowCount(); ++y) {
                const int index = slot(y, x);
                if (index != None && !seen.contains(index)) {
                    seen.insert(index);
                    // A column has no element of its own to remove; narrowing the cells over it is
                    // enough. They all start further left, so their span is at least 2 here.
                    --m_cells[index].colSpan;
                    changed = true;
                }
            }
        }
    }
    if (m_rows.isEmpty())
        deleteTable();
}

QVariant spanValue(int span)
{
    return span == 1 ? QVariant(QString()) : QVariant(span);
}

// Goes through the rows and not m_cells, so removed cells are passed over. It has to follow
// tidy(), which still changes spans; one that is back at the value read gives no step.
void TableModel::writeSpans()
{
    for (const ModelRow &row : qAsConst(m_rows)) {
        for (int index : row.cells) {
            ModelCell &cell = m_cells[index];
            if (cell.rowSpan != cell.readRowSpan)
                m_plan.setMember(QStringLiteral("rowSpan"), spanValue(cell.rowSpan),
                                 cellTarget(index));
            if (cell.colSpan != cell.readColSpan)
                m_plan.setMember(QStringLiteral("colSpan"), spanValue(cell.colSpan),
                                 cellTarget(index));
        }
    }
}

bool TableModel::run(TableEdit edit)
{
    const int cell = cellOf(m_cell);
    if (m_table.isNull() || cell == None)
        return false;
    // Asked before the edit changes the rows. A table that already had rows or columns without a
    // starting cell is not tidied afterwards, so those stay as they are.
    const bool wasSound = allSlotsAnchored();
    bool done = false;
    switch (edit) {
    case TableEdit::InsertRowAbove:
    case TableEdit::InsertRowBelow:
        done = insertRow(cell, edit == TableEdit::InsertRowBelow);
        break;
    case TableEdit::InsertColumnLeft:
    case TableEdit::InsertColumnRight:
        done = insertColumn(cell, edit == TableEdit::InsertColumnRight);
        break;
    case TableEdit::DeleteRow:
        done = deleteRow(cell);
        break;
    case TableEdit::DeleteColumn:
        done = deleteColumn(cell);
        break;
    case TableEdit::DeleteTable:
        done = deleteTable();
        break;
    case TableEdit::MergeCells: {
        const int from = cellOf(m_from);
        const int to = cellOf(m_to);
        done = from != None && to != None && from != to && merge(from, to);
        break;
    }
    case TableEdit::SplitCell:
        done = split(cell);
        break;
    }
    if (!done)
        return false;
    // With the table removed there is nothing to tidy or to set spans on. tidy() can remove it as
    // well, hence the second test before writeSpans().
    if (m_tableRemoved)
        return true;
    if (wasSound)
        tidy();
    if (!m_tableRemoved)
        writeSpans();
    return true;
}

} // namespace

TableLayout TableLayout::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    TableLayout layout;
    layout.table = elementOf(map, "table");
    layout.cell = elementOf(map, "cell");
    layout.from = elementOf(map, "from");
    layout.to = elementOf(map, "to");
    const QVariantList rows = map.value(QStringLiteral("rows")).toList();
    for (const QVariant &rowValue : rows) {
        const QVariantMap row = rowValue.toMap();
        TableRowLayout rowLayout{elementOf(row, "element"), elementOf(row, "section"), {}};
        const QVariantList cells = row.value(QStringLiteral("cells")).toList();
        for (const QVariant &cellValue : cells) {
            const QVariantMap cell = cellValue.toMap();
            rowLayout.cells.append({elementOf(cell, "element"),
                                    cell.value(QStringLiteral("tag")).toString(),
                                    cell.value(QStringLiteral("rowSpan"), 1).toInt(),
                                    cell.value(QStringLiteral("colSpan"), 1).toInt(),
                                    cell.value(QStringLiteral("empty"), true).toBool()});
        }
        layout.rows.append(rowLayout);
    }
    return layout;
}

// The model holds a reference to `plan`, which therefore has to outlive it. When the edit cannot
// be done the caller gets a fresh plan, whatever was recorded in this one.
EditPlan tableEditPlan(const TableLayout &layout, TableEdit edit)
{
    EditPlan plan;
    TableModel model(layout, plan);
    if (!model.run(edit))
        return EditPlan();
    return plan;
}

} // namespace zarvela
