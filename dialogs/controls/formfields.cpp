/*
 * Turns form state into values the dialogs can use, giving an empty string or the caller's
 * fallback for input that does not fit.
 */
#include "dialogs/controls/formfields.h"

#include <QRadioButton>

namespace zarvela {

QString tabOrderValue(const QString &fieldText)
{
    bool isNumber = false;
    const int number = fieldText.trimmed().toInt(&isNumber);
    return isNumber ? QString::number(number) : QString();
}

// With a count of 4, "3" gives 3, while "4", "-1" and "abc" give the fallback.
int kindIndex(const QString &kind, int count, int fallback)
{
    bool isNumber = false;
    const int index = kind.toInt(&isNumber);
    return isNumber && index >= 0 && index < count ? index : fallback;
}

int checkedIndex(const QList<QRadioButton *> &options, int fallback)
{
    for (int i = 0; i < options.size(); ++i) {
        if (options.at(i)->isChecked())
            return i;
    }
    return fallback;
}

} // namespace zarvela
