#include "about/aboutwindow.h"
#include "app/apppaths.h"
#include "app/attributetables.h"
#include "app/version.h"
#include "controls/buttonframes.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/engineprocess.h"
#include "engine/spellingdictionaries.h"
#include "mainwindow/mainwindow.h"
#include "startup/applicationsetup.h"
#include "startup/commandline.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

// bench/ times the start-up to the moment the new page takes typing: with
// ZARVELA_REPORT_READY set the program says "ready" on its output then, and ends.
void reportWhenEditable(zarvela::MainWindow *window)
{
    zarvela::BrowserView *design = window->view(0);
    const auto check = [window, design] {
        zarvela::Document *document = design->document();
        if (!window->isVisible() || design->readyState() != zarvela::BrowserView::Complete ||
            !document || document->designMode() != QLatin1String("On"))
            return;
        std::puts("ready");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    QObject::connect(design, &zarvela::BrowserView::documentComplete, window, check,
                     Qt::QueuedConnection);
    QTimer::singleShot(0, window, check);
}

// --help, --version and a mistake are answered in the terminal without the window system,
// which a terminal may not have; the application reads the line again with Qt's Spanish
// catalogue installed, for the usage and the mistake in Spanish.
int answerInTerminal(int argc, char *argv[])
{
    QCoreApplication terminal(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zarvela"));
    zarvela::ApplicationSetup::installSpanish(&terminal);
    return zarvela::CommandLine(QCoreApplication::arguments()).answer();
}

} // namespace

int main(int argc, char *argv[])
{
    if (zarvela::CommandLine(zarvela::CommandLine::fromArgv(argc, argv)).request() !=
        zarvela::CommandLine::OpenPage)
        return answerInTerminal(argc, argv);
    zarvela::prepareEngineProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarvela"));
    QApplication::setApplicationVersion(QLatin1String(zarvela::ProgramVersion));
    QApplication::setOrganizationName(QStringLiteral("Zarvela"));
    zarvela::ApplicationSetup::setUp(&app);
    zarvela::SpellingDictionaries::prepareEngine();

    const zarvela::AppPaths paths = zarvela::AppPaths::forThisProgram();
    // The About window stands as the splash while the main window gets ready behind it: the
    // engine starts and loads the new page meanwhile, and the window holds the splash in view
    // for its moment before it shows itself.
    QWidget *splash = zarvela::AboutWindow::openSplash(paths);
    zarvela::ButtonFrames::load();
    zarvela::AttributeTables::fillAttributeTables();

    const zarvela::CommandLine line(QCoreApplication::arguments());
    line.tellNotOpened();
    zarvela::MainWindow window(paths);
    window.load(line.page(), splash);
    window.offerRecovery();
    if (qEnvironmentVariableIsSet("ZARVELA_REPORT_READY"))
        reportWhenEditable(&window);
    return app.exec();
}
