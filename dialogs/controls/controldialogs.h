#pragma once

namespace zarvela {

class PropertyDialogs;

/// Makes the dialogs of the form controls known to `dialogs`: buttons, check boxes and radio
/// buttons, selections, text boxes.
void registerControlDialogs(PropertyDialogs &dialogs);

} // namespace zarvela
