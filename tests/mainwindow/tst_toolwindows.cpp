#include "mainwindow/mainwindow.h"

#include "controls/buttonframes.h"
#include "controls/textfield.h"
#include "dialogs/find/replacedialog.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "imagemap/imagemapwindow.h"
#include "mainwindow/commandregistry.h"
#include "windowfixture.h"

#include <QAction>

using namespace zarvela;
using namespace zarvela::test;

/// The windows that stay open beside the page: "Remplazar" from the toolbar and its key,
/// "Mapeado de imagenes" from the Archivo menu; one of each, owned by the main window.
class TestToolWindows : public QObject, WindowFixture<QuietPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void replaceWindowIsOneAndWorksOnThePage();
    void imageMapFromTheMenu();
    void toolbarUndoClickedBesideTheImageMap();

private:
};

void TestToolWindows::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    openPage(QStringLiteral("pagina.html"),
             "<html><body><p>rojo verde rojo</p><img src=\"a.png\"></body></html>");
    PageFixture::settle(300);
}

void TestToolWindows::replaceWindowIsOneAndWorksOnThePage()
{
    m_window->runToolbarCommand(36);
    auto *dialog = m_window->findChild<ReplaceDialog *>(QStringLiteral("Form11"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // A modal window would block the page while it is open.
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), m_window.get());
    // The second request comes through the action instead of the toolbar number. A second dialog
    // would also be a child of the main window, so the count would show it.
    m_window->commands()->action(QStringLiteral("toolbar_36"))->trigger();
    QCOMPARE(m_window->findChildren<ReplaceDialog *>().size(), 1);

    const QString before = doc()->outerHtml().value();
    dialog->findChild<TextField *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("rojo"));
    dialog->findChild<TextField *>(QStringLiteral("Text1_1"))->setText(QStringLiteral("azul"));
    QCOMPARE(dialog->replaceAll(), 2);
    QVERIFY(doc()->outerHtml().value().contains(QLatin1String("azul verde azul")));
    // A single undo must take back both replacements together. It also returns the shared page to
    // its first state for the test that follows.
    m_window->runToolbarCommand(4); // Deshacer
    QCOMPARE(doc()->outerHtml().value(), before);
    dialog->close();
}

void TestToolWindows::imageMapFromTheMenu()
{
    m_window->commands()->action(QStringLiteral("SubMnuArchivo_6"))->trigger();
    auto *window = m_window->findChild<ImageMapWindow *>(QStringLiteral("Form13"));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->lines().size(), 1);
    // The page names the picture as "a.png" without a folder, so the slash in front shows that the
    // line holds a resolved address.
    QVERIFY(window->lines().first().endsWith(QLatin1String("/a.png")));
    m_window->commands()->action(QStringLiteral("SubMnuArchivo_6"))->trigger();
    QCOMPARE(m_window->findChildren<ImageMapWindow *>().size(), 1);
    window->close();
}

// The toolbar's Deshacer, clicked with the mouse while the mapping window was open, did
// nothing. The click goes through the window as a user's does: the pointer moved there,
// pressed and released over the button; where the platform keeps no cursor of its own (this
// one, or a desktop that does not tell) the button still knows it was released over itself.
void TestToolWindows::toolbarUndoClickedBesideTheImageMap()
{
    m_window->commands()->action(QStringLiteral("SubMnuArchivo_6"))->trigger();
    auto *map = m_window->findChild<ImageMapWindow *>(QStringLiteral("Form13"));
    QVERIFY(map && map->isVisible());
    const QString before = doc()->outerHtml().value();
    QVERIFY(doc()->execCommand(QStringLiteral("SelectAll")));
    QVERIFY(doc()->execCommand(QStringLiteral("Bold")));
    QVERIFY(doc()->outerHtml().value() != before);

    auto *undo = m_window->findChild<QWidget *>(QStringLiteral("BTToolBar1_4"));
    QVERIFY(undo);
    QWindow *window = m_window->windowHandle();
    const QPoint at = undo->mapTo(m_window.get(), undo->rect().center());
    QTest::mouseMove(window, at);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QTRY_COMPARE(doc()->outerHtml().value(), before);
    QVERIFY(map->isVisible());
    map->close();
}

ZARVELA_ENGINE_TEST_MAIN(TestToolWindows)
#include "tst_toolwindows.moc"
