#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace zarvela {

/// A picture's address with its alternative text.
struct ImageAddress
{
    QString address;
    QString alternativeText;
};

/// How the document asks the user for a link's or a picture's address when a command is run
/// with its interface. The program gives the document one; the engine shows nothing itself.
class AddressPrompt
{
public:
    virtual ~AddressPrompt() = default;

    /// The address the selection is to link to; nothing when the user cancelled.
    virtual std::optional<QString> askLink(QWidget *parent, const QString &current) = 0;
    /// The picture to insert; nothing when the user cancelled.
    virtual std::optional<ImageAddress> askImage(QWidget *parent, const ImageAddress &current) = 0;
};

} // namespace zarvela
