// Tables as the program reads them to change them: the table around a place of the page,
// row by row with its cells, as handles. What a change does is the program's plan.

function cellAround(node) {
    const el = node && (node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement);
    const cell = el ? el.closest('td, th') : null;
    return cell && cell.parentElement && cell.parentElement.tagName === 'TR' &&
        cell.closest('table') && document.body && document.body.contains(cell) ? cell : null;
}

// A cell without text or anything but line breaks (our markers aside).
function cellIsEmpty(cell) {
    if (cell.textContent.trim() !== '')
        return false;
    return !Array.from(cell.querySelectorAll('*')).some(el => el.tagName !== 'BR' && !isOurs(el));
}

function rowsOf(table) {
    return Array.from(table.rows, row => ({
        element: handleOf(row),
        section: handleOf(row.parentElement),
        cells: Array.from(row.cells, cell => ({
            element: handleOf(cell),
            tag: cell.tagName.toLowerCase(),
            rowSpan: cell.rowSpan,
            colSpan: cell.colSpan,
            empty: cellIsEmpty(cell),
        })),
    }));
}

// The table of the cell around `element` (the context menu's source), or else around the
// selection's start; null outside every table. `from` and `to` are the cells the selection
// starts and ends in, when both are cells of that table.
function tableAt(element) {
    const sel = document.getSelection();
    const range = sel && sel.rangeCount > 0 ? sel.getRangeAt(0) : null;
    const start = range ? cellAround(range.startContainer) : null;
    const cell = (element ? cellAround(element) : null) || start;
    if (!cell)
        return null;
    const table = cell.closest('table');
    const end = range ? cellAround(range.endContainer) : null;
    const within = c => c && c.closest('table') === table;
    const spanned = within(start) && within(end);
    return {
        table: handleOf(table),
        cell: handleOf(cell),
        from: handleOf(spanned ? start : cell),
        to: handleOf(spanned ? end : cell),
        rows: rowsOf(table),
    };
}

Object.assign(OPS, {
    tableAt: a => tableAt(a.element ? resolve(a.element) : null),
});
