#include "mainwindow/inserttabledialog.h"

#include "app/colors.h"
#include "app/twips.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QLabel>
#include <QLocale>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 2;

} // namespace

InsertTableDialog::InsertTableDialog(const QPixmap &icon, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Insertar tabla"));
    setWindowIcon(QIcon(icon));
    setFixedSize(twipsToPixels(5445), twipsToPixels(3840));
    DialogLook::setWindowColor(this);
    setFont(DialogLook::formFont());
    buildControls();
}

void InsertTableDialog::buildControls()
{
    const auto label = [this](int index, const QString &caption, const QRect &place,
                              Qt::Alignment alignment) {
        return DialogLook::caption(this, index, caption, place, alignment | Qt::AlignTop);
    };
    const auto field = [this](int index, QLabel *caption, const QRect &place) {
        auto *field = new TextField(this);
        field->setObjectName(QStringLiteral("Text1_%1").arg(index));
        field->setAccessibleName(caption->text());
        field->setGeometry(place);
        caption->setBuddy(field);
        return field;
    };
    const auto button = [this](int index, const QString &caption, const QRect &place) {
        FlatButton *button = DialogLook::button(this, index, caption, place);
        connect(button, &FlatButton::clicked, this, [this, index] { buttonClicked(index); });
        return button;
    };

    // The right edges of both captions meet just before the fields.
    QLabel *columnsCaption = label(0, QStringLiteral("Columnas:"),
                                   DialogLook::twipsRect(120, 360, 825, 255), Qt::AlignLeft);
    m_columns = field(1, columnsCaption, DialogLook::twipsRect(960, 240, 975, 375));
    QLabel *rowsCaption = label(1, QStringLiteral("Filas:"),
                                DialogLook::twipsRect(360, 840, 585, 255), Qt::AlignRight);
    m_rows = field(0, rowsCaption, DialogLook::twipsRect(960, 720, 975, 375));
    m_accept = button(AcceptIndex, QStringLiteral("&Aceptar"),
                      DialogLook::twipsRect(480, 1320, 1335, 495));
    m_cancel = button(CancelIndex, QStringLiteral("&Cancelar"),
                      DialogLook::twipsRect(2040, 1320, 1335, 495));

    setTabOrder(m_columns, m_rows);
    setTabOrder(m_rows, m_accept);
    setTabOrder(m_accept, m_cancel);
    m_columns->setFocus();
}

double InsertTableDialog::leadingNumber(const QString &text)
{
    int at = 0;
    const int size = int(text.size());
    while (at < size && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t')))
        ++at;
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
    if (digits == 0)
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(QStringView(text).mid(start, at - start), &ok);
    if (ok)
        return value;
    // The text is a well-formed number, so only its size can fail it: it reads as infinity,
    // which the range check then refuses.
    return text.at(start) == QLatin1Char('-') ? -HUGE_VAL : HUGE_VAL;
}

double InsertTableDialog::roundedCount(double asRead)
{
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return std::nearbyint(asRead - 1) + 1;
}

QString InsertTableDialog::cellWidth(double columnsAsRead)
{
    return QString::number(100 / columnsAsRead, 'g', 15) + QLatin1Char('%');
}

TableRequest InsertTableDialog::requestFor(const QString &columnsText, const QString &rowsText)
{
    TableRequest request;
    const double columnsAsRead = leadingNumber(columnsText);
    const double columns = roundedCount(columnsAsRead);
    const double rows = roundedCount(leadingNumber(rowsText));
    if (rows > MaxCount || columns > MaxCount) {
        request.error = QStringLiteral("Una tabla puede tener como máximo %1 filas y %1 columnas.")
                            .arg(MaxCount);
        return request;
    }
    // A negative count builds nothing, like a count of 0.
    request.rows = rows > 0 ? int(rows) : 0;
    request.columns = columns > 0 ? int(columns) : 0;
    if (request.cellCount() > MaxCells) {
        request.error = QStringLiteral("Una tabla de %1 filas y %2 columnas tendría %3 celdas; "
                                       "se admiten como máximo %4.")
                            .arg(request.rows)
                            .arg(request.columns)
                            .arg(request.cellCount())
                            .arg(MaxCells);
        request.rows = 0;
        request.columns = 0;
        return request;
    }
    if (request.columns > 0)
        request.cellWidth = cellWidth(columnsAsRead);
    return request;
}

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

TableRequest InsertTableDialog::request() const
{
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
        refuse(asked.error);
        return;
    }
    m_accepted = asked;
    accept();
}

void InsertTableDialog::refuse(const QString &message)
{
    // Shown window-modal over the dialog without a loop of its own; the dialog stays open so
    // that the counts can be corrected.
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Zarvela"), message,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("refusal"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace zarvela
