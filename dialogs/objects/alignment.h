#pragma once

#include <QString>
#include <QStringList>

namespace zarvela {

class DropDownField;
class ElementSnapshot;

/// The alignment list of the picture and frame dialogs: its ten entries, entry i standing for
/// the keyword AttributeTables::alignValues() holds at i.
namespace Alignment {

QStringList entries();

/// The keyword of entry `index`; empty for an index outside the table.
QString keyword(int index);

/// Chooses the entry whose keyword equals the element's align exactly, letter case counting;
/// without a match the list keeps its choice.
void selectAlignItem(DropDownField &list, const ElementSnapshot &element);

} // namespace Alignment
} // namespace zarvela
