/*
 * Checks what the user is told when a page or the read-me cannot be opened, at two depths. The two
 * table-driven tests replace the opener with one whose answer is a column of the table, and check
 * the file asked for or the number of calls along with the message. The last test keeps the real
 * prompts and the About window's own opener, and puts a failing `xdg-open` first on the PATH, so
 * that the failure comes only after a successful start.
 */
#include "about/aboutwindow.h"
#include "controls/buttonframes.h"
#include "controls/flatbutton.h"
#include "engine/enginetest.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/userprompts.h"
#include "mainwindow/windowfixture.h"

#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

using namespace zarvela;

namespace {

/// The desktop as the test wants it: able to open files or not.
class DesktopPrompts : public UserPrompts
{
public:
    void inform(QWidget *, const QString &text) override { messages << text; }
    SaveAnswer askToSave(QWidget *, const QString &) override { return Discard; }
    // Starts nothing: the address is kept for the test to compare, and the returned flag is all
    // the caller learns of the desktop.
    bool openInBrowser(const QUrl &url) override
    {
        opened << url;
        return desktopOpens;
    }

    bool desktopOpens = true;
    QStringList messages;
    QList<QUrl> opened;
};

} // namespace

/// What the user is told when the desktop cannot show a file: the preview in the desktop's
/// browser (toolbar 39) and the About window's read-me.
class TestDesktopOpeners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void externalPreviewTellsAFailure_data();
    void externalPreviewTellsAFailure();
    void readMeTellsAFailure_data();
    void readMeTellsAFailure();
    void openerThatStartsAndFails();
};

void TestDesktopOpeners::externalPreviewTellsAFailure_data()
{
    QTest::addColumn<bool>("desktopOpens");
    QTest::newRow("the desktop opens it") << true;
    QTest::newRow("nothing to open it with") << false;
}

void TestDesktopOpeners::externalPreviewTellsAFailure()
{
    QFETCH(bool, desktopOpens);
    QTemporaryDir folder;
    // Declared before the window, which is given its address, so that it is destroyed after it.
    DesktopPrompts prompts;
    prompts.desktopOpens = desktopOpens;
    MainWindow window(AppPaths(folder.path()), &prompts);
    window.load();
    test::waitUntilReady(&window);

    window.runToolbarCommand(39);
    const QString temporal = folder.filePath(QStringLiteral("Temporal.html"));
    // Comparing the whole list also proves that the page was asked for once and not again after a
    // refusal.
    QCOMPARE(prompts.opened, QList<QUrl>{QUrl::fromLocalFile(temporal)});
    if (desktopOpens) {
        QCOMPARE(prompts.messages, QStringList());
    } else {
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages.first().startsWith(
                     QStringLiteral("No se pudo mostrar la página en el navegador")),
                 qPrintable(prompts.messages.first()));
        QVERIFY(prompts.messages.first().contains(QDir::toNativeSeparators(temporal)));
    }
    window.close();
}

void TestDesktopOpeners::readMeTellsAFailure_data()
{
    QTest::addColumn<bool>("readMeThere");
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<bool>("askedToOpen");
    QTest::addColumn<QString>("message"); // its beginning; empty for none
    QTest::newRow("opened") << true << true << true << QString();
    QTest::newRow("nothing to open it with")
        << true << false << true << QStringLiteral("No se pudo abrir «");
    // The desktop's opener would start and fail where nobody sees it.
    QTest::newRow("read-me missing")
        << false << true << false << QStringLiteral("No se encuentra el archivo «");
}

void TestDesktopOpeners::readMeTellsAFailure()
{
    QFETCH(bool, readMeThere);
    QFETCH(bool, desktopOpens);
    QFETCH(bool, askedToOpen);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString readMe = folder.filePath(QStringLiteral("Leame.HTML"));
    if (readMeThere) {
        QFile file(readMe);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<p>Leame</p>");
    }
    QPointer<AboutWindow> about = AboutWindow::showSingle(nullptr, AppPaths(folder.path()));
    QVERIFY(QTest::qWaitForWindowExposed(about));
    int asked = 0;
    // Set before the click, so no real program is started. The lambda counts in a local variable
    // and so must not be called after this function returns.
    about->setDocumentOpener([&asked, desktopOpens](const QUrl &) {
        ++asked;
        return desktopOpens;
    });

    QTest::mouseClick(about->findChild<FlatButton *>(QStringLiteral("dcButton1_1")),
                      Qt::LeftButton);
    // In the row without a read-me the opener would answer true, so a count of 0 together with a
    // message shows that the missing file was noticed before anything was asked to open it.
    QCOMPARE(asked, askedToOpen ? 1 : 0);
    auto *box = about->findChild<QMessageBox *>(QStringLiteral("aboutMessage"));
    if (message.isEmpty()) {
        QVERIFY(!box);
    } else {
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QVERIFY2(box->text().startsWith(message), qPrintable(box->text()));
        QVERIFY(box->text().contains(QDir::toNativeSeparators(readMe)));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QStringLiteral("&Aceptar"));
        box->buttons().first()->click();
        // The About window stays for the user to go on with.
        QVERIFY(about->isVisible());
    }
    about->close();
    // Carries out deletions already posted with `deleteLater` now, so that they do not wait for an
    // event loop and run into the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

/// A desktop opener on the PATH that starts and finds nothing to open files with.
struct FailingOpener
{
    // The old PATH is saved before the body changes it. The script's folder goes in front, so a
    // search for `xdg-open` meets this one before an installed one.
    FailingOpener()
        : path(qgetenv("PATH"))
    {
        QFile script(folder.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly))
            script.write("#!/bin/sh\nexit 3\n");
        script.close();
        // A newly written file is not executable, and a search of the PATH passes over what cannot
        // be run.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    }
    // The variable belongs to the whole process; restoring it here also covers a test that a
    // failed check ends early.
    ~FailingOpener() { qputenv("PATH", path); }

    QTemporaryDir folder;
    QByteArray path;
};

// `openInBrowser` takes no parent widget, so there is no window to search under and all the
// application's widgets are gone through. Null means that no such box is visible yet, which lets
// the caller try again.
QMessageBox *shownMessage(const QString &beginning)
{
    const QWidgetList windows = QApplication::allWidgets();
    for (QWidget *widget : windows) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->text().startsWith(beginning))
            return box;
    }
    return nullptr;
}

} // namespace

// The desktop's opener starts whether or not anything can open the file and tells only by
// how it ends: the user hears of it then, from the preview and from the About window alike.
void TestDesktopOpeners::openerThatStartsAndFails()
{
    FailingOpener opener;
    QTemporaryDir folder;
    // The page is never created: the script fails whatever it is given.
    const QUrl page = QUrl::fromLocalFile(folder.filePath(QStringLiteral("Temporal.html")));
    UserPrompts prompts;
    // True here means only that the opener started; its failure arrives later, as the message
    // awaited below.
    QVERIFY(prompts.openInBrowser(page));
    QMessageBox *box = nullptr;
    // The assignment is repeated on each try, with events handled in between, so `box` holds the
    // message once the check passes.
    QTRY_VERIFY((box = shownMessage(QStringLiteral("No se pudo mostrar la página"))));
    QCOMPARE(box->text(), UserPrompts::notOpenedInBrowser(page));
    box->buttons().first()->click();

    // The read-me has to exist, though empty: without it the click would end in the "No se
    // encuentra el archivo" message and never reach the opener.
    QFile readMe(folder.filePath(QStringLiteral("Leame.HTML")));
    QVERIFY(readMe.open(QIODevice::WriteOnly));
    readMe.close();
    QPointer<AboutWindow> about = AboutWindow::showSingle(nullptr, AppPaths(folder.path()));
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QTest::mouseClick(about->findChild<FlatButton *>(QStringLiteral("dcButton1_1")),
                      Qt::LeftButton);
    QTRY_VERIFY(about->findChild<QMessageBox *>(QStringLiteral("aboutMessage")));
    QVERIFY(about->findChild<QMessageBox *>(QStringLiteral("aboutMessage"))
                ->text()
                .startsWith(QStringLiteral("No se pudo abrir «")));
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ZARVELA_ENGINE_TEST_MAIN(TestDesktopOpeners)
#include "tst_desktopopeners.moc"
