/*
 * Checks the picture button dialog from both ends: what its controls show for a given element, and
 * which attributes its plan writes. Tests build an INPUT snapshot, load it and compare the plan as
 * a list of "name=value" texts, so one comparison covers names, values and order. Controls are
 * reached by object name, through DialogProbe or findChild(), which makes those names part of what
 * is tested. The alignment tests also lean on AttributeTables, which is filled before the first
 * test.
 */
#include "../dialogprobe.h"
#include "app/attributetables.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/dropdownfield.h"
#include "dialogs/objects/imagebuttondialog.h"
#include "dialogs/spinnerfield.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// The type stands beside the tag name and not among the attributes, so a test can pass an empty
// attribute map and still have a picture input.
ElementSnapshot imageInput(const QVariantMap &attributes)
{
    return ElementSnapshot::fromVariant({{QStringLiteral("tagName"), QStringLiteral("INPUT")},
                                         {QStringLiteral("type"), QStringLiteral("image")},
                                         {QStringLiteral("attributes"), attributes}});
}

// Turns each step into "name=value" in plan order. An empty value stays visible as "src=", so a
// field written empty can be told from one not written at all. A step with neither key would show
// as a lone "=", and so would not slip through a list comparison.
QStringList writes(const EditPlan &plan)
{
    QStringList list;
    for (const QVariant &step : plan.steps()) {
        const QVariantMap map = step.toMap();
        list << map.value(QStringLiteral("name")).toString() + QLatin1Char('=') +
                    map.value(QStringLiteral("value")).toString();
    }
    return list;
}

} // namespace

class TestImageButtonDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. chosenAlignmentWritesItsKeyword() also reads
    // AttributeTables itself, so the tables have to be filled by then.
    void initTestCase() { AttributeTables::fillAttributeTables(); }
    void window();
    void controls_data();
    void controls();
    void freshDialogWritesEveryField();
    void loadShowsTheElement_data();
    void loadShowsTheElement();
    void alignmentFromTheElement_data();
    void alignmentFromTheElement();
    void chosenAlignmentWritesItsKeyword();
    void spinnersStepTheirField();
};

// The size and window flags are read without showing the dialog, so they must be set by its
// constructor.
void TestImageButtonDialog::window()
{
    ImageButtonDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("Form10"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Propiedades de imagen"));
    QCOMPARE(dialog.size(), QSize(515, 281));
    QVERIFY(!dialog.windowIcon().isNull());
    // Masks out the one flag that matters here, leaving the others free to differ between
    // platforms.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
}

// Each row pairs an object name with the exact caption. The ampersand marks the access key and
// belongs to the stored text, so it has to be in the expected value too.
void TestImageButtonDialog::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("name") << QStringLiteral("Label1_0") << QStringLiteral("Nombre:");
    QTest::newRow("picture") << QStringLiteral("Label1_1") << QStringLiteral("Imagen:");
    QTest::newRow("alignment") << QStringLiteral("Label1_2") << QStringLiteral("Alineacion:");
    QTest::newRow("horizontal") << QStringLiteral("Label1_3")
                                << QStringLiteral("Espaciado Horizontal:");
    QTest::newRow("vertical") << QStringLiteral("Label1_4")
                              << QStringLiteral("Espaciado Vertical:");
    QTest::newRow("border") << QStringLiteral("Label1_5") << QStringLiteral("Grosor del Borde:");
    QTest::newRow("tab order") << QStringLiteral("Label1_6")
                               << QStringLiteral("Orden de tabulación:");
    QTest::newRow("browse") << QStringLiteral("dcButton2_0") << QStringLiteral("&Examinar");
    QTest::newRow("accept") << QStringLiteral("dcButton1_0") << QStringLiteral("&Aceptar");
    QTest::newRow("cancel") << QStringLiteral("dcButton1_1") << QStringLiteral("&Cancelar");
}

// Beyond the text, this checks that each control lies wholly within the dialog's fixed area, which
// a longer caption or a moved control could break.
void TestImageButtonDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    ImageButtonDialog dialog(nullptr);
    QWidget *control = dialog.findChild<QWidget *>(name);
    // Leaves the slot when the name is not found, before the pointer is used below.
    QVERIFY(control);
    // Labels and buttons keep their text in different members. What is not a QLabel is taken for a
    // FlatButton, so a new row must name one or the other.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else
        QCOMPARE(qobject_cast<FlatButton *>(control)->caption(), caption);
    // geometry() is given relative to the control's parent, so the comparison with a rectangle at
    // 0,0 is meant for direct children of the dialog.
    const QRect inside(QPoint(0, 0), dialog.size());
    QVERIFY2(inside.contains(control->geometry()), qPrintable(name));
}

// A palette opening confirmed with only a name sends every field, the empty ones too, in
// the order the picture button's fields are written.
void TestImageButtonDialog::freshDialogWritesEveryField()
{
    ImageButtonDialog dialog(nullptr);
    // The probe finds a field by its object name. Text1_0, filled below, is the one written as
    // Name.
    QVERIFY(DialogProbe(dialog).field(QStringLiteral("Text1_2"))->isDigitsOnly());
    DialogProbe(dialog).field(QStringLiteral("Text1_0"))->setText(QStringLiteral("boton"));
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.insertCommand(), QStringLiteral("InsertInputImage"));
    // The empty fields are written as empty values, not left out, and the alignment is "left"
    // although nobody chose it. Moving, adding or dropping a step fails this comparison.
    QCOMPARE(writes(plan), (QStringList{QStringLiteral("Name=boton"), QStringLiteral("src="),
                                        QStringLiteral("TabIndex="), QStringLiteral("border="),
                                        QStringLiteral("hspace="), QStringLiteral("vspace="),
                                        QStringLiteral("Align=left")}));
}

// `expected` is the plan made straight after loading, so a row describes a round trip. The
// attributes go in with lower-case names and come back under the spelling the plan uses, as with
// tabindex and TabIndex.
void TestImageButtonDialog::loadShowsTheElement_data()
{
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<QStringList>("expected");
    // No value here equals what an untouched dialog would write, so an attribute that is not
    // loaded shows up at once. The -1 also shows that a negative space is kept.
    QTest::newRow("all set") << QVariantMap{{QStringLiteral("name"), QStringLiteral("enviar")},
                                            {QStringLiteral("src"), QStringLiteral("a.gif")},
                                            {QStringLiteral("tabindex"), QStringLiteral("3")},
                                            {QStringLiteral("border"), QStringLiteral("2")},
                                            {QStringLiteral("hspace"), QStringLiteral("-1")},
                                            {QStringLiteral("vspace"), QStringLiteral("10")},
                                            {QStringLiteral("align"), QStringLiteral("right")}}
                             << QStringList{
                                    QStringLiteral("Name=enviar"), QStringLiteral("src=a.gif"),
                                    QStringLiteral("TabIndex=3"),  QStringLiteral("border=2"),
                                    QStringLiteral("hspace=-1"),   QStringLiteral("vspace=10"),
                                    QStringLiteral("Align=right")};
    // An element without the attributes gets none of them back.
    QTest::newRow("nothing set") << QVariantMap{}
                                 << QStringList{
                                        QStringLiteral("Name="),     QStringLiteral("src="),
                                        QStringLiteral("TabIndex="), QStringLiteral("border="),
                                        QStringLiteral("hspace="),   QStringLiteral("vspace="),
                                        QStringLiteral("Align=left")};
    // The numbers as the engine reads them; the border is text to the engine and stays.
    QTest::newRow("numbers with fractions, units and words")
        << QVariantMap{{QStringLiteral("tabindex"), QStringLiteral(" 2x")},
                       {QStringLiteral("border"), QStringLiteral("1.5")},
                       {QStringLiteral("hspace"), QStringLiteral("1.5")},
                       {QStringLiteral("vspace"), QStringLiteral("ancho")}}
        << QStringList{QStringLiteral("Name="),      QStringLiteral("src="),
                       QStringLiteral("TabIndex=2"), QStringLiteral("border=1.5"),
                       QStringLiteral("hspace=1"),   QStringLiteral("vspace=0"),
                       QStringLiteral("Align=left")};
    // Quotes, angle brackets and the ampersand must arrive as typed. The plan carries values as
    // data, so escaping them here would change the name or the address of the picture.
    QTest::newRow("quotes and brackets kept as text")
        << QVariantMap{{QStringLiteral("name"), QStringLiteral("a\"b<c")},
                       {QStringLiteral("src"), QStringLiteral("x.gif?a='1'&b=<2>")}}
        << QStringList{QStringLiteral("Name=a\"b<c"), QStringLiteral("src=x.gif?a='1'&b=<2>"),
                       QStringLiteral("TabIndex="),   QStringLiteral("border="),
                       QStringLiteral("hspace="),     QStringLiteral("vspace="),
                       QStringLiteral("Align=left")};
}

// Numbers are normalised on the way in: " 2x" becomes 2, a horizontal space of "1.5" becomes 1 and
// "ancho" becomes 0, while an absent number stays empty. The border is not treated this way, so
// its "1.5" comes back whole.
void TestImageButtonDialog::loadShowsTheElement()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(QStringList, expected);
    ImageButtonDialog dialog(nullptr);
    QVERIFY(dialog.load(imageInput(attributes)));
    QCOMPARE(writes(dialog.plan()), expected);
}

// Maps the keyword in the element to the Spanish text in the field. Empty and unknown keywords
// show "Izquierda", the same entry that writes "left" in a fresh dialog.
void TestImageButtonDialog::alignmentFromTheElement_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absmiddle") << QStringLiteral("absmiddle") << QStringLiteral("Medio absoluta");
    QTest::newRow("empty") << QString() << QStringLiteral("Izquierda");
    // Keywords are compared with their case, so "ABSMIDDLE" is as unknown as "justify" and falls
    // back to the left entry.
    QTest::newRow("letter case counts")
        << QStringLiteral("ABSMIDDLE") << QStringLiteral("Izquierda");
    QTest::newRow("last entry") << QStringLiteral("center") << QStringLiteral("Centrar");
    // The shown text is compared letter for letter, spelling included.
    QTest::newRow("absbottom") << QStringLiteral("absbottom")
                               << QStringLiteral("Inferiror absoluta");
    QTest::newRow("unknown") << QStringLiteral("justify") << QStringLiteral("Izquierda");
}

void TestImageButtonDialog::alignmentFromTheElement()
{
    QFETCH(QString, align);
    QFETCH(QString, shown);
    ImageButtonDialog dialog(nullptr);
    QVERIFY(dialog.load(imageInput({{QStringLiteral("align"), align}})));
    // The chosen entry's text is read from TxtMascara_1, while the choice itself is made in
    // DropDown_1, as the next test does.
    QCOMPARE(DialogProbe(dialog).field(QStringLiteral("TxtMascara_1"))->text(), shown);
}

// The entries and alignValues() must run in the same order, since the dialog's entry i has to
// write keyword i. Inserting an entry in one place only would shift the keywords after it.
void TestImageButtonDialog::chosenAlignmentWritesItsKeyword()
{
    ImageButtonDialog dialog(nullptr);
    auto *list = dialog.findChild<DropDownField *>(QStringLiteral("DropDown_1"));
    // Fixes the number of entries before the loop, which would otherwise pass without checking
    // anything if the list were empty.
    QCOMPARE(list->count(), 10);
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        // The plan is asked for anew on each pass, so it has to follow the current entry and not
        // the one the dialog opened with.
        QCOMPARE(dialog.plan().valueOf(QStringLiteral("Align")).toString(),
                 AttributeTables::alignValues().at(i));
    }
}

void TestImageButtonDialog::spinnersStepTheirField()
{
    ImageButtonDialog dialog(nullptr);
    // Position i here belongs to the buttons Menos_i and Mas_i: 0 steps the border, 1 the
    // horizontal space and 2 the vertical one.
    const QStringList members{QStringLiteral("border"), QStringLiteral("hspace"),
                              QStringLiteral("vspace")};
    for (int i = 0; i < 3; ++i) {
        auto *minus = dialog.findChild<FlatButton *>(QStringLiteral("Menos_%1").arg(i));
        auto *plus = dialog.findChild<FlatButton *>(QStringLiteral("Mas_%1").arg(i));
        // The field starts empty, not at 0. Two clicks down end at -1, where counting down from 0
        // would give -2.
        QTest::mouseClick(minus, Qt::LeftButton);
        QTest::mouseClick(minus, Qt::LeftButton);
        QCOMPARE(dialog.plan().valueOf(members.at(i)).toString(), QStringLiteral("-1"));
        // From -1 two clicks up pass 0 and end at 1, so the sign is crossed in both directions and
        // a click up adds one.
        QTest::mouseClick(plus, Qt::LeftButton);
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(dialog.plan().valueOf(members.at(i)).toString(), QStringLiteral("1"));
    }
}

// Supplies main() with the application object that widgets need; the .moc include has to follow
// the class declared above.
QTEST_MAIN(TestImageButtonDialog)
#include "tst_imagebuttondialog.moc"
