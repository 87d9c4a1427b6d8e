#include "about/aboutwindow.h"
#include "app/apppaths.h"
#include "app/attributetables.h"
#include "controls/buttonframes.h"
#include "mainwindow/mainwindow.h"
#include "startup/applicationsetup.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The engine's sandbox cannot start for the superuser; for everyone else it stays on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarvela"));
    QApplication::setOrganizationName(QStringLiteral("Zarvela"));
    zarvela::ApplicationSetup::setUp(&app);

    const zarvela::AppPaths paths = zarvela::AppPaths::forThisProgram();
    // The About window stands as the splash while the main window gets ready; it stays up
    // for a moment, with the event loop running, so that it is seen.
    QWidget *splash = zarvela::AboutWindow::showSplash(paths);
    zarvela::ButtonFrames::load();
    zarvela::AttributeTables::fillAttributeTables();

    zarvela::MainWindow window(paths);
    window.load(QCoreApplication::arguments().value(1), splash);
    window.offerRecovery();
    return app.exec();
}
