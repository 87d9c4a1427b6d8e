#include "mainwindow/mainwindow.h"

#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"
#include "dialogs/table/tabledialogs.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/userprompts.h"

#include "menuchoice.h"
#include "windowfixture.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>

using namespace zarvela;
using namespace zarvela::test;

namespace {

class TestPrompts : public QuietPrompts
{
public:
    // The first save of an opened page asks where: over the page itself.
    QString chooseSaveFile(QWidget *, const QString &) override { return savePath; }
    bool askToOverwriteNewer(QWidget *, const QString &) override { return true; }
    QString savePath;
};

const char *const TablePage = "<html><head><title>Tabla</title></head><body><p id=\"p\">Antes</p>"
                              "<table id=\"t\" border=\"1\"><tbody>"
                              "<tr><td id=\"a\">a</td><td id=\"b\">b</td><td id=\"c\">c</td></tr>"
                              "<tr><td id=\"d\">d</td><td id=\"e\">e</td><td id=\"f\">f</td></tr>"
                              "<tr><td id=\"g\">g</td><td id=\"h\">h</td><td id=\"i\">i</td></tr>"
                              "</tbody></table></body></html>";

} // namespace

/// The table entries of the page's context menu, used as a user would: each edit one step
/// of Undo, and what they made saved with the page.
class TestTableCommands : public QObject, WindowFixture<TestPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void tableGrownShrunkMergedAndStyled();
    void entriesOnlyInTables();
    void lettersInANumberKeepTheDialogOpen();

private:
    Element byId(const char *id) const
    {
        return doc()->getElementById(QString::fromLatin1(id)).value();
    }
    QPoint centreOf(const char *id) const;
    /// Opens the context menu on `id`; gives the menu's entries and chooses `entry` (none
    /// when empty).
    QStringList chooseFromContextMenu(const char *id, const QString &entry);
    int count(const char *tag) const { return int(doc()->tags(QString::fromLatin1(tag))->size()); }
    void undo() { m_window->commands()->action(QStringLiteral("undo"))->trigger(); }
    void redo() { m_window->commands()->action(QStringLiteral("redo"))->trigger(); }
    QString savedPage();

    QString m_path;
};

void TestTableCommands::init()
{
    freshFolder();
    m_path = writePage(QStringLiteral("tabla.html"), TablePage);
    m_prompts->savePath = m_path;
    openWindow(m_path);
    QTRY_VERIFY_WITH_TIMEOUT(doc()->getElementById(QStringLiteral("t")), 20000);
    PageFixture::settle(300); // the page's channel connects
}

void TestTableCommands::cleanup()
{
    dropWindow();
}

QPoint TestTableCommands::centreOf(const char *id) const
{
    const Result<QRect> box = doc()->boundingRect(byId(id));
    return box ? box->center() : QPoint();
}

QStringList TestTableCommands::chooseFromContextMenu(const char *id, const QString &entry)
{
    // The test platform activates no window by itself once a menu or a dialog has gone; a
    // user's window is active when they click in it.
    m_window->activateWindow();
    [this] { QVERIFY(QTest::qWaitForWindowActive(m_window.get())); }();
    const MenuChoice choice(entry);
    QTest::mouseClick(inputWidget(m_window->view(0)), Qt::RightButton, {}, centreOf(id));
    [&choice] { QTRY_VERIFY_WITH_TIMEOUT(choice.shown, 10000); }();
    return choice.entries;
}

QString TestTableCommands::savedPage()
{
    if (!m_window->fileCommands()->save())
        return {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The walk of a user through a table's life: 3 × 3 grown to 4 × 4, a row and a column taken
// away, two cells merged and split again, the border and a cell's colour set; each step is
// one Undo, and the saved page holds the result and nothing of ours.
void TestTableCommands::tableGrownShrunkMergedAndStyled()
{
    QObject scope; // the dialogs' watches end with the case
    const auto step = [this](const char *id, const char *entry, int cells) {
        const int before = count("td");
        chooseFromContextMenu(id, QString::fromUtf8(entry));
        QTRY_COMPARE_WITH_TIMEOUT(count("td"), cells, 5000);
        undo();
        QTRY_COMPARE_WITH_TIMEOUT(count("td"), before, 5000);
        redo();
        QTRY_COMPARE_WITH_TIMEOUT(count("td"), cells, 5000);
        // The menu gives the window's focus back to the page as it closes, which a loaded
        // machine does later.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->focusWidget() != nullptr &&
                                     m_window->view(0)->isAncestorOf(m_window->focusWidget()),
                                 5000);
    };
    step("e", "Insertar fila debajo", 12);
    QCOMPARE(count("tr"), 4);
    step("e", "Insertar columna a la derecha", 16);
    step("a", "Eliminar fila", 12);
    step("e", "Eliminar columna", 9);
    QCOMPARE(count("tr"), 3);

    // Two cells selected: from the start of "d" on into the next one.
    QVERIFY(doc()->placeCaret(byId("d"), true));
    QTest::keyClick(inputWidget(m_window->view(0)), Qt::Key_Down, Qt::ShiftModifier);
    step("d", "Combinar celdas", 8);
    // The engine takes the selection on into the next cell, right or down: either is merged.
    const int spans = doc()->member(byId("d"), QStringLiteral("rowSpan"))->toInt() *
                      doc()->member(byId("d"), QStringLiteral("colSpan"))->toInt();
    QCOMPARE(spans, 2);
    step("d", "Dividir celda", 9);

    // The table's border through its dialog.
    QString dialogError;
    whenModal(&scope, [&dialogError](QWidget *dialog) {
        auto *table = qobject_cast<TablePropertiesDialog *>(dialog);
        if (!table) {
            dialogError = dialog->objectName();
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        table->borderField()->setText(QStringLiteral("3"));
        table->confirm();
    });
    chooseFromContextMenu("f", QStringLiteral("Propiedades de la tabla…"));
    QTRY_COMPARE_WITH_TIMEOUT(doc()->memberText(byId("t"), QStringLiteral("border")).value(),
                              QStringLiteral("3"), 5000);
    QCOMPARE(dialogError, QString());
    undo();
    QTRY_COMPARE_WITH_TIMEOUT(doc()->memberText(byId("t"), QStringLiteral("border")).value(),
                              QStringLiteral("1"), 5000);
    redo();

    // A cell's colour through the shared colour dialog.
    m_window->commonDialog()->setColorChooser(
        [](QWidget *, const CommonDialog &) { return QColor(0xff, 0x80, 0x00); });
    whenModal(&scope, [](QWidget *dialog) {
        auto *cell = qobject_cast<CellPropertiesDialog *>(dialog);
        if (!cell) {
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        cell->chooseColor();
        cell->confirm();
    });
    chooseFromContextMenu("f", QStringLiteral("Propiedades de la celda…"));
    QTRY_COMPARE_WITH_TIMEOUT(doc()->memberText(byId("f"), QStringLiteral("bgcolor")).value(),
                              QStringLiteral("#ff8000"), 5000);
    undo();
    QTRY_COMPARE_WITH_TIMEOUT(doc()->memberText(byId("f"), QStringLiteral("bgcolor")).value(),
                              QString(), 5000);
    redo();
    QTRY_COMPARE_WITH_TIMEOUT(doc()->memberText(byId("f"), QStringLiteral("bgcolor")).value(),
                              QStringLiteral("#ff8000"), 5000);

    const QString saved = savedPage();
    QVERIFY2(saved.contains(QStringLiteral("<table id=\"t\" border=\"3\">")), qPrintable(saved));
    QVERIFY2(saved.contains(QStringLiteral("<td id=\"f\" bgcolor=\"#ff8000\">f</td>")),
             qPrintable(saved));
    QCOMPARE(saved.count(QStringLiteral("<tr>")), 3);
    QCOMPARE(saved.count(QStringLiteral("<td")), 9);
    QVERIFY2(!saved.contains(QStringLiteral("rowspan")), qPrintable(saved));
    QVERIFY2(!saved.contains(QStringLiteral("data-zv")) &&
                 !saved.contains(QStringLiteral("<img")) &&
                 !saved.contains(QStringLiteral("outline")),
             qPrintable(saved));
    QVERIFY(m_prompts->messages.isEmpty());
}

// Outside a table the menu is "Edicion" as ever; in a cell the table's entries follow it,
// those that cannot apply there disabled.
void TestTableCommands::entriesOnlyInTables()
{
    const QStringList outside = chooseFromContextMenu("p", QString());
    QVERIFY(!outside.contains(QStringLiteral("Eliminar tabla")));
    QVERIFY(outside.contains(QStringLiteral("Propiedades")));
    const QStringList inside = chooseFromContextMenu("e", QString());
    QCOMPARE(inside.mid(0, outside.size()), outside);
    QVERIFY(inside.contains(QStringLiteral("Insertar fila encima")));
    QVERIFY(inside.contains(QStringLiteral("Combinar celdas (no)")));
    QVERIFY(inside.contains(QStringLiteral("Dividir celda (no)")));
    QVERIFY(inside.contains(QStringLiteral("Eliminar tabla")));
}

// Letters in a number are refused with a message, the dialog stays open and the page as it
// was; an untouched confirm writes nothing.
void TestTableCommands::lettersInANumberKeepTheDialogOpen()
{
    QObject scope;
    const Result<SerializedPage> before = doc()->serialize();
    QVERIFY(before);
    bool stayedOpen = false;
    whenModal(&scope, [&stayedOpen](QWidget *dialog) {
        auto *table = qobject_cast<TablePropertiesDialog *>(dialog);
        if (!table) {
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        table->widthField()->setText(QStringLiteral("12a"));
        stayedOpen = !table->confirm() && table->isVisible();
        table->widthField()->setText(QStringLiteral("0"));
        stayedOpen = stayedOpen && !table->confirm();
        table->widthField()->setText(QString());
        table->confirm(); // as loaded: nothing to write
    });
    chooseFromContextMenu("e", QStringLiteral("Propiedades de la tabla…"));
    QTRY_VERIFY_WITH_TIMEOUT(stayedOpen, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->propertyDialogs()->openDialog(PropertyKind::Table), 5000);
    const Result<SerializedPage> after = doc()->serialize();
    QCOMPARE(after->html, before->html);
    QVERIFY(!doc()->isModified().value());
}

ZARVELA_ENGINE_TEST_MAIN(TestTableCommands)
#include "tst_tablecommands.moc"
