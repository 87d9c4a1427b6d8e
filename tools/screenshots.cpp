// Takes the screenshots of the AppStream description (resources/desktop/) from the program
// itself: the main window with a sample page in the design view, and the page's properties
// over it. The PNGs are committed; run this only to take them again:
//
//     make -C build zarvela_screenshots
//     QT_QPA_PLATFORM=offscreen build/startup/zarvela_screenshots resources/desktop/screenshots

#include "app/apppaths.h"
#include "app/attributetables.h"
#include "controls/buttonframes.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "mainwindow/mainwindow.h"
#include "startup/applicationsetup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

const char SamplePage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Club de montaña</title></head>
<body style="font-family: sans-serif">
<h1>Club de montaña Los Picos</h1>
<p>Salidas de <b>todos los sábados</b> a la sierra. Apúntese con el formulario de abajo y
le enviaremos el programa del mes.</p>
<table border="1" cellpadding="4">
<tr><th>Fecha</th><th>Ruta</th><th>Dificultad</th></tr>
<tr><td>4 de marzo</td><td>Laguna Grande</td><td>Fácil</td></tr>
<tr><td>11 de marzo</td><td>Cabeza de Hierro</td><td>Media</td></tr>
</table>
<form><p>Nombre: <input type="text" name="nombre" size="24">
<input type="checkbox" name="aviso" checked> Avisarme por correo
<input type="submit" value="Apuntarme"></p></form>
</body></html>
)";

// Runs events until `ready` holds or `ms` have passed; then lets painting settle.
bool waitFor(const std::function<bool()> &ready, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return true;
}

bool save(QWidget *widget, const QString &path)
{
    if (!widget->grab().save(path)) {
        qWarning("No se pudo guardar %s", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarvela"));
    zarvela::ApplicationSetup::setUp(&app);
    zarvela::ButtonFrames::load();
    zarvela::AttributeTables::fillAttributeTables();
    const QString out = QCoreApplication::arguments().value(1, QStringLiteral("."));
    QDir().mkpath(out);

    // A folder of its own for the program's pages, settings and data.
    QTemporaryDir folder;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(folder.filePath(QString::fromLatin1(variable))));
    const QString page = folder.filePath(QStringLiteral("club.html"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) || file.write(SamplePage) < 0)
        return 1;
    file.close();

    zarvela::MainWindow window{zarvela::AppPaths(folder.path())};
    window.load(page);
    zarvela::BrowserView *design = window.view(0);
    const bool editable = waitFor([&] {
        zarvela::Document *document = design->document();
        return window.isVisible() && design->readyState() == zarvela::BrowserView::Complete &&
               document && document->designMode() == QLatin1String("On");
    });
    if (!editable || !save(&window, QDir(out).filePath(QStringLiteral("ventana-principal.png"))))
        return 1;

    // The page's properties open modal, after a read of the page that runs events of its
    // own: a timer looks for them, lets them paint for a moment, takes and closes them.
    bool dialogSaved = false;
    int seen = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &window, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || ++seen < 8)
            return;
        look.stop();
        dialogSaved = save(dialog, QDir(out).filePath(QStringLiteral("propiedades-pagina.png")));
        dialog->close();
    });
    look.start(100);
    window.runToolbarCommand(33);
    window.close();
    return dialogSaved ? 0 : 1;
}
