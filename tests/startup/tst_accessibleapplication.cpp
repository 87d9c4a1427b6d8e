/*
 * Checks the tree of accessible interfaces a screen reader gets from the application, whose root
 * is the program's own AccessibleApplication in place of Qt's. That root is put in once, before
 * the first case; each case then starts with a main window showing a loaded page and ends with the
 * window closed and the root checked again. The cases compare the root's children with the windows
 * on screen: shown windows are listed, while closed ones, popups and the engine's "Offscreen"
 * windows are not. checkConsistent() holds the rules true at any moment and is called after each
 * change of windows.
 */
#include "app/accessibleapplication.h"

#include "app/apppaths.h"
#include "controls/buttonframes.h"
#include "engine/browserview.h"
#include "engine/enginetest.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/quietprompts.h"
#include "mainwindow/windowfixture.h"
#include "startup/applicationsetup.h"

#include <QAccessible>
#include <QDialog>
#include <QMenu>
#include <QWindow>
#include <algorithm>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Asks Qt anew on each call, because the interface behind qApp changes when the program's root
// takes over.
QAccessibleInterface *applicationRoot()
{
    return QAccessible::queryAccessibleInterface(qApp);
}

QList<QAccessibleInterface *> childrenOf(const QAccessibleInterface *parent)
{
    QList<QAccessibleInterface *> children;
    for (int i = 0; i < parent->childCount(); ++i)
        children.append(parent->child(i));
    return children;
}

// A child of the root may stand for a widget or for a bare QWindow. Gives null when it is neither,
// or when the widget has no native window yet.
QWindow *windowOf(const QAccessibleInterface *root)
{
    if (auto *widget = qobject_cast<QWidget *>(root->object()))
        return widget->windowHandle();
    return qobject_cast<QWindow *>(root->object());
}

// Compares the objects behind the interfaces, so it also works for a window that has no interface
// in the list.
bool listed(QObject *object)
{
    const QList<QAccessibleInterface *> children = childrenOf(applicationRoot());
    return std::any_of(children.begin(), children.end(),
                       [object](QAccessibleInterface *child) { return child->object() == object; });
}

// What a reader is handed must hang together: every child is there, on screen, found again
// under its own index, and leads back up to the root.
void checkConsistent()
{
    // A failed check returns from this helper only: the test is marked as failed, but its caller
    // goes on.
    QAccessibleInterface *root = applicationRoot();
    const int count = root->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = root->child(i);
        QVERIFY(child);
        QVERIFY(child->isValid());
        QCOMPARE(root->indexOfChild(child), i);
        QCOMPARE(child->parent(), root);
        QWindow *window = windowOf(child);
        QVERIFY(window);
        QVERIFY2(window->isVisible(), qPrintable(window->title()));
        QVERIFY(window->title() != QLatin1String("Offscreen"));
    }
    // Indexes just outside the range must give null and an unknown child -1, since a reader may
    // ask with an index from before a window closed.
    QVERIFY(!root->child(-1));
    QVERIFY(!root->child(count));
    QCOMPARE(root->indexOfChild(nullptr), -1);
}

// Searches depth first and gives the first match, the starting interface included. A null child
// ends its branch, and the depth limit stops the search in a tree that is very deep or leads back
// into itself.
QAccessibleInterface *findRole(QAccessibleInterface *from, QAccessible::Role role, int depth = 0)
{
    if (!from || depth > 40)
        return nullptr;
    if (from->role() == role)
        return from;
    for (int i = 0; i < from->childCount(); ++i) {
        if (QAccessibleInterface *found = findRole(from->child(i), role, depth + 1))
            return found;
    }
    return nullptr;
}

} // namespace

// QObject has to stay the first base, as moc requires. The fixture brings m_window, its prompts
// and its folder.
class TestAccessibleApplication : public QObject, WindowFixture<QuietPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneInterfaceForTheApplication();
    void listsTheWindowsOnScreenOnly();
    void windowsComeAndGo_data();
    void windowsComeAndGo();
    void webContentStillReachable();

private:
    // Hides the fixture's makeWindow() in this class. The fixture's openWindow() still calls its
    // own, as neither is virtual.
    std::unique_ptr<QWidget> makeWindow(const QString &kind) const;
};

void TestAccessibleApplication::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // Qt makes its own root the first time anything asks, as a platform bridge may before
    // the program sets up; the program's root still takes over.
    QAccessibleInterface *qtRoot = applicationRoot();
    QVERIFY(qtRoot);
    QVERIFY(!dynamic_cast<AccessibleApplication *>(qtRoot));
    ApplicationSetup::setUp(qApp);
    QVERIFY(dynamic_cast<AccessibleApplication *>(applicationRoot()));
}

void TestAccessibleApplication::init()
{
    openWindow();
    // The root lists only windows on screen, so a case must not start before the main window is
    // there.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAccessibleApplication::cleanup()
{
    // The window is null when opening it failed. Prompts and folder are kept, unlike in the
    // fixture's closeWindow(), so the next case's window is made with the same ones.
    if (m_window)
        m_window->close();
    m_window.reset();
    checkConsistent();
}

void TestAccessibleApplication::oneInterfaceForTheApplication()
{
    QAccessibleInterface *root = applicationRoot();
    QCOMPARE(root->role(), QAccessible::Application);
    QCOMPARE(root->object(), qApp);
    QVERIFY(!root->parent());
    const QAccessible::Id id = QAccessible::uniqueId(root);
    // Installing a second time must succeed and change nothing: a reader may still hold the root's
    // id, which has to lead to the same interface.
    QVERIFY(AccessibleApplication::install());
    QCOMPARE(applicationRoot(), root);
    QCOMPARE(QAccessible::uniqueId(root), id);
    QCOMPARE(QAccessible::accessibleInterface(id), root);
}

// Each browser view keeps a hidden "Offscreen" window of the engine's as a top-level window;
// a reader listed them all beside the main window.
void TestAccessibleApplication::listsTheWindowsOnScreenOnly()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto offscreen = std::count_if(windows.begin(), windows.end(), [](QWindow *window) {
        return window->title() == QLatin1String("Offscreen");
    });
    // Without such a window the loop below would compare nothing and pass.
    QVERIFY2(offscreen > 0, "the fixture should have the engine's hidden windows");

    QVERIFY(listed(m_window.get()));
    checkConsistent();
    QAccessibleInterface *root = applicationRoot();
    QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(m_window.get());
    QCOMPARE(ours->parent(), root);
    // Index and child must undo each other: the index found for the main window leads back to the
    // same interface.
    QCOMPARE(root->child(root->indexOfChild(ours)), ours);
    for (QWindow *window : windows) {
        if (window->title() == QLatin1String("Offscreen"))
            QCOMPARE(root->indexOfChild(window->accessibleRoot()), -1);
    }

    // Activation is up to the window system and comes later, so the focus can be asked for only
    // after the wait. The root names the window itself as its focus child, not the control inside
    // it.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(root->focusChild());
    QCOMPARE(root->focusChild()->object(), m_window.get());
}

void TestAccessibleApplication::windowsComeAndGo_data()
{
    // readerSees tells whether the root must list the window while it is shown.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readerSees");
    QTest::newRow("window") << QStringLiteral("window") << true;
    QTest::newRow("dialog") << QStringLiteral("dialog") << true;
    // Brings a hidden window of the engine's of its own.
    QTest::newRow("browser view") << QStringLiteral("browser view") << true;
    // Stands above its window; Qt's own root leaves popups out too.
    QTest::newRow("popup menu") << QStringLiteral("menu") << false;
}

// The caller owns the window. Dialog and menu also have the main window as parent, so the caller
// must delete them before the main window goes; a local in the test does, as cleanup() runs later.
std::unique_ptr<QWidget> TestAccessibleApplication::makeWindow(const QString &kind) const
{
    std::unique_ptr<QWidget> window;
    if (kind == QLatin1String("dialog")) {
        window = std::make_unique<QDialog>(m_window.get());
    } else if (kind == QLatin1String("browser view")) {
        window = std::make_unique<BrowserView>(7);
    } else if (kind == QLatin1String("menu")) {
        auto menu = std::make_unique<QMenu>(m_window.get());
        menu->addAction(QStringLiteral("Cortar"));
        window = std::move(menu);
    } else {
        // Any other kind, "window" among them, becomes a plain widget without a parent.
        window = std::make_unique<QWidget>();
    }
    window->setWindowTitle(QStringLiteral("Ventana de prueba"));
    window->resize(300, 200);
    return window;
}

// A window shown later is listed, one closed is not, one deleted leaves nothing behind.
void TestAccessibleApplication::windowsComeAndGo()
{
    QFETCH(QString, kind);
    QFETCH(bool, readerSees);
    std::unique_ptr<QWidget> window = makeWindow(kind);
    // Counted while the new window exists but was never shown, so the main window is in the number
    // and the new one must not be.
    const int before = applicationRoot()->childCount();
    QVERIFY(!listed(window.get()));

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(listed(window.get()), readerSees);
    // Exactly one child more, or none for the menu. The browser view brings a second, hidden
    // window, which must not raise the count to two.
    QCOMPARE(applicationRoot()->childCount(), before + int(readerSees));
    checkConsistent();

    // Closing only hides the window here; the object lives on and can be shown again below.
    window->close();
    QVERIFY(!listed(window.get()));
    QCOMPARE(applicationRoot()->childCount(), before);
    checkConsistent();

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(listed(window.get()), readerSees);
    // This time the window is deleted while still on screen, without a close() first, and the root
    // must drop it all the same.
    window.reset();
    QCOMPARE(applicationRoot()->childCount(), before);
    checkConsistent();
}

// The engine's interface for the page hangs under the browser view inside the main window;
// the root of our own changes nothing below the windows.
void TestAccessibleApplication::webContentStillReachable()
{
    // init() has waited for the page to load, so its document can be expected in the tree already.
    QAccessibleInterface *content =
        findRole(QAccessible::queryAccessibleInterface(m_window.get()), QAccessible::WebDocument);
    QVERIFY2(content, "the main window's children no longer reach the page");
}

ZARVELA_ENGINE_TEST_MAIN(TestAccessibleApplication)
#include "tst_accessibleapplication.moc"
