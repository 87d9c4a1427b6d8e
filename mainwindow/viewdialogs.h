#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace zarvela {

class AddressDialogs;
class BrowserView;
class CommonDialog;
class UserPrompts;

/// What the views ask and tell the user through: the desktop's messages and its save, print,
/// page set-up and print preview dialogs for the design view and the preview, and the link
/// and picture dialogs of the design page.
class ViewDialogs
{
public:
    /// The file of the page being edited; empty while it has none of its own.
    using PageFileSource = std::function<QString()>;
    /// Asked before the page is written to the file the user chose; false drops the choice.
    using OverwriteCheck = std::function<bool(const QString &path)>;

    ViewDialogs(BrowserView *design, BrowserView *preview, CommonDialog *dialog,
                UserPrompts *prompts, PageFileSource pageFile, OverwriteCheck mayOverwrite);
    ~ViewDialogs();

    ViewDialogs(const ViewDialogs &) = delete;
    ViewDialogs &operator=(const ViewDialogs &) = delete;

private:
    void installPrompts(BrowserView *view);

    UserPrompts *m_prompts;
    OverwriteCheck m_mayOverwrite;
    std::unique_ptr<AddressDialogs> m_addressDialogs;
};

} // namespace zarvela
