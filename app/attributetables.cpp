/*
 * Holds keyword lists that stay empty until fillAttributeTables() runs. The accessors return
 * references to those shared static lists, so a caller that comes before the fill sees no entries,
 * and indexOf() on such a list gives -1.
 */
#include "app/attributetables.h"

namespace zarvela {

QStringList AttributeTables::s_alignValues;
QStringList AttributeTables::s_borderStyleValues;
QStringList AttributeTables::s_legendAlignValues;

void AttributeTables::fillAttributeTables()
{
    // Positions carry meaning here: "left" is 0 and "center" is 9, so inserting or reordering a
    // keyword shifts the index of those after it.
    s_alignValues = {QStringLiteral("left"),      QStringLiteral("right"),
                     QStringLiteral("top"),       QStringLiteral("texttop"),
                     QStringLiteral("middle"),    QStringLiteral("absmiddle"),
                     QStringLiteral("baseline"),  QStringLiteral("bottom"),
                     QStringLiteral("absbottom"), QStringLiteral("center")};
    s_borderStyleValues = {
        QStringLiteral("solid"),  QStringLiteral("dotted"), QStringLiteral("dashed"),
        QStringLiteral("double"), QStringLiteral("groove"), QStringLiteral("ridge"),
        QStringLiteral("inset"),  QStringLiteral("outset"), QStringLiteral("none")};
    s_legendAlignValues = {QStringLiteral("Left"), QStringLiteral("right"),
                           QStringLiteral("Center")};
}

const QStringList &AttributeTables::alignValues()
{
    return s_alignValues;
}

const QStringList &AttributeTables::borderStyleValues()
{
    return s_borderStyleValues;
}

const QStringList &AttributeTables::legendAlignValues()
{
    return s_legendAlignValues;
}

int AttributeTables::indexOf(const QStringList &table, const QString &keyword)
{
    // Letter case decides: "center" is 9 in the align table but -1 in the legend table, which
    // holds "Center".
    return table.indexOf(keyword);
}

} // namespace zarvela
