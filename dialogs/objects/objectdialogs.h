#pragma once

namespace zarvela {

class CommonDialog;
class PropertyDialogs;

/// Registers the dialogs of image buttons, inline frames, marquees and fieldsets on `host`;
/// those that browse for a file or choose a colour use `commonDialog`, which the main window
/// owns.
void registerObjectDialogs(PropertyDialogs &host, CommonDialog *commonDialog);

} // namespace zarvela
