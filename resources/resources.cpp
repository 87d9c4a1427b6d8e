#include "resources/resources.h"

// Q_INIT_RESOURCE names a function of the global namespace, so it cannot be used inside ours.
static void registerZarvelaResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace zarvela {

void initResources()
{
    static const bool registered = (registerZarvelaResources(), true);
    Q_UNUSED(registered);
}

QString toolbarIconPath(int index)
{
    return QStringLiteral(":/icons/toolbar-%1.png").arg(index, 2, 10, QLatin1Char('0'));
}

QPixmap toolbarIcon(int index)
{
    if (index < 0 || index >= ToolbarIconCount)
        return QPixmap();
    initResources();
    return QPixmap(toolbarIconPath(index));
}

} // namespace zarvela
