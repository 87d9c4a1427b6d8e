/*
 * Loads small tables into a page of the web engine, edits them and compares the HTML that would be
 * saved. A test reads the table around a cell as a TableLayout, tableEditPlan turns that layout
 * and an edit into an EditPlan, and the document applies the plan. The page fixture is made once
 * and shared, so each test loads its own content before it reads anything. Edits that do not apply
 * are recognised by their empty plan, which is never applied.
 */
#include "enginetest.h"
#include "testfiles.h"

#include "engine/editplan.h"
#include "engine/tableedit.h"

using namespace zarvela;
using namespace zarvela::test;

namespace {

// 3 × 3, a cell in each slot.
const char *const Square = "<tr><td id=\"a\">a</td><td id=\"b\">b</td><td id=\"c\">c</td></tr>"
                           "<tr><td id=\"d\">d</td><td id=\"e\">e</td><td id=\"f\">f</td></tr>"
                           "<tr><td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td></tr>";
// "a" spans the first two rows: the second row holds two cells for three slots.
const char *const Tall = "<tr><td id=\"a\" rowspan=\"2\">a</td><td id=\"b\">b</td>"
                         "<td id=\"c\">c</td></tr>"
                         "<tr><td id=\"e\">e</td><td id=\"f\">f</td></tr>"
                         "<tr><td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td></tr>";
// "a" spans the first two columns.
const char *const Wide = "<tr><td id=\"a\" colspan=\"2\">a</td><td id=\"c\">c</td></tr>"
                         "<tr><td id=\"d\">d</td><td id=\"e\">e</td><td id=\"f\">f</td></tr>";
// "c" is empty so that the merge of this row can show that an empty cell adds no line break to the
// joined content.
const char *const OneRow = "<tr><td id=\"a\">a</td><td id=\"b\">b</td><td id=\"c\"></td></tr>";
// Two rows of one cell: the column of "d" is the table's only one, so deleting it leaves nothing
// to keep.
const char *const OneColumn = "<tr><td id=\"a\">a</td></tr><tr><td id=\"d\">d</td></tr>";

// The paragraph before the table serves as a place outside it and as content no edit may touch.
// The id and border attributes let the tests see that the table's own tag comes through an edit
// unchanged.
QString pageWith(const char *rows)
{
    return text("<html><body><p id=\"before\">antes</p><table id=\"t\" border=\"1\"><tbody>") +
           text(rows) + text("</tbody></table><p>después</p></body></html>");
}

// The whole page as it would be saved.
QString saved(Document *doc)
{
    // The doctype is part of the string, so comparing two saved pages covers it too. A page that
    // cannot be serialized gives an empty string.
    const Result<SerializedPage> page = doc->serialize();
    return page ? page->doctype + page->html : QString();
}

} // namespace

// Makes the enum usable as a column of test data, for addColumn and QFETCH. The macro belongs at
// global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(zarvela::TableEdit)

class TestTableEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void editIsOneUndoStep_data();
    void editIsOneUndoStep();
    void editThatDoesNotApplyPlansNothing_data();
    void editThatDoesNotApplyPlansNothing();
    void selectionCellsAreWhatMerges();
    void noTableOutsideTables();

private:
    Element byId(const char *id) const { return doc()->getElementById(text(id)).value(); }
    // `from` and `to` stand in for the first and last cell of a selection; a null one leaves what
    // the page's own selection gave.
    TableLayout layoutAt(const char *cell, const char *from = nullptr, const char *to = nullptr);

    // Null until initTestCase has run; doc() dereferences it without a check.
    std::unique_ptr<PageFixture> m_page;
    Document *doc() const { return m_page->doc(); }
};

void TestTableEdit::initTestCase()
{
    m_page = std::make_unique<PageFixture>();
}

TableLayout TestTableEdit::layoutAt(const char *cell, const char *from, const char *to)
{
    // tableAt reads the selection as well as the cell, so the ends are overwritten only afterwards
    // and only when the caller names them. On an error the caller gets a default layout, which is
    // why the undo test checks isNull() before it plans.
    const Result<TableLayout> layout = doc()->tableAt(byId(cell));
    if (!layout)
        return {};
    TableLayout read = *layout;
    if (from)
        read.from = byId(from);
    if (to)
        read.to = byId(to);
    return read;
}

void TestTableEdit::editIsOneUndoStep_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<TableEdit>("edit");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("to");       // the last cell of the selection, for a merge
    QTest::addColumn<QString>("expected"); // the tbody's content after the edit

    // Wraps the expected cells in a row, written exactly as the serializer gives them, since the
    // comparison is by text.
    const auto row = [](const char *cells) { return text("<tr>") + text(cells) + text("</tr>"); };
    QTest::newRow("row below")
        << text(Square) << TableEdit::InsertRowBelow << text("e") << QString()
        << row("<td id=\"a\">a</td><td id=\"b\">b</td><td id=\"c\">c</td>") +
               row("<td id=\"d\">d</td><td id=\"e\">e</td><td id=\"f\">f</td>") +
               row("<td></td><td></td><td></td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    QTest::newRow("row above the first")
        << text(OneRow) << TableEdit::InsertRowAbove << text("b") << QString()
        << row("<td></td><td></td><td></td>") + text(OneRow);
    // The new row falls between the two rows "a" covers, so "a" grows from 2 to 3 rows and fills
    // the first slot. Only two of the three slots need a new cell.
    QTest::newRow("row through a cell spanning rows")
        << text(Tall) << TableEdit::InsertRowBelow << text("b") << QString()
        << row("<td id=\"a\" rowspan=\"3\">a</td><td id=\"b\">b</td><td id=\"c\">c</td>") +
               row("<td></td><td></td>") + row("<td id=\"e\">e</td><td id=\"f\">f</td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    // The same table and edit as above, but asked from "a" itself, which ends in the second row.
    // The new row goes below that one, so the span stays 2 and all three slots get a cell.
    QTest::newRow("row below a cell spanning rows")
        << text(Tall) << TableEdit::InsertRowBelow << text("a") << QString()
        << row("<td id=\"a\" rowspan=\"2\">a</td><td id=\"b\">b</td><td id=\"c\">c</td>") +
               row("<td id=\"e\">e</td><td id=\"f\">f</td>") + row("<td></td><td></td><td></td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    QTest::newRow("column right")
        << text(Square) << TableEdit::InsertColumnRight << text("a") << QString()
        << row("<td id=\"a\">a</td><td></td><td id=\"b\">b</td><td id=\"c\">c</td>") +
               row("<td id=\"d\">d</td><td></td><td id=\"e\">e</td><td id=\"f\">f</td>") +
               row("<td id=\"g\">g</td><td></td><td id=\"h\">h</td><td id=\"i\">i</td>");
    QTest::newRow("column left of the first")
        << text(OneColumn) << TableEdit::InsertColumnLeft << text("d") << QString()
        << row("<td></td><td id=\"a\">a</td>") + row("<td></td><td id=\"d\">d</td>");
    // In the second row the first slot belongs to "a", which is written in the row above. The new
    // cell is therefore the first one in that row's markup although it stands in the second
    // column.
    QTest::newRow("column beside a cell spanning rows")
        << text(Tall) << TableEdit::InsertColumnRight << text("a") << QString()
        << row("<td id=\"a\" rowspan=\"2\">a</td><td></td><td id=\"b\">b</td><td id=\"c\">c</td>") +
               row("<td></td><td id=\"e\">e</td><td id=\"f\">f</td>") +
               row("<td id=\"g\">g</td><td></td><td id=\"h\">h</td><td id=\"i\">i</td>");
    // The line to the right of "d" runs through the middle of "a". "a" grows from 2 to 3 columns
    // and only the second row gets a new cell.
    QTest::newRow("column through a cell spanning columns")
        << text(Wide) << TableEdit::InsertColumnRight << text("d") << QString()
        << row("<td id=\"a\" colspan=\"3\">a</td><td id=\"c\">c</td>") +
               row("<td id=\"d\">d</td><td></td><td id=\"e\">e</td><td id=\"f\">f</td>");
    QTest::newRow("delete row")
        << text(Square) << TableEdit::DeleteRow << text("e") << QString()
        << row("<td id=\"a\">a</td><td id=\"b\">b</td><td id=\"c\">c</td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    // "b" and "c" go with their row, but "a" also covers the next one, so it moves down in front
    // of "e". Its span falls from 2 to 1 and the attribute is removed, not written as 1.
    QTest::newRow("delete the row a spanning cell starts in")
        << text(Tall) << TableEdit::DeleteRow << text("b") << QString()
        << row("<td id=\"a\">a</td><td id=\"e\">e</td><td id=\"f\">f</td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    // Here "a" starts above the deleted row, so it stays where it is and only loses its span.
    QTest::newRow("delete a row a cell spans into")
        << text(Tall) << TableEdit::DeleteRow << text("e") << QString()
        << row("<td id=\"a\">a</td><td id=\"b\">b</td><td id=\"c\">c</td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    QTest::newRow("delete column")
        << text(Square) << TableEdit::DeleteColumn << text("b") << QString()
        << row("<td id=\"a\">a</td><td id=\"c\">c</td>") +
               row("<td id=\"d\">d</td><td id=\"f\">f</td>") +
               row("<td id=\"g\">g</td><td id=\"i\">i</td>");
    // "e" is in the second column, which "a" covers as its second slot. "a" shrinks from 2 columns
    // to 1 and "e" is removed.
    QTest::newRow("delete a column a cell spans")
        << text(Wide) << TableEdit::DeleteColumn << text("e") << QString()
        << row("<td id=\"a\">a</td><td id=\"c\">c</td>") +
               row("<td id=\"d\">d</td><td id=\"f\">f</td>");
    // The first cell keeps its id and takes the content of the others, separated by line breaks.
    QTest::newRow("merge in a row")
        << text(Square) << TableEdit::MergeCells << text("b") << text("c")
        << row("<td id=\"a\">a</td><td id=\"b\" colspan=\"2\">b<br>c</td>") +
               row("<td id=\"d\">d</td><td id=\"e\">e</td><td id=\"f\">f</td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    // The selection runs upwards, from "h" to "b". The result is the same as downwards: the top
    // cell survives and the contents follow the order of the table, not of the selection.
    QTest::newRow("merge in a column")
        << text(Square) << TableEdit::MergeCells << text("h") << text("b")
        << row("<td id=\"a\">a</td><td id=\"b\" rowspan=\"3\">b<br>e<br>h</td><td "
               "id=\"c\">c</td>") +
               row("<td id=\"d\">d</td><td id=\"f\">f</td>") +
               row("<td id=\"g\">g</td><td id=\"i\">i</td>");
    // A span of 3 would leave two columns in which no cell starts, so those columns are dropped
    // and no colspan is written. The empty "c" adds no line break after "b".
    QTest::newRow("merge a whole row leaves no empty column")
        << text(OneRow) << TableEdit::MergeCells << text("a") << text("c")
        << row("<td id=\"a\">a<br>b</td>");
    // "e" and "g" mark rows 2 to 3 and columns 1 to 2. "a" reaches into that block from row 1, so
    // the block grows to rows 1 to 3 and takes "b" too. Both columns would then hold only the
    // merged cell, so they become one: rowspan 3 and no colspan.
    QTest::newRow("merge grows over a spanning cell")
        << text(Tall) << TableEdit::MergeCells << text("e") << text("g")
        << row("<td id=\"a\" rowspan=\"3\">a<br>b<br>e<br>g<br>h</td><td id=\"c\">c</td>") +
               row("<td id=\"f\">f</td>") + row("<td id=\"i\">i</td>");
    // The block is rows 1 to 2 and columns 2 to 3. With "e" and "f" gone no cell starts in the
    // second row, so the row is removed and neither "a" nor "b" keeps a rowspan.
    QTest::newRow("merge leaves no empty row")
        << text(Tall) << TableEdit::MergeCells << text("e") << text("c")
        << row("<td id=\"a\">a</td><td id=\"b\" colspan=\"2\">b<br>c<br>e<br>f</td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    // The slot given back in the second row is its first, so the new empty cell goes before "e".
    QTest::newRow("split a cell spanning rows")
        << text(Tall) << TableEdit::SplitCell << text("a") << QString()
        << row("<td id=\"a\">a</td><td id=\"b\">b</td><td id=\"c\">c</td>") +
               row("<td></td><td id=\"e\">e</td><td id=\"f\">f</td>") +
               row("<td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td>");
    QTest::newRow("split a cell spanning columns")
        << text(Wide) << TableEdit::SplitCell << text("a") << QString()
        << row("<td id=\"a\">a</td><td></td><td id=\"c\">c</td>") +
               row("<td id=\"d\">d</td><td id=\"e\">e</td><td id=\"f\">f</td>");
    // An empty expected value means that no table is left at all.
    QTest::newRow("the last row takes the table")
        << text(OneRow) << TableEdit::DeleteRow << text("b") << QString() << QString();
    QTest::newRow("the last column takes the table")
        << text(OneColumn) << TableEdit::DeleteColumn << text("d") << QString() << QString();
    QTest::newRow("delete table") << text(Square) << TableEdit::DeleteTable << text("e")
                                  << QString() << QString();
}

// Each edit is one plan, one Undo takes it back exactly and one Redo makes it again.
void TestTableEdit::editIsOneUndoStep()
{
    QFETCH(QString, rows);
    QFETCH(TableEdit, edit);
    QFETCH(QString, cell);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    // Loading replaces the whole page, so nothing of the previous data row remains.
    m_page->load(pageWith(rows.toUtf8().constData()));
    // The caret goes into the cell before the page is read, because the layout takes in the
    // selection too.
    QVERIFY(doc()->placeCaret(byId(cell.toUtf8().constData())));
    const QString before = saved(doc());
    // These hold the bytes that the pointers given to layoutAt refer to, so they must outlive the
    // call.
    const QByteArray cellId = cell.toUtf8();
    const QByteArray toId = to.toUtf8();
    // Only a merge has a second cell. For other edits both ends are passed as null and stay as the
    // page's caret gave them.
    const TableLayout layout =
        layoutAt(cellId.constData(), to.isEmpty() ? nullptr : cellId.constData(),
                 to.isEmpty() ? nullptr : toId.constData());
    QVERIFY(!layout.isNull());
    const EditPlan plan = tableEditPlan(layout, edit);
    QVERIFY(!plan.isEmpty());

    const Result<Element> applied = doc()->apply(plan);
    QVERIFY2(applied, qPrintable(applied.error()));
    const QString after = saved(doc());
    if (expected.isEmpty()) {
        QVERIFY2(!after.contains(text("<table")), qPrintable(after));
    } else {
        // The text is matched from the opening tag to the closing one, so a stray cell, row or
        // attribute anywhere in the table fails the test.
        const QString table =
            text("<table id=\"t\" border=\"1\"><tbody>") + expected + text("</tbody></table>");
        QVERIFY2(after.contains(table), qPrintable(after));
    }
    // The test tables have no picture and no such attribute, so either one in the saved page would
    // have been left there by the edit.
    QVERIFY2(!after.contains(text("data-zv")) && !after.contains(text("<img")), qPrintable(after));
    QVERIFY(after.contains(text("<p id=\"before\">antes</p>")));

    // A single Undo must bring back the whole page, text for text; an edit recorded as two steps
    // would stop halfway here. The second Undo shows that Redo, too, put back one step and not
    // several.
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(saved(doc()), after);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), before);
}

void TestTableEdit::editThatDoesNotApplyPlansNothing_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<TableEdit>("edit");
    QTest::addColumn<QString>("cell");

    // No caret or end cells are set for these rows, so the selection marks no block of several
    // cells to join.
    QTest::newRow("merge one cell") << text(Square) << TableEdit::MergeCells << text("e");
    QTest::newRow("split a cell spanning nothing")
        << text(Square) << TableEdit::SplitCell << text("e");
}

void TestTableEdit::editThatDoesNotApplyPlansNothing()
{
    QFETCH(QString, rows);
    QFETCH(TableEdit, edit);
    QFETCH(QString, cell);
    m_page->load(pageWith(rows.toUtf8().constData()));
    const QByteArray id = cell.toUtf8();
    QVERIFY(tableEditPlan(layoutAt(id.constData()), edit).isEmpty());
    // A layout without a table must give an empty plan for the same edit, not a failure.
    QVERIFY(tableEditPlan(TableLayout(), edit).isEmpty());
}

// The cells the selection starts and ends in are what a merge takes, whatever the menu's cell.
void TestTableEdit::selectionCellsAreWhatMerges()
{
    m_page->load(pageWith(Square));
    const Result<TextRange> range = doc()->bodyTextRange();
    QVERIFY(range);
    // The search narrows the range to the match. "antes" has no "d", so the first match in the
    // page is the letter in cell "d".
    QVERIFY(doc()->findText(*range, text("d")).value());
    QVERIFY(doc()->selectRange(*range));
    // Asks about "a" while the selection is in "d", so that the cell asked about and the selected
    // ones cannot be confused.
    const Result<TableLayout> layout = doc()->tableAt(byId("a"));
    QVERIFY(layout);
    QCOMPARE(layout->cell, byId("a"));
    QCOMPARE(layout->from, byId("d"));
    QCOMPARE(layout->to, byId("d"));
    QCOMPARE(layout->rows.size(), 3);
    QCOMPARE(layout->rows.at(1).cells.size(), 3);
}

void TestTableEdit::noTableOutsideTables()
{
    m_page->load(pageWith(Square));
    QVERIFY(doc()->placeCaret(byId("before")));
    // Being outside a table is no error: the call succeeds and gives a null layout, from which
    // even DeleteTable plans nothing.
    const Result<TableLayout> layout = doc()->tableAt(byId("before"));
    QVERIFY2(layout, qPrintable(layout.error()));
    QVERIFY(layout->isNull());
    QVERIFY(tableEditPlan(*layout, TableEdit::DeleteTable).isEmpty());
}

ZARVELA_ENGINE_TEST_MAIN(TestTableEdit)
#include "tst_tableedit.moc"
