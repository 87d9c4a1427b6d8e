#include "app/attributetables.h"
#include "engine/browserview.h"
#include "engine/document.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QStandardPaths>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The engine's sandbox cannot start for the superuser; for everyone else it stays on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarvela"));
    zarvela::AttributeTables::fillAttributeTables();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zarvela"));
    auto *view = new zarvela::BrowserView(0, &window);
    view->setPageScriptsAllowed(false);
    window.setCentralWidget(view);
    window.resize(994, 613);

    QString path = QCoreApplication::arguments().value(1);
    if (path.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
        path = QDir(folder).filePath(QStringLiteral("Pagina_Nueva_1.html"));
        if (!QFile::exists(path)) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
        }
    }
    QObject::connect(view, &zarvela::BrowserView::documentComplete, view, [view] {
        view->document()->setDesignMode(QStringLiteral("On"));
        view->setFocus();
    });
    view->navigate(path);
    window.show();
    return app.exec();
}
