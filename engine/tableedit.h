#pragma once

#include "engine/editplan.h"
#include "engine/element.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace zarvela {

/// One cell of a table as the page has it: its spans as the engine reads them (a row span of
/// 0 reaches the end of its row group).
struct TableCellLayout
{
    Element element;
    QString tag; ///< "td" or "th"
    int rowSpan = 1;
    int colSpan = 1;
    bool empty = true; ///< no text, nothing but line breaks
};

struct TableRowLayout
{
    Element element;
    Element section; ///< the row's parent: its tbody, thead or tfoot (or the table)
    QList<TableCellLayout> cells;
};

/// The table around a place of the page, row by row in the order they show, with the cell
/// of that place and the cells the selection starts and ends in (both that cell when the
/// selection is not across cells of the table). A null table outside every table.
struct TableLayout
{
    Element table;
    Element cell;
    Element from;
    Element to;
    QList<TableRowLayout> rows;

    bool isNull() const { return table.isNull(); }
    /// As the page's script gives it (engine/editor/tables.js).
    static TableLayout fromVariant(const QVariant &value);
};

/// What the table entries of the page's context menu do at the cell of a layout.
enum class TableEdit {
    InsertRowAbove,
    InsertRowBelow,
    InsertColumnLeft,
    InsertColumnRight,
    DeleteRow,
    DeleteColumn,
    DeleteTable,
    MergeCells, ///< the cells from the selection's first to its last, as a rectangle
    SplitCell,  ///< a cell spanning several rows or columns into one cell per slot
};

/// The change `edit` makes to the table of `layout`, as one plan; empty where it does not
/// apply (no table, merging a single cell, splitting a cell that spans nothing).
///
/// The plan works on the grid of slots the cells cover, not on the cells one by one: a cell
/// spanning the place of a new row or column grows over it, a cell spanning a row or column
/// that goes shrinks (and moves to the next row when its own row goes), so that every row
/// keeps as many slots as before. A table whose every row and column had a cell starting in
/// it still has: a row or column left without one goes, and the spans over it shrink.
/// The last row or column deleted takes the table with it.
EditPlan tableEditPlan(const TableLayout &layout, TableEdit edit);

} // namespace zarvela
