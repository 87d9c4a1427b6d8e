#include "engine/engineprocess.h"

#include <QCoreApplication>
#include <QList>
#include <QtGlobal>

#include <unistd.h>

namespace zarvela {

namespace {

constexpr char FlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char ScriptEngineFlags[] = "--js-flags";

} // namespace

void prepareEngineProcess()
{
    // For everyone else the sandbox stays on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv(FlagsVariable, engineFlagsWith(qgetenv(FlagsVariable)));
}

QByteArray engineFlagsWith(const QByteArray &userFlags)
{
    const QList<QByteArray> given = userFlags.simplified().split(' ');
    for (const QByteArray &flag : given) {
        // The engine keeps only the last of a flag given twice.
        if (flag == ScriptEngineFlags || flag.startsWith(QByteArray(ScriptEngineFlags) + '='))
            return userFlags;
    }
    const QByteArray ours =
        QByteArray(ScriptEngineFlags) + "=--expose-gc-as=" + QByteArray(PageCollectorName);
    return userFlags.trimmed().isEmpty() ? ours : userFlags.trimmed() + ' ' + ours;
}

} // namespace zarvela
