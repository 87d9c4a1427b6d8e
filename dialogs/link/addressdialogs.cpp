/*
 * Runs the link and picture dialogs modally, each made anew for the question, and returns what the
 * user entered. Cancelling gives nullopt, which keeps it apart from an address the user emptied.
 */
#include "dialogs/link/addressdialogs.h"

#include "dialogs/commondialog.h"
#include "dialogs/link/imagedialog.h"
#include "dialogs/link/linkdialog.h"

namespace zarvela {

AddressDialogs::AddressDialogs(CommonDialog *commonDialog, PageFileSource pageFile)
    : m_commonDialog(commonDialog)
    , m_pageFile(std::move(pageFile))
{
}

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
    dialog.setCommonDialog(m_commonDialog);
    // The page's file is asked for at each opening, and set before the picture so that a relative
    // address resolves at once.
    dialog.setPageFile(m_pageFile ? m_pageFile() : QString());
    dialog.setImage(current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.image();
}

} // namespace zarvela
