#pragma once

#include <QStringList>

namespace zarvela {

/// The attribute keyword tables the property dialogs index by the position of an entry in
/// their drop-down lists. They are filled once at start-up and only read afterwards.
class AttributeTables
{
public:
    static void fillAttributeTables();

    /// "left" … "center": the align keywords of pictures, frames and controls.
    static const QStringList &alignValues();
    /// The CSS border-style keywords, "solid" … "none".
    static const QStringList &borderStyleValues();
    /// "Left", "right", "Center", with that letter case.
    static const QStringList &legendAlignValues();

    /// Position of `keyword` in `table` by exact, case-sensitive comparison, or -1.
    static int indexOf(const QStringList &table, const QString &keyword);

private:
    static QStringList s_alignValues;
    static QStringList s_borderStyleValues;
    static QStringList s_legendAlignValues;
};

} // namespace zarvela
