#pragma once

#include <QList>
#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace zarvela {

/// What the object dialogs share beside the drop-down list and the spinner.
namespace ObjectFields {

/// The file address of a chosen local file, "file:///home/ana/a.gif" for "/home/ana/a.gif";
/// characters an address cannot hold as they are (a "#", a "?") are escaped. Empty for an
/// empty path.
QString fileAddress(const QString &path);

/// Enter or Return: a focused flat button is pressed as if clicked, anywhere else `confirm`
/// runs. False for any other key.
bool handleEnterKey(QWidget *dialog, QKeyEvent *event, const std::function<void()> &confirm);

/// Makes Tab visit `order` one after the other and then start again. A widget that hands its
/// focus on to a proxy (a bordered field to its text box) is left out of the round itself,
/// or Tab would come back to it out of order.
void setTabOrder(QWidget *dialog, const QList<QWidget *> &order);

/// Puts `window` in the middle of the screen its owner (or itself) is on.
void centreOnScreen(QWidget *window);

} // namespace ObjectFields
} // namespace zarvela
