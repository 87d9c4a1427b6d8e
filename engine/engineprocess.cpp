#include "engine/engineprocess.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

namespace zarvela {

void prepareEngineProcess()
{
    // For everyone else the sandbox stays on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace zarvela
