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
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), m_window.get());
    m_window->commands()->action(QStringLiteral("toolbar_36"))->trigger();
    QCOMPARE(m_window->findChildren<ReplaceDialog *>().size(), 1);

    const QString before = doc()->outerHtml().value();
    dialog->findChild<TextField *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("rojo"));
    dialog->findChild<TextField *>(QStringLiteral("Text1_1"))->setText(QStringLiteral("azul"));
    QCOMPARE(dialog->replaceAll(), 2);
    QVERIFY(doc()->outerHtml().value().contains(QLatin1String("azul verde azul")));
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
    QVERIFY(window->lines().first().endsWith(QLatin1String("/a.png")));
    m_window->commands()->action(QStringLiteral("SubMnuArchivo_6"))->trigger();
    QCOMPARE(m_window->findChildren<ImageMapWindow *>().size(), 1);
    window->close();
}

ZARVELA_ENGINE_TEST_MAIN(TestToolWindows)
#include "tst_toolwindows.moc"
