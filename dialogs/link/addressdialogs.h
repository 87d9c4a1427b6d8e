#pragma once

#include "engine/addressprompt.h"

namespace zarvela {

/// Asks for link and picture addresses with the link and picture dialogs.
class AddressDialogs : public AddressPrompt
{
public:
    std::optional<QString> askLink(QWidget *parent, const QString &current) override;
    std::optional<ImageAddress> askImage(QWidget *parent, const ImageAddress &current) override;
};

} // namespace zarvela
