/*
 * Checks the path from two typed texts to the markup of a table. requestFor() turns the texts into
 * a request holding either counts and a cell width or an error, and bodyMarkup() and tableMarkup()
 * turn that request into HTML; these are tested without a window. The later tests fill in the
 * dialog, confirm or cancel it by button or key, and expect a request to be kept after a
 * successful confirm alone. The limits on rows, columns and cells are tried from both sides.
 */
#include "mainwindow/inserttabledialog.h"

#include "app/colors.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/dialogprobe.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Takes 15 twips to the pixel, whatever the screen, so twips(960, 240, 975, 375) is a rectangle of
// 65 x 25 pixels at (64, 16).
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The indexes run against the order on screen: Text1_1, the upper field, holds the columns and
// Text1_0, below it, the rows.
TextField *columnsField(InsertTableDialog &dialog)
{
    return dialog.findChild<TextField *>(QStringLiteral("Text1_1"));
}

TextField *rowsField(InsertTableDialog &dialog)
{
    return dialog.findChild<TextField *>(QStringLiteral("Text1_0"));
}

} // namespace

class TestInsertTableDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counts_data();
    void counts();
    void refusals_data();
    void refusals();
    void markup_data();
    void markup();
    void largestTableIsBuilt();
    void window();
    void controls_data();
    void controls();
    void acceptGivesTheTable();
    void cancelGivesNothing();
    void keysConfirmAndCancel_data();
    void keysConfirmAndCancel();
    void refusalKeepsTheDialogOpen();
};

// Mind the order in each row: the texts come columns first, the expected counts rows first. The
// width is 100 divided by the column count as read, before rounding, with up to 15 significant
// digits.
void TestInsertTableDialog::counts_data()
{
    QTest::addColumn<QString>("columnsText");
    QTest::addColumn<QString>("rowsText");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("cellWidth");
    QTest::newRow("3 columns, 2 rows") << QStringLiteral("3") << QStringLiteral("2") << 2 << 3
                                       << QStringLiteral("33.3333333333333%");
    // Without columns there is nothing to divide by, so the width stays empty.
    QTest::newRow("empty fields") << QString() << QString() << 0 << 0 << QString();
    QTest::newRow("0 columns: rows without cells")
        << QStringLiteral("0") << QStringLiteral("2") << 2 << 0 << QString();
    // A tie goes to the odd neighbour, so 2.5 and 3.5 both give 3, and 0.5 and 1.5 both give 1.
    // That equals rounding one less than the count half to even and adding one: 3.5 becomes 2.5,
    // then 2, then 3.
    QTest::newRow("2.5 rows round to 3")
        << QStringLiteral("1") << QStringLiteral("2.5") << 3 << 1 << QStringLiteral("100%");
    QTest::newRow("3.5 rows round to 3")
        << QStringLiteral("1") << QStringLiteral("3.5") << 3 << 1 << QStringLiteral("100%");
    // One cell is built, but the width is 100 / 0.5.
    QTest::newRow("0.5 columns: one cell 200% wide")
        << QStringLiteral("0.5") << QStringLiteral("1") << 1 << 1 << QStringLiteral("200%");
    QTest::newRow("1.5 columns: one cell, width from the count as read")
        << QStringLiteral("1.5") << QStringLiteral("1") << 1 << 1
        << QStringLiteral("66.6666666666667%");
    // The number at the start of the text counts and the words after it are ignored.
    QTest::newRow("\"4 filas\" is 4")
        << QStringLiteral("2") << QStringLiteral("4 filas") << 4 << 2 << QStringLiteral("50%");
    // Text that starts with no number reads as 0. The columns are independent of that and keep
    // their width.
    QTest::newRow("\"filas 4\" is 0")
        << QStringLiteral("2") << QStringLiteral("filas 4") << 0 << 2 << QStringLiteral("50%");
    QTest::newRow("6 columns") << QStringLiteral("6") << QStringLiteral("1") << 1 << 6
                               << QStringLiteral("16.6666666666667%");
    QTest::newRow("8 columns") << QStringLiteral("8") << QStringLiteral("1") << 1 << 8
                               << QStringLiteral("12.5%");
    QTest::newRow("blanks, sign, trailing point")
        << QStringLiteral(" +4.") << QStringLiteral("\t7") << 7 << 4 << QStringLiteral("25%");
    // The point alone separates decimals, whatever the user's locale; 2,5 reads as 2 and not as
    // 2.5.
    QTest::newRow("a comma ends the number")
        << QStringLiteral("2,5") << QStringLiteral("1") << 1 << 2 << QStringLiteral("50%");
    QTest::newRow("no exponent") << QStringLiteral("1e3") << QStringLiteral("1") << 1 << 1
                                 << QStringLiteral("100%");
    // Negative counts become 0 instead of an error, even one below the range of 16 bits.
    QTest::newRow("negative counts build nothing")
        << QStringLiteral("-3") << QStringLiteral("-40000") << 0 << 0 << QString();
    // Both limits hold here: 32767.4 rounds down to the highest count, and 32767 x 3 is 98301
    // cells, under the 100000 allowed.
    QTest::newRow("32767 rows of 3") << QStringLiteral("3") << QStringLiteral("32767.4") << 32767
                                     << 3 << QStringLiteral("33.3333333333333%");
    // The tie stays within the count limit, and with no rows the cell limit is not touched. The
    // width shows the unrounded divisor: 100 / 32767 would begin 0.003051850.
    QTest::newRow("32767.5 columns round to the even 32767")
        << QStringLiteral("32767.5") << QString() << 0 << 32767
        << QStringLiteral("0.00305180437933928%");
}

void TestInsertTableDialog::counts()
{
    QFETCH(QString, columnsText);
    QFETCH(QString, rowsText);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, cellWidth);
    const TableRequest request = InsertTableDialog::requestFor(columnsText, rowsText);
    // A refused request prints its own message as the reason for the failure.
    QVERIFY2(request.isValid(), qPrintable(request.error));
    QCOMPARE(request.rows, rows);
    QCOMPARE(request.columns, columns);
    QCOMPARE(request.cellWidth, cellWidth);
}

// The counters of a table are 16-bit, and a table of millions of cells would hold the editor
// for minutes: such a table is refused with a message instead of being built.
void TestInsertTableDialog::refusals_data()
{
    QTest::addColumn<QString>("columnsText");
    QTest::addColumn<QString>("rowsText");
    QTest::addColumn<QString>("error");
    const QString countError =
        QStringLiteral("Una tabla puede tener como máximo 32767 filas y 32767 columnas.");
    // 32768 cells would be few enough, so it is the row count that refuses this one.
    QTest::newRow("32768 rows") << QStringLiteral("1") << QStringLiteral("32768") << countError;
    // With no rows there are no cells, which leaves the rounded count, 32768, as the reason.
    QTest::newRow("32767.6 columns round up")
        << QStringLiteral("32767.6") << QString() << countError;
    // 400 nines exceed the largest double, about 1.8e308, and must still end in the ordinary
    // message.
    QTest::newRow("a number too large for a double")
        << QString(400, QLatin1Char('9')) << QStringLiteral("1") << countError;
    // The smallest square over the cell limit: 316 x 316 is 99856 and would pass.
    QTest::newRow("317 x 317 cells")
        << QStringLiteral("317") << QStringLiteral("317")
        << QStringLiteral("Una tabla de 317 filas y 317 columnas tendría 100489 celdas; se "
                          "admiten como máximo 100000.");
    // Both counts are at their highest, so the message names the cells. The product still fits a
    // signed 32-bit integer.
    QTest::newRow("32767 x 32767 cells")
        << QStringLiteral("32767") << QStringLiteral("32767")
        << QStringLiteral("Una tabla de 32767 filas y 32767 columnas tendría 1073676289 "
                          "celdas; se admiten como máximo 100000.");
}

void TestInsertTableDialog::refusals()
{
    QFETCH(QString, columnsText);
    QFETCH(QString, rowsText);
    QFETCH(QString, error);
    const TableRequest request = InsertTableDialog::requestFor(columnsText, rowsText);
    QVERIFY(!request.isValid());
    QCOMPARE(request.error, error);
    // A refused request gives no markup at all, unlike an empty one, which still gives a table
    // element with an empty body.
    QCOMPARE(InsertTableDialog::tableMarkup(request), QString());
}

void TestInsertTableDialog::markup_data()
{
    QTest::addColumn<QString>("columnsText");
    QTest::addColumn<QString>("rowsText");
    QTest::addColumn<QString>("body");
    // The width is repeated on every cell, 100 / 3 for the three columns.
    const QString cell = QStringLiteral("<td style=\"width: 33.3333333333333%\"></td>");
    QTest::newRow("3 x 2") << QStringLiteral("3") << QStringLiteral("2")
                           << QStringLiteral("<tbody><tr>") + cell + cell + cell +
                                  QStringLiteral("</tr><tr>") + cell + cell + cell +
                                  QStringLiteral("</tr></tbody>");
    QTest::newRow("empty body") << QString() << QString() << QStringLiteral("<tbody></tbody>");
    QTest::newRow("rows without cells") << QStringLiteral("0") << QStringLiteral("2")
                                        << QStringLiteral("<tbody><tr></tr><tr></tr></tbody>");
}

void TestInsertTableDialog::markup()
{
    QFETCH(QString, columnsText);
    QFETCH(QString, rowsText);
    QFETCH(QString, body);
    const TableRequest request = InsertTableDialog::requestFor(columnsText, rowsText);
    QCOMPARE(InsertTableDialog::bodyMarkup(request), body);
    QCOMPARE(InsertTableDialog::tableMarkup(request),
             QStringLiteral("<table border=\"1\" cellpadding=\"1\" cellspacing=\"1\" "
                            "width=\"100%\">") +
                 body + QStringLiteral("</table>"));
}

// The cell limit is inclusive: 1000 rows of 100 columns are exactly 100000 cells, and 100 columns
// make each 1% wide.
void TestInsertTableDialog::largestTableIsBuilt()
{
    const TableRequest request =
        InsertTableDialog::requestFor(QStringLiteral("100"), QStringLiteral("1000"));
    QVERIFY(request.isValid());
    QCOMPARE(request.cellCount(), InsertTableDialog::MaxCells);
    const QString body = InsertTableDialog::bodyMarkup(request);
    QCOMPARE(body.count(QStringLiteral("<tr>")), 1000);
    QCOMPARE(body.count(QStringLiteral("<td style=\"width: 1%\"></td>")), 100000);
}

void TestInsertTableDialog::window()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    InsertTableDialog dialog(icon);
    QCOMPARE(dialog.objectName(), QStringLiteral("Form16"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Insertar tabla"));
    QCOMPARE(dialog.windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(dialog.minimumSize(), QSize(363, 256));
    QCOMPARE(dialog.maximumSize(), QSize(363, 256));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(dialog.findChildren<TextField *>().size(), 2);
    QCOMPARE(dialog.findChildren<FlatButton *>().size(), 2);
    QCOMPARE(dialog.findChildren<QLabel *>().size(), 2);
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("Label1_1"))->alignment() & Qt::AlignRight);
}

void TestInsertTableDialog::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QRect>("place"); // a label's size is left to its caption
    // A size of 0 x 0 makes the rectangle empty, which tells controls() to compare the position
    // alone.
    QTest::newRow("Label1_0") << QStringLiteral("Label1_0") << QStringLiteral("Columnas:")
                              << QStringLiteral("Columnas:") << twips(120, 360, 0, 0);
    QTest::newRow("Label1_1") << QStringLiteral("Label1_1") << QStringLiteral("Filas:")
                              << QStringLiteral("Filas:") << twips(360, 840, 0, 0);
    // A field has no caption, so its accessible name must repeat the label beside it.
    QTest::newRow("Text1_1") << QStringLiteral("Text1_1") << QString()
                             << QStringLiteral("Columnas:") << twips(960, 240, 975, 375);
    QTest::newRow("Text1_0") << QStringLiteral("Text1_0") << QString() << QStringLiteral("Filas:")
                             << twips(960, 720, 975, 375);
    // The ampersand marks the shortcut key in the caption and must not reach the accessible name.
    QTest::newRow("dcButton1_0") << QStringLiteral("dcButton1_0") << QStringLiteral("&Aceptar")
                                 << QStringLiteral("Aceptar") << twips(480, 1320, 1335, 495);
    QTest::newRow("dcButton1_2") << QStringLiteral("dcButton1_2") << QStringLiteral("&Cancelar")
                                 << QStringLiteral("Cancelar") << twips(2040, 1320, 1335, 495);
}

void TestInsertTableDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    QFETCH(QRect, place);
    InsertTableDialog dialog;
    auto *control = dialog.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->accessibleName(), accessibleName);
    // QRect::isEmpty() holds for a zero width or height, so this branch takes the labels.
    if (place.isEmpty())
        QCOMPARE(control->pos(), place.topLeft());
    else
        QCOMPARE(control->geometry(), place);
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(Colors::backColor(label), 0x00E9EEFF);
        // Whatever font stands in for the form's, the caption is not cut off.
        QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
        // The fields begin at 960 / 15 = 64 pixels, and a label sized to its caption must end
        // before that.
        QVERIFY(label->geometry().right() < twips(960, 0, 0, 0).left());
    } else if (auto *field = qobject_cast<TextField *>(control)) {
        QCOMPARE(field->text(), text);
        // The field must let through what requestFor() can read, such as "2.5" or "4 filas".
        QVERIFY(!field->isDigitsOnly());
        // The dialog's colour stays outside the text box.
        QCOMPARE(field->textBox()->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    } else if (auto *flat = qobject_cast<FlatButton *>(control)) {
        QCOMPARE(flat->caption(), text);
        QCOMPARE(flat->backColor(), QColor(128, 128, 255));
    }
}

void TestInsertTableDialog::acceptGivesTheTable()
{
    InsertTableDialog dialog;
    // Before any confirm there is no request, which differs from a request for 0 x 0.
    QCOMPARE(dialog.acceptedRequest().has_value(), false);
    columnsField(dialog)->setText(QStringLiteral("3"));
    rowsField(dialog)->setText(QStringLiteral("2"));
    DialogProbe(dialog).button(0)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.acceptedRequest());
    QCOMPARE(dialog.acceptedRequest()->rows, 2);
    QCOMPARE(dialog.acceptedRequest()->columns, 3);
    // The dialog's own markup must match what the static function makes of the kept request.
    QCOMPARE(dialog.tableMarkup(), InsertTableDialog::tableMarkup(*dialog.acceptedRequest()));
    QVERIFY(dialog.bodyMarkup().startsWith(QStringLiteral("<tbody><tr><td")));
}

// The counts typed are valid, so the empty results can come from the cancel alone.
void TestInsertTableDialog::cancelGivesNothing()
{
    InsertTableDialog dialog;
    columnsField(dialog)->setText(QStringLiteral("3"));
    rowsField(dialog)->setText(QStringLiteral("2"));
    DialogProbe(dialog).button(2)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.acceptedRequest());
    QCOMPARE(dialog.tableMarkup(), QString());
    QCOMPARE(dialog.bodyMarkup(), QString());
}

void TestInsertTableDialog::keysConfirmAndCancel_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter confirms")
        << QStringLiteral("2") << int(Qt::Key_Return) << int(QDialog::Accepted);
    // 100000 rows exceed 32767, so the key must run the same check as the button. The -1 stands
    // for a dialog that is neither accepted nor rejected.
    QTest::newRow("Enter checks the counts")
        << QStringLiteral("100000") << int(Qt::Key_Enter) << -1;
    QTest::newRow("Escape cancels")
        << QStringLiteral("2") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestInsertTableDialog::keysConfirmAndCancel()
{
    QFETCH(QString, rows);
    QFETCH(int, key);
    QFETCH(int, result);
    InsertTableDialog dialog;
    // A new QDialog already has the result 0, the value of Rejected; without this mark a refused
    // Enter would look like a cancel.
    dialog.setResult(-1);
    dialog.show();
    columnsField(dialog)->setText(QStringLiteral("3"));
    rowsField(dialog)->setText(rows);
    // The key goes to the inner text box, where the focus is while typing, and has to take effect
    // on the dialog from there.
    QTest::keyClick(rowsField(dialog)->textBox(), Qt::Key(key));
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.isVisible(), result == -1);
    QCOMPARE(dialog.acceptedRequest().has_value(), result == int(QDialog::Accepted));
}

void TestInsertTableDialog::refusalKeepsTheDialogOpen()
{
    InsertTableDialog dialog;
    dialog.show();
    // Each count is within its own limit; the product, 1000000, is what gets refused.
    columnsField(dialog)->setText(QStringLiteral("1000"));
    rowsField(dialog)->setText(QStringLiteral("1000"));
    DialogProbe(dialog).button(0)->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.acceptedRequest());
    // The message box is a child of the dialog, and click() has returned while it is still
    // showing, so the refusal does not block the caller.
    auto *box = dialog.findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->text().contains(QStringLiteral("1000000 celdas")));
    box->accept();

    // After a refusal the same dialog must accept corrected counts: 100 x 1000 is exactly the
    // limit.
    rowsField(dialog)->setText(QStringLiteral("100"));
    DialogProbe(dialog).button(0)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.acceptedRequest()->cellCount(), 100000);
}

QTEST_MAIN(TestInsertTableDialog)
#include "tst_inserttabledialog.moc"
