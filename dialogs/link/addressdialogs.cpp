#include "dialogs/link/addressdialogs.h"

#include "dialogs/link/imagedialog.h"
#include "dialogs/link/linkdialog.h"

namespace zarvela {

std::optional<QString> AddressDialogs::askLink(QWidget *parent, const QString &current)
{
    LinkDialog dialog(parent);
    dialog.setAddress(current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.address();
}

std::optional<ImageAddress> AddressDialogs::askImage(QWidget *parent, const ImageAddress &current)
{
    ImageDialog dialog(parent);
    dialog.setAddress(current.address);
    dialog.setAlternativeText(current.alternativeText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ImageAddress{dialog.address(), dialog.alternativeText()};
}

} // namespace zarvela
