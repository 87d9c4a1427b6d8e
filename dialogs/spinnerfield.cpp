/*
 * Joins two buttons and a text field into one number control. The number is not stored apart from
 * the field's text: each step parses that text with leadingNumber(), checks the limit and writes
 * the new number back through setText(). Changes reported by the field are passed on as
 * textChanged().
 */
#include "dialogs/spinnerfield.h"

#include "app/colors.h"
#include "app/twips.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QLineEdit>

#include <limits>

namespace zarvela {

SpinnerField::SpinnerField(int index, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_minus(new FlatButton(QStringLiteral(" -"), this))
    , m_value(new TextField(this))
    , m_plus(new FlatButton(QStringLiteral("+"), this))
{
    setObjectName(QStringLiteral("Spinner_%1").arg(index));
    // The mnemonic mark is dropped so that it is not read aloud: "&Ancho" gives "Ancho" and
    // "Restar uno a Ancho".
    const QString name = QString(caption).remove(QLatin1Char('&'));
    m_minus->setObjectName(QStringLiteral("Menos_%1").arg(index));
    m_minus->setAccessibleName(QStringLiteral("Restar uno a %1").arg(name));
    m_value->setObjectName(QStringLiteral("TextValue_%1").arg(index));
    m_value->setAccessibleName(name);
    m_value->soloNumeros();
    m_value->estiloValue();
    m_plus->setObjectName(QStringLiteral("Mas_%1").arg(index));
    m_plus->setAccessibleName(QStringLiteral("Sumar uno a %1").arg(name));
    for (FlatButton *button : {m_minus, m_plus})
        button->setBackColor(Colors::fromColorNumber(DialogLook::ButtonBackColor));

    connect(m_minus, &FlatButton::clicked, this, &SpinnerField::stepDown);
    connect(m_plus, &FlatButton::clicked, this, &SpinnerField::stepUp);
    connect(m_value, &TextField::change, this, &SpinnerField::textChanged);
}

void SpinnerField::place(const QRect &minusTwips, const QRect &valueTwips, const QRect &plusTwips)
{
    const QRect minus = twipsToPixels(minusTwips);
    const QRect value = twipsToPixels(valueTwips);
    const QRect plus = twipsToPixels(plusTwips);
    // This widget covers the union of the three rectangles, and each child is shifted by its
    // corner because child geometry is relative to the parent. With the union at (10, 5), a value
    // field at (30, 5) lands at (20, 0).
    const QRect whole = minus.united(value).united(plus);
    setGeometry(whole);
    m_minus->setGeometry(minus.translated(-whole.topLeft()));
    m_value->setGeometry(value.translated(-whole.topLeft()));
    m_plus->setGeometry(plus.translated(-whole.topLeft()));
}

// Skips leading spaces, takes one optional sign, then reads digits up to the first other
// character: " -12px" gives -12, and a lone "-" gives 0.
qint64 SpinnerField::leadingNumber(const QString &text)
{
    int at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        negative = text.at(at++) == QLatin1Char('-');
    // Dividing before multiplying keeps the check itself from overflowing. 9223372036854775807 is
    // still read exactly; one more digit leaves the number there. Negating that limit also fits in
    // qint64.
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    qint64 number = 0;
    for (; at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9');
         ++at) {
        const int digit = text.at(at).unicode() - '0';
        // A number too long for the counter stays at the largest one rather than wrapping.
        number = number > (Largest - digit) / 10 ? Largest : number * 10 + digit;
    }
    return negative ? -number : number;
}

QString SpinnerField::text() const
{
    return m_value->text();
}

void SpinnerField::setText(const QString &text)
{
    m_value->setText(text);
}

void SpinnerField::stepUp()
{
    // Text after the number is lost on a step: "12px" becomes "13", and an empty field becomes
    // "1".
    const qint64 number = value();
    if (number < std::numeric_limits<qint64>::max())
        setText(QString::number(number + 1));
}

void SpinnerField::stepDown()
{
    const qint64 number = value();
    // From 0 a step gives -1, and further steps change nothing. A lower number set as text, such
    // as -5, is left alone too.
    if (number > -1)
        setText(QString::number(number - 1));
}

} // namespace zarvela
