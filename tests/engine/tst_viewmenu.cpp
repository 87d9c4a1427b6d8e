#include "engine/enginetest.h"

#include <QAction>
#include <QMenu>

using namespace zarvela;
using namespace zarvela::test;

/// The menu a right-click opens on a view: none of the engine's (English, and its Reload
/// shows the file on disk over the edits shown), ours in the preview, none in design mode,
/// where the page's own context event opens the program's menu.
class TestViewMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightClick_data();
    void rightClick();
    void copyFollowsTheSelection();

private:
    static QMenu *openMenu(PageFixture &page);
};

QMenu *TestViewMenu::openMenu(PageFixture &page)
{
    QTest::mouseClick(inputWidget(page.view.get()), Qt::RightButton, {}, QPoint(40, 20));
    QMenu *menu = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            menu = page.view->findChild<QMenu *>(QStringLiteral("viewMenu"));
            return menu && menu->isVisible();
        },
        5000);
    return shown ? menu : nullptr;
}

void TestViewMenu::rightClick_data()
{
    QTest::addColumn<bool>("design");
    QTest::newRow("preview") << false;
    QTest::newRow("design") << true;
}

void TestViewMenu::rightClick()
{
    QFETCH(bool, design);
    PageFixture page(QStringLiteral("<html><body><p>Hola mundo</p></body></html>"), design);
    QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
    if (design) {
        // The right-click has reached the page once the program's menu is asked for.
        QSignalSpy asked(page.doc(), &Document::contextMenu);
        QTest::mouseClick(inputWidget(page.view.get()), Qt::RightButton, {}, QPoint(40, 20));
        QVERIFY(asked.wait(5000));
        PageFixture::settle();
    }
    QMenu *menu =
        design ? page.view->findChild<QMenu *>(QStringLiteral("viewMenu")) : openMenu(page);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<QMenu *>(window) && window != menu)
            QVERIFY2(!window->isVisible(), "a menu of the engine's");
    }
    if (design) {
        QVERIFY(!menu);
        return;
    }
    QVERIFY(menu);
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions)
        texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Copiar"), QStringLiteral("Seleccionar &todo")}));
    menu->close();
}

void TestViewMenu::copyFollowsTheSelection()
{
    PageFixture page(QStringLiteral("<html><body><p>Hola mundo</p></body></html>"), false);
    QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
    QMenu *menu = openMenu(page);
    QVERIFY(menu);
    QVERIFY(!menu->actions().at(0)->isEnabled()); // nothing selected yet
    menu->actions().at(1)->trigger();
    menu->close();
    QTRY_VERIFY(page.view->hasSelection());
    QCOMPARE(page.view->selectedText().trimmed(), QStringLiteral("Hola mundo"));
    menu = openMenu(page);
    QVERIFY(menu);
    QVERIFY(menu->actions().at(0)->isEnabled());
    menu->close();
}

ZARVELA_ENGINE_TEST_MAIN(TestViewMenu)
#include "tst_viewmenu.moc"
