/*
 * Ties the rows of a drop-down list to the keyword table by position alone, in both directions.
 */
#include "dialogs/objects/alignment.h"

#include "app/attributetables.h"
#include "dialogs/dropdownfield.h"
#include "engine/elementsnapshot.h"

namespace zarvela::Alignment {

QStringList entries()
{
    // The order matters: a word moved here without its keyword would show one alignment and stand
    // for another.
    return {QStringLiteral("Izquierda"),
            QStringLiteral("Derecha"),
            QStringLiteral("Superior"),
            QStringLiteral("Texto superior"),
            QStringLiteral("Medio"),
            QStringLiteral("Medio absoluta"),
            QStringLiteral("Linea de base"),
            QStringLiteral("Inferiro"),
            QStringLiteral("Inferiror absoluta"),
            QStringLiteral("Centrar")};
}

QString keyword(int index)
{
    // value() also accepts -1, the index of a list without a choice, and gives an empty string for
    // it.
    return AttributeTables::alignValues().value(index);
}

void selectAlignItem(DropDownField &list, const ElementSnapshot &element)
{
    const int index = AttributeTables::indexOf(AttributeTables::alignValues(),
                                               element.attribute(QStringLiteral("align")));
    if (index >= 0)
        list.setCurrentIndex(index);
}

} // namespace zarvela::Alignment
