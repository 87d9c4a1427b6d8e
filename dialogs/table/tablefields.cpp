/*
 * Converts between what a user types and what an attribute holds, keeping no state between calls.
 * width(), count() and color() trim the text, let an empty field through as an empty value, and
 * otherwise give either the text to write or a message. readWidth() goes the other way and checks
 * no range, so a number that is too large is noticed only once it reaches width().
 */
#include "dialogs/table/tablefields.h"

#include <QColor>
#include <QRegularExpression>

namespace zarvela::TableFields {

namespace {

constexpr int MaxPixels = 32767;

bool isWholeNumber(const QString &text)
{
    // At most nine digits, so the largest value, 999999999, fits an int and toInt() cannot
    // overflow. Signs and decimals do not match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

Value refused(const QString &text)
{
    return {QString(), text};
}

} // namespace

Value width(const QString &field, bool percent, const QString &name)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return {};
    if (!isWholeNumber(text))
        return refused(QStringLiteral("«%1» no es un número entero: escriba solo cifras en «%2».")
                           .arg(text, name));
    const int maximum = percent ? 100 : MaxPixels;
    const int value = text.toInt();
    if (value < 1 || value > maximum)
        return refused(
            percent
                ? QStringLiteral("«%1» debe estar entre 1 y 100 %.").arg(name)
                : QStringLiteral("«%1» debe estar entre 1 y %2 píxeles.").arg(name).arg(maximum));
    // Written from the number, not from the typed text, so leading zeros go: "050" with per cent
    // gives "50%".
    return {QString::number(value) + (percent ? QStringLiteral("%") : QString()), {}};
}

Value count(const QString &field, const QString &name, int maximum)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return {};
    if (!isWholeNumber(text))
        return refused(QStringLiteral("«%1» no es un número entero: escriba solo cifras en «%2».")
                           .arg(text, name));
    const int value = text.toInt();
    // No lower bound is tested, as a text with a minus sign has already failed isWholeNumber().
    if (value > maximum)
        return refused(
            QStringLiteral("«%1» debe estar entre 0 y %2 píxeles.").arg(name).arg(maximum));
    return {QString::number(value), {}};
}

Value color(const QString &field, const QString &name)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return {};
    // The two patterns narrow what QColor would accept: "#fff" is a valid name to Qt, but is
    // refused here for not having six digits.
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    static const QRegularExpression word(QStringLiteral("^[a-zA-Z]{3,20}$"));
    if (hex.match(text).hasMatch() ||
        (word.match(text).hasMatch() && QColor::isValidColorName(text)))
        return {text, {}};
    return refused(QStringLiteral("«%1» no es un color válido para «%2»: escriba #rrggbb o el "
                                  "nombre de un color, o elija uno con «Color…».")
                       .arg(text, name));
}

Width readWidth(const QString &attribute)
{
    // The unit may be missing, in either case or set apart by spaces: "50 %" gives 50 in per cent,
    // "300PX" gives 300 in pixels. "12.5" does not match and is returned whole.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]+)\\s*(%|px)?\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(attribute);
    if (!match.hasMatch())
        return {attribute, false};
    return {match.captured(1), match.captured(2) == QLatin1String("%")};
}

} // namespace zarvela::TableFields
