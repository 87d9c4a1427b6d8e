#include "dialogs/objects/objectfields.h"

#include "controls/flatbutton.h"

#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

namespace zarvela::ObjectFields {

QString fileAddress(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QUrl::fromLocalFile(path).toString();
}

} // namespace zarvela::ObjectFields
