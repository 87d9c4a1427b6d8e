#pragma once

#include "engine/commandtable.h"
#include "engine/editplan.h"
#include "engine/element.h"

namespace zarvela {

/// What confirming a dialog that was filled from an element of the page changes.
///
/// `loaded` is the dialog's plan as it stood right after it was filled from `element`,
/// `wanted` its plan now. The result changes `element` in place: only the members whose value
/// the user changed are written, the children a plan builds (a list's options) are built again
/// only when they differ, and everything else of the element, its children and its neighbours
/// stays as it is. Nothing changed gives an empty plan.
///
/// Where the kind the user chose is another element (a text box into a text area, a button
/// into a submit field), the result is `wanted` taking the place of `element` and carrying
/// its other attributes.
EditPlan changeOfExisting(const EditPlan &loaded, const EditPlan &wanted, const Element &element);

} // namespace zarvela
