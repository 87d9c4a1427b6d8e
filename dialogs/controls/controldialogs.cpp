/*
 * Registers one factory per kind of form control dialog, so that a dialog is constructed when its
 * factory is called and not at registration.
 */
#include "dialogs/controls/controldialogs.h"

#include "dialogs/controls/buttondialog.h"
#include "dialogs/controls/checkdialog.h"
#include "dialogs/controls/selectdialog.h"
#include "dialogs/controls/textboxdialog.h"
#include "dialogs/propertydialogs.h"

namespace zarvela {

void registerControlDialogs(PropertyDialogs &dialogs)
{
    dialogs.registerDialog(PropertyKind::Button,
                           [](QWidget *parent) { return new ButtonDialog(parent); });
    // One class covers both check boxes and radio buttons; the kind string set on the dialog later
    // decides which it inserts.
    dialogs.registerDialog(PropertyKind::Check,
                           [](QWidget *parent) { return new CheckDialog(parent); });
    dialogs.registerDialog(PropertyKind::Select,
                           [](QWidget *parent) { return new SelectDialog(parent); });
    dialogs.registerDialog(PropertyKind::TextBox,
                           [](QWidget *parent) { return new TextBoxDialog(parent); });
}

} // namespace zarvela
