#pragma once

#include <QString>

namespace zarvela::TableFields {

/// What a number field of the table dialogs gives: the attribute's text, or the Spanish
/// reason it cannot be taken.
struct Value
{
    QString text;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

/// A width as the page writes it: "" for an empty field, "300" in pixels or "50%". Whole
/// numbers only, 1–32767 pixels or 1–100 %.
Value width(const QString &field, bool percent, const QString &name);
/// A count in pixels (a border, a spacing): "" for an empty field, else 0–`maximum`.
Value count(const QString &field, const QString &name, int maximum = 1000);
/// A colour as the page writes it: "" for an empty field, "#rrggbb" or a colour name.
Value color(const QString &field, const QString &name);

/// The number and unit a width attribute opens with: "50%" is 50 in %, "300" and "300px" are
/// 300 in pixels; any other text stays as it is, in pixels.
struct Width
{
    QString number;
    bool percent = false;
};
Width readWidth(const QString &attribute);

} // namespace zarvela::TableFields
