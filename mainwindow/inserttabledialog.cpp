/*
 * Asks for a number of columns and rows and turns them into a table, either as markup text or as
 * an edit plan. Accepting reads both fields through requestFor, which parses, rounds and checks
 * them; a refused request leaves the dialog open with a message, and a valid one is kept before
 * the dialog closes. The markup methods without arguments read that kept request, so they give an
 * empty string until a request has been accepted. The static methods work from their arguments
 * alone and need no open dialog.
 */
#include "mainwindow/inserttabledialog.h"

#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QLabel>
#include <QLocale>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace zarvela {

namespace {

// These indexes name the buttons when they are built, when the confirm keys are set and when a
// click arrives, so the three uses must agree.
constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 2;

} // namespace

InsertTableDialog::InsertTableDialog(const QPixmap &icon, QWidget *parent)
    : DialogBase(QStringLiteral("Form16"), QStringLiteral("Insertar tabla"), QSize(5445, 3840),
                 parent)
{
    setWindowIcon(QIcon(icon));
    buildControls();
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void InsertTableDialog::acceptClicked()
{
    // Enter checks the counts as "&Aceptar" does.
    buttonClicked(AcceptIndex);
}

void InsertTableDialog::buildControls()
{
    // The right edges of both captions meet just before the fields.
    QLabel *columnsCaption = addCaption(0, QStringLiteral("Columnas:"), QRect(120, 360, 825, 255));
    // The object names run against the order on screen: Text1_1 holds the columns and Text1_0 the
    // rows.
    m_columns = addField(QStringLiteral("Text1_1"), columnsCaption, QRect(960, 240, 975, 375));
    QLabel *rowsCaption = addCaption(1, QStringLiteral("Filas:"), QRect(360, 840, 585, 255),
                                     Qt::AlignRight | Qt::AlignTop);
    m_rows = addField(QStringLiteral("Text1_0"), rowsCaption, QRect(960, 720, 975, 375));
    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(480, 1320, 1335, 495));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(2040, 1320, 1335, 495));

    setTabOrder(m_columns, m_rows);
    setTabOrder(m_rows, accept);
    setTabOrder(accept, cancel);
    m_columns->setFocus();
}

// Reads the number at the start of the text and ignores what follows: "3 cols" gives 3, "2,5"
// gives 2 and "1e3" gives 1, since only a dot and plain digits are taken. Text with no leading
// number gives 0.
double InsertTableDialog::leadingNumber(const QString &text)
{
    int at = 0;
    const int size = int(text.size());
    while (at < size && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t')))
        ++at;
    // The start is taken before the sign, so that the converted slice keeps it.
    const int start = at;
    if (at < size && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        ++at;
    int digits = 0;
    const auto skipDigits = [&] {
        while (at < size && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9')) {
            ++at;
            ++digits;
        }
    };
    skipDigits();
    if (at < size && text.at(at) == QLatin1Char('.')) {
        ++at;
        skipDigits();
    }
    // Catches empty text and also a lone sign or dot, which would otherwise fail the conversion
    // below and be read as infinity.
    if (digits == 0)
        return 0;
    bool ok = false;
    // The C locale keeps the dot as decimal separator whatever the desktop's language.
    const double value = QLocale::c().toDouble(QStringView(text).mid(start, at - start), &ok);
    if (ok)
        return value;
    // The text is a well-formed number, so only its size can fail it: it reads as infinity,
    // which the range check then refuses.
    return text.at(start) == QLatin1Char('-') ? -HUGE_VAL : HUGE_VAL;
}

// Rounding happens one below the count, so a tie ends on the odd number: 2.5 becomes 1.5, then 2,
// then 3, and 3.5 becomes 2.5, then 2, then 3 as well.
double InsertTableDialog::roundedCount(double asRead)
{
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return std::nearbyint(asRead - 1) + 1;
}

QString InsertTableDialog::cellWidth(double columnsAsRead)
{
    // Fifteen significant digits, so 3 columns give 33.3333333333333%.
    return QString::number(100 / columnsAsRead, 'g', 15) + QLatin1Char('%');
}

TableRequest InsertTableDialog::requestFor(const QString &columnsText, const QString &rowsText)
{
    TableRequest request;
    const double columnsAsRead = leadingNumber(columnsText);
    const double columns = roundedCount(columnsAsRead);
    const double rows = roundedCount(leadingNumber(rowsText));
    // The limits are tested while the counts are still doubles, because converting infinity or a
    // huge value to int is undefined.
    if (rows > MaxCount || columns > MaxCount) {
        request.error = QStringLiteral("Una tabla puede tener como máximo %1 filas y %1 columnas.")
                            .arg(MaxCount);
        return request;
    }
    // A negative count builds nothing, like a count of 0.
    request.rows = rows > 0 ? int(rows) : 0;
    request.columns = columns > 0 ? int(columns) : 0;
    // Two counts can each be within their limit and still multiply to too many cells.
    if (request.cellCount() > MaxCells) {
        request.error = QStringLiteral("Una tabla de %1 filas y %2 columnas tendría %3 celdas; "
                                       "se admiten como máximo %4.")
                            .arg(request.rows)
                            .arg(request.columns)
                            .arg(request.cellCount())
                            .arg(MaxCells);
        // Cleared only after the message has used them, so that the refused request carries no
        // counts.
        request.rows = 0;
        request.columns = 0;
        return request;
    }
    // A column count above 0 means at least 0.5 was read, so the division never meets 0.
    if (request.columns > 0)
        request.cellWidth = cellWidth(columnsAsRead);
    return request;
}

// Shared by the markup and the plan, so both give the same table. The mixed-case names are used as
// member names in the plan and lowered for the markup.
QList<QPair<QString, QString>> InsertTableDialog::tableAttributes()
{
    return {{QStringLiteral("border"), QStringLiteral("1")},
            {QStringLiteral("cellPadding"), QStringLiteral("1")},
            {QStringLiteral("cellSpacing"), QStringLiteral("1")},
            {QStringLiteral("width"), QString::number(100) + QLatin1Char('%')}};
}

QString InsertTableDialog::bodyMarkup(const TableRequest &request)
{
    if (!request.isValid())
        return {};
    const QString cell = QStringLiteral("<td style=\"width: %1\"></td>").arg(request.cellWidth);
    const QString row =
        QStringLiteral("<tr>") + cell.repeated(request.columns) + QStringLiteral("</tr>");
    // Each row is the same text repeated: 2 rows of 3 columns give 6 equal empty cells.
    return QStringLiteral("<tbody>") + row.repeated(request.rows) + QStringLiteral("</tbody>");
}

QString InsertTableDialog::tableMarkup(const TableRequest &request)
{
    if (!request.isValid())
        return {};
    QString markup = QStringLiteral("<table");
    const QList<QPair<QString, QString>> attributes = tableAttributes();
    for (const auto &[name, value] : attributes)
        markup += QStringLiteral(" %1=\"%2\"").arg(name.toLower(), value);
    return markup + QLatin1Char('>') + bodyMarkup(request) + QStringLiteral("</table>");
}

EditPlan InsertTableDialog::plan(const TableRequest &request, const Element &parent)
{
    EditPlan plan;
    // The returned number stands for the table not yet made, and the later steps use it to address
    // that table.
    const int table = plan.createChild(QStringLiteral("table"), plan.existing(parent));
    const QList<QPair<QString, QString>> attributes = tableAttributes();
    for (const auto &[name, value] : attributes)
        plan.setMember(name, value, table);
    // The rows go in as one step, however many cells there are.
    plan.setMember(QStringLiteral("innerHTML"), bodyMarkup(request), table);
    return plan;
}

TableRequest InsertTableDialog::request() const
{
    // Reads the fields as they are now, which may differ from the accepted request.
    return requestFor(m_columns->text(), m_rows->text());
}

QString InsertTableDialog::tableMarkup() const
{
    return m_accepted ? tableMarkup(*m_accepted) : QString();
}

QString InsertTableDialog::bodyMarkup() const
{
    return m_accepted ? bodyMarkup(*m_accepted) : QString();
}

void InsertTableDialog::buttonClicked(int index)
{
    if (index == CancelIndex) {
        reject();
        return;
    }
    const TableRequest asked = request();
    if (!asked.isValid()) {
        // The dialog stays open so that the counts can be corrected.
        tell(asked.error, QMessageBox::Information);
        return;
    }
    // Stored before accept, so the result is already there for whoever is told that the dialog
    // closed.
    m_accepted = asked;
    accept();
}

} // namespace zarvela
