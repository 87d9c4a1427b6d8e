/*
 * Ties each kind of object to a factory that makes its dialog on demand, so registering builds no
 * dialog and the host needs none of their classes.
 */
#include "dialogs/objects/objectdialogs.h"

#include "dialogs/commondialog.h"
#include "dialogs/objects/fieldsetdialog.h"
#include "dialogs/objects/imagebuttondialog.h"
#include "dialogs/objects/inlineframedialog.h"
#include "dialogs/objects/marqueedialog.h"
#include "dialogs/propertydialogs.h"

#include <QPointer>

namespace zarvela {

namespace {

// `Dialog` must have a constructor that takes the common dialog and the parent, in that order.
template <typename Dialog> PropertyDialogs::Factory factory(CommonDialog *commonDialog)
{
    // The common dialog may go before the host does; a dialog made then browses nothing.
    QPointer<CommonDialog> shared = commonDialog;
    // The pointer is captured by value and read at each call, so a dialog gets the common dialog's
    // state at that moment.
    return
        [shared](QWidget *parent) -> PropertyDialog * { return new Dialog(shared.data(), parent); };
}

} // namespace

void registerObjectDialogs(PropertyDialogs &host, CommonDialog *commonDialog)
{
    host.registerDialog(PropertyKind::ImageButton, factory<ImageButtonDialog>(commonDialog));
    host.registerDialog(PropertyKind::InlineFrame, factory<InlineFrameDialog>(commonDialog));
    host.registerDialog(PropertyKind::Marquee, factory<MarqueeDialog>(commonDialog));
    host.registerDialog(PropertyKind::Fieldset, factory<FieldsetDialog>(commonDialog));
}

} // namespace zarvela
