#pragma once

#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace zarvela {

/// A picture as its dialog shows it: its address, its alternative text and the attributes of
/// its look, each as the page's markup writes it. An empty attribute is one the picture does
/// not have (or is to lose).
struct ImageAddress
{
    QString address;
    QString alternativeText;
    QString width;
    QString height;
    QString border;
    QString align;
    QString horizontalSpace;
    QString verticalSpace;
    /// The size the page draws the picture at by itself; empty when the page has not read the
    /// picture (a new one, one that has not loaded). Never written.
    QSize naturalSize;
};

/// How the document asks the user for a link's or a picture's address when a command is run
/// with its interface. The program gives the document one; the engine shows nothing itself.
class AddressPrompt
{
public:
    virtual ~AddressPrompt() = default;

    /// The address the selection is to link to; nothing when the user cancelled.
    virtual std::optional<QString> askLink(QWidget *parent, const QString &current) = 0;
    /// The picture to insert, or the selected picture `current` as it is to be; nothing when
    /// the user cancelled.
    virtual std::optional<ImageAddress> askImage(QWidget *parent, const ImageAddress &current) = 0;
};

} // namespace zarvela
