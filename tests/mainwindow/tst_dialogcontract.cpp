#include "mainwindow/mainwindow.h"

#include "app/attributetables.h"
#include "controls/buttonframes.h"
#include "dialogs/dialogprobe.h"
#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "mainwindow/commandregistry.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QMessageBox>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// One element of each kind a property dialog is registered for.
const char *const ContractPage =
    "<html><body><p id=\"p\">texto</p>"
    "<form><input id=\"submit\" type=\"submit\" name=\"enviar\" value=\"Ir\">"
    "<input id=\"check\" type=\"checkbox\" name=\"casilla\">"
    "<select id=\"select\" name=\"lista\"><option>uno</option></select>"
    "<input id=\"text\" type=\"text\" name=\"campo\">"
    "<input id=\"image\" type=\"image\" name=\"imagen\" src=\"\"></form>"
    "<iframe id=\"frame\" name=\"marco\"></iframe>"
    "<marquee id=\"marquee\">corre</marquee>"
    "<fieldset id=\"fieldset\"><legend>Grupo</legend>dentro</fieldset>"
    "<table id=\"table\" border=\"1\"><tbody><tr><td id=\"cell\">a</td><td>b</td></tr>"
    "</tbody></table></body></html>";

/// What a case sees of the dialog while it is open.
struct Seen
{
    QString name;
    QStringList unnamed;
    bool stayedOpen = false;
};

/// The controls of `dialog` a user reaches with Tab that tell a screen reader nothing.
QStringList unnamedControls(QWidget *dialog)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(dialog) || !(widget->focusPolicy() & Qt::TabFocus) ||
            widget->focusProxy())
            continue;
        QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(widget);
        if (!readOut || readOut->text(QAccessible::Name).trimmed().isEmpty()) {
            const QWidget *named = widget;
            if (named->objectName().isEmpty())
                named = widget->parentWidget();
            unnamed << named->objectName();
        }
    }
    return unnamed;
}

} // namespace

/// What every property dialog the window has registered keeps to, opened on its element as
/// the page's commands open it: it is named by its form, each control it offers has a name a
/// screen reader says, Escape leaves the page as it was, Enter confirms what was typed as one
/// step of Undo, and the focus is back in the page after either.
class TestDialogContract : public QObject, WindowFixture<QuietPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { dropWindow(); }

    void registeredDialogKeepsTheContract_data();
    void registeredDialogKeepsTheContract();
    void commandDialogKeepsTheContract_data();
    void commandDialogKeepsTheContract();

private:
    QString markup() const { return doc()->serialize().value().html; }
    QWidget *page() const { return inputWidget(design()); }
    /// Opens the dialog of `kind` for the element `id` and, once it shows, types `typed` into
    /// `field` and presses `key` there.
    Seen openTypeAndPress(int kind, const QString &objectKind, const QString &id,
                          const QString &field, const QString &typed, Qt::Key key);
    /// The same for the dialog the toolbar's command `command` opens.
    Seen runTypeAndPress(int command, const QString &field, const QString &typed, Qt::Key key);
    /// Watches for the next modal dialog, and types and presses the key in it.
    static void typeAndPressWhenShown(QObject *scope, Seen &seen, const QString &field,
                                      const QString &typed, Qt::Key key);
    /// The contract, with `open` opening the dialog and typing and pressing a key in it.
    void keepsTheContract(const std::function<Seen(Qt::Key)> &open, const QString &form,
                          const QString &confirmed);
};

void TestDialogContract::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // Start-up fills the tables the dialogs' lists stand for.
    AttributeTables::fillAttributeTables();
}

void TestDialogContract::init()
{
    freshFolder();
    makeWindow()->show();
    openPage(QStringLiteral("contrato.html"), ContractPage);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(doc()->placeCaret(doc()->getElementById(QStringLiteral("p")).value()));
    page()->setFocus();
    QTRY_COMPARE(m_window->focusWidget(), page());
}

Seen TestDialogContract::openTypeAndPress(int kind, const QString &objectKind, const QString &id,
                                          const QString &field, const QString &typed, Qt::Key key)
{
    Seen seen;
    QObject scope; // the watch ends with the dialog
    typeAndPressWhenShown(&scope, seen, field, typed, key);
    const Element element = doc()->getElementById(id).value();
    if (!m_window->propertyDialogs()->openFor(PropertyKind(kind), objectKind, element))
        seen.name = QStringLiteral("(no dialog opened)");
    return seen;
}

Seen TestDialogContract::runTypeAndPress(int command, const QString &field, const QString &typed,
                                         Qt::Key key)
{
    Seen seen;
    QObject scope;
    typeAndPressWhenShown(&scope, seen, field, typed, key);
    m_window->commands()->action(QStringLiteral("toolbar_%1").arg(command))->trigger();
    return seen;
}

void TestDialogContract::typeAndPressWhenShown(QObject *scope, Seen &seen, const QString &field,
                                               const QString &typed, Qt::Key key)
{
    whenModal(scope, [&seen, field, typed, key](QWidget *dialog) {
        const DialogProbe probe(dialog);
        seen.name = probe.name();
        seen.unnamed = unnamedControls(dialog);
        probe.type(field, typed);
        probe.press(key, field);
        // A dialog the key did not close would keep the case waiting for ever.
        if (dialog->isVisible()) {
            seen.stayedOpen = true;
            if (auto *told = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                told->reject();
            static_cast<QDialog *>(dialog)->reject();
        }
    });
}

void TestDialogContract::keepsTheContract(const std::function<Seen(Qt::Key)> &open,
                                          const QString &form, const QString &confirmed)
{
    const QString before = markup();
    QVERIFY(!before.contains(confirmed));

    const Seen cancelled = open(Qt::Key_Escape);
    QCOMPARE(cancelled.name, form);
    QVERIFY2(cancelled.unnamed.isEmpty(), qPrintable(cancelled.unnamed.join(u' ')));
    QVERIFY(!cancelled.stayedOpen);
    QCOMPARE(markup(), before);
    QTRY_COMPARE(m_window->focusWidget(), page());

    const Seen accepted = open(Qt::Key_Return);
    QCOMPARE(accepted.name, form);
    QVERIFY(!accepted.stayedOpen);
    const QString after = markup();
    QVERIFY2(after.contains(confirmed), qPrintable(after));
    QTRY_COMPARE(m_window->focusWidget(), page());

    m_window->commands()->action(QStringLiteral("undo"))->trigger();
    QCOMPARE(markup(), before);
    m_window->commands()->action(QStringLiteral("redo"))->trigger();
    QCOMPARE(markup(), after);
}

void TestDialogContract::registeredDialogKeepsTheContract_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("objectKind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field"); // typed into, and where the key is pressed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("confirmed"); // in the page's markup once confirmed
    const auto row = [](const char *name, PropertyKind kind, const char *variant, const char *id,
                        const char *form, const char *field, const char *typed,
                        const char *confirmed) {
        QTest::newRow(name) << int(kind) << QString::fromUtf8(variant) << QString::fromUtf8(id)
                            << QString::fromUtf8(form) << QString::fromUtf8(field)
                            << QString::fromUtf8(typed) << QString::fromUtf8(confirmed);
    };
    row("button", PropertyKind::Button, "1", "submit", "Form4", "Text1_0", "mandar",
        "name=\"mandar\"");
    row("check box", PropertyKind::Check, "checkbox", "check", "Form5", "Text1_0", "marca",
        "name=\"marca\"");
    row("list", PropertyKind::Select, "select-one", "select", "Form6", "Text1_0", "otra",
        "name=\"otra\"");
    row("text box", PropertyKind::TextBox, "0", "text", "Form8", "Text1_0", "nombre",
        "name=\"nombre\"");
    row("image button", PropertyKind::ImageButton, "", "image", "Form10", "Text1_0", "boton",
        "name=\"boton\"");
    row("inline frame", PropertyKind::InlineFrame, "", "frame", "Form9", "Text1_0", "ventana",
        "name=\"ventana\"");
    row("marquee", PropertyKind::Marquee, "", "marquee", "Form14", "Text1_0", "vuela",
        ">vuela</marquee>");
    row("fieldset", PropertyKind::Fieldset, "", "fieldset", "Form15", "Text1_0", "Marco",
        "<legend>Marco</legend>");
    row("table", PropertyKind::Table, "", "table", "TableDialog", "border", "3", "border=\"3\"");
    row("table cell", PropertyKind::TableCell, "", "cell", "CellDialog", "width", "40",
        "width=\"40\"");
}

void TestDialogContract::registeredDialogKeepsTheContract()
{
    QFETCH(int, kind);
    QFETCH(QString, objectKind);
    QFETCH(QString, id);
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, confirmed);
    QVERIFY(m_window->propertyDialogs()->hasDialog(PropertyKind(kind)));
    keepsTheContract(
        [&](Qt::Key key) { return openTypeAndPress(kind, objectKind, id, field, typed, key); },
        form, confirmed);
}

void TestDialogContract::commandDialogKeepsTheContract_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("confirmed");
    QTest::newRow("bookmark") << 29 << text("Form2") << text("Text1") << text("inicio")
                              << text("name=\"inicio\"");
    QTest::newRow("page properties") << 33 << text("Form3") << text("Text1_2") << text("Contrato")
                                     << text("<title>Contrato</title>");
    QTest::newRow("link") << 30 << text("LinkDialog") << text("address") << text("otra.html")
                          << text("href=\"otra.html\"");
    QTest::newRow("picture") << 32 << text("ImageDialog") << text("address") << text("foto.png")
                             << text("src=\"foto.png\"");
    QTest::newRow("insert table") << 41 << text("Form16") << text("Text1_0") << text("2")
                                  << text("<table border=\"1\" cellpadding=\"1\"");
}

// The dialogs the toolbar's commands open on the word "texto", selected.
void TestDialogContract::commandDialogKeepsTheContract()
{
    QFETCH(int, command);
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, confirmed);
    const Result<TextRange> range = doc()->bodyTextRange();
    QVERIFY(doc()->findText(*range, text("texto")).value());
    QVERIFY(doc()->selectRange(*range));
    const auto open = [&](Qt::Key key) { return runTypeAndPress(command, field, typed, key); };
    keepsTheContract(open, form, confirmed);
}

ZARVELA_ENGINE_TEST_MAIN(TestDialogContract)
#include "tst_dialogcontract.moc"
