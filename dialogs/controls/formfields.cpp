#include "dialogs/controls/formfields.h"

#include "controls/flatbutton.h"

#include <QKeyEvent>
#include <QWidget>

namespace zarvela {

QString tabOrderValue(const QString &fieldText)
{
    bool isNumber = false;
    const int number = fieldText.trimmed().toInt(&isNumber);
    return isNumber ? QString::number(number) : QString();
}

bool handleEnterKey(QWidget *dialog, QKeyEvent *event, const std::function<void()> &confirm)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (auto *button = qobject_cast<FlatButton *>(dialog->focusWidget()))
        button->click();
    else
        confirm();
    event->accept();
    return true;
}

} // namespace zarvela
