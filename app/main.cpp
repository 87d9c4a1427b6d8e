#include "app/apppaths.h"
#include "app/attributetables.h"
#include "controls/buttonframes.h"
#include "mainwindow/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <unistd.h>

namespace {

// The splash stays up at least this long, so that it is seen and not just flickers.
constexpr int SplashMilliseconds = 300;

} // namespace

int main(int argc, char *argv[])
{
    // The engine's sandbox cannot start for the superuser; for everyone else it stays on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarvela"));
    QApplication::setOrganizationName(QStringLiteral("Zarvela"));

    const zarvela::AppPaths paths = zarvela::AppPaths::forThisProgram();
    QElapsedTimer splashShown;
    splashShown.start();
    QWidget *splash = nullptr;

    zarvela::ButtonFrames::load();
    zarvela::AttributeTables::fillAttributeTables();
    QApplication::processEvents();
    const qint64 remaining = SplashMilliseconds - splashShown.elapsed();
    if (splash && remaining > 0)
        QThread::msleep(static_cast<unsigned long>(remaining));

    zarvela::MainWindow window(paths);
    window.load(QCoreApplication::arguments().value(1), splash);
    return app.exec();
}
