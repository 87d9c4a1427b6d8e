// A run of the editor to be killed: opens the page given, types into it, waits for the
// recovery copy and says so on its output, then waits to be ended. With "source", the text
// is typed in the source view before the word "Original", and the view is left in front.
//   recoveryhelper <program folder> <page> <text> [source]

#include "controls/buttonframes.h"
#include "controls/sourceeditor.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/engineprocess.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/recoveryfiles.h"
#include "mainwindow/userprompts.h"

#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {

class SilentPrompts : public zarvela::UserPrompts
{
public:
    void inform(QWidget *, const QString &text) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    zarvela::prepareEngineProcess();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zarvela"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarvela"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4 || !zarvela::ButtonFrames::load())
        return 2;
    SilentPrompts prompts;
    zarvela::MainWindow window(zarvela::AppPaths(args[1]), &prompts);
    window.recoveryFiles()->setIntervals(100, 60000);
    window.load(args[2]);
    zarvela::BrowserView *design = window.view(0);
    QObject::connect(window.recoveryFiles(), &zarvela::RecoveryFiles::copyWritten, &app, [&window] {
        std::printf("written %s\n", qPrintable(window.recoveryFiles()->copyPath()));
        std::fflush(stdout);
    });
    const auto typeWhenReady = [&] {
        zarvela::Document *document = design->document();
        if (!document || design->readyState() != zarvela::BrowserView::Complete ||
            document->designMode() != QLatin1String("On"))
            return false;
        if (args.value(4) == QLatin1String("source")) {
            window.selectView(1);
            zarvela::SourceEditor *source = window.sourceEditor();
            QTextCursor cursor = source->document()->find(QStringLiteral("Original"));
            cursor.setPosition(cursor.selectionStart());
            source->setTextCursor(cursor);
            source->setFocus();
            QTest::keyClicks(source, args[3]);
            return true;
        }
        document->placeCaret(document->body().value());
        QWidget *input = design->focusProxy() ? design->focusProxy() : design;
        QTest::keyClicks(input, args[3]);
        return true;
    };
    if (!QTest::qWaitFor(typeWhenReady, 30000))
        return 3;
    return app.exec();
}
