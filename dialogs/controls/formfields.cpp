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

} // namespace zarvela
