#pragma once

#include "engine/addressprompt.h"

#include <QPointer>
#include <functional>

namespace zarvela {

class CommonDialog;

/// Asks for link and picture addresses with the link and picture dialogs.
class AddressDialogs : public AddressPrompt
{
public:
    /// The file of the page being edited; empty while it has none of its own.
    using PageFileSource = std::function<QString()>;

    /// The picture dialog browses on `commonDialog` (none: it does not browse) and makes the
    /// chosen picture's address relative to the page `pageFile` gives.
    explicit AddressDialogs(CommonDialog *commonDialog = nullptr, PageFileSource pageFile = {});

    std::optional<QString> askLink(QWidget *parent, const QString &current) override;
    std::optional<ImageAddress> askImage(QWidget *parent, const ImageAddress &current) override;

private:
    QPointer<CommonDialog> m_commonDialog;
    PageFileSource m_pageFile;
};

} // namespace zarvela
