/*
 * Checks the floating frame properties dialog: its window and captions, the plan of an untouched
 * dialog, and what becomes of an existing IFRAME when it is loaded and written back. The tests go
 * through load() and then plan() on one dialog, looking at the widgets in between. Several values
 * are not carried through as they came: scrolling and border are reduced to two written values
 * each, and the size is replaced by a fixed one, so the expected output often differs from the
 * input on purpose.
 */
#include "app/attributetables.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/dropdownfield.h"
#include "dialogs/objects/inlineframedialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

using namespace zarvela;

namespace {

// Wraps the attributes as load() receives them. An empty map stands for a bare IFRAME, which must
// load as well and leaves the dialog on its fallback values.
ElementSnapshot frame(const QVariantMap &attributes)
{
    return ElementSnapshot::fromVariant({{QStringLiteral("tagName"), QStringLiteral("IFRAME")},
                                         {QStringLiteral("attributes"), attributes}});
}

// Values pass through toString(), so a step holding the number 340 and one holding the text "340"
// both read "Width=340". The comparison is about order and content, not about the stored type.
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

class TestInlineFrameDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first dialog is built, so that every dialog in the run finds the tables
    // filled.
    void initTestCase() { AttributeTables::fillAttributeTables(); }
    void window();
    void controls_data();
    void controls();
    void freshDialogWritesEveryField();
    void scrollingReadBack_data();
    void scrollingReadBack();
    void borderReadBack_data();
    void borderReadBack();
    void editKeepsTheFixedSize();
};

void TestInlineFrameDialog::window()
{
    InlineFrameDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("Form9"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Propiedades del Marco flotante"));
    QCOMPARE(dialog.size(), QSize(570, 251));
}

// The rows cover three kinds of control, and controls() chooses how to read the caption from the
// kind it finds. Spelling is compared literally, so a corrected caption in the dialog needs the
// same change here.
void TestInlineFrameDialog::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("name") << QStringLiteral("Label1_0") << QStringLiteral("Nombre:");
    QTest::newRow("page") << QStringLiteral("Label1_1") << QStringLiteral("Pagina inicial:");
    QTest::newRow("alignment") << QStringLiteral("Label1_2") << QStringLiteral("Alineacion:");
    QTest::newRow("scroll bars") << QStringLiteral("Label1_3")
                                 << QStringLiteral("Barras de desplasamiento:");
    QTest::newRow("options") << QStringLiteral("Label1_4") << QStringLiteral("Opciones:");
    QTest::newRow("border") << QStringLiteral("Check1") << QStringLiteral("Mostrar Borde");
    QTest::newRow("browse") << QStringLiteral("dcButton2_0") << QStringLiteral("&Examinar");
    QTest::newRow("accept") << QStringLiteral("dcButton1_0") << QStringLiteral("&Aceptar");
    QTest::newRow("cancel") << QStringLiteral("dcButton1_1") << QStringLiteral("&Cancelar");
}

void TestInlineFrameDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    InlineFrameDialog dialog(nullptr);
    QWidget *control = dialog.findChild<QWidget *>(name);
    QVERIFY(control);
    // The casts are tried in turn, label first, then check box. What is left is taken to be a
    // FlatButton and used without a check.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        QCOMPARE(check->text(), caption);
    else
        QCOMPARE(qobject_cast<FlatButton *>(control)->caption(), caption);
    // With a size of 570 by 251 the last column is 569 and the last row is 250. A control has to
    // lie entirely within that area.
    const QRect inside(QPoint(0, 0), dialog.size());
    QVERIFY2(inside.contains(control->geometry()), qPrintable(name));
}

void TestInlineFrameDialog::freshDialogWritesEveryField()
{
    InlineFrameDialog dialog(nullptr);
    // Both list texts are read before anything is typed, which pins the initial selection. The
    // plan below must turn the same selections into scrolling=yes and Align=left.
    QCOMPARE(dialog.findChild<TextField *>(QStringLiteral("TxtMascara_0"))->text(),
             QStringLiteral("Si es nesesario"));
    QCOMPARE(dialog.findChild<TextField *>(QStringLiteral("TxtMascara_1"))->text(),
             QStringLiteral("Izquierda"));
    dialog.findChild<TextField *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("marco"));
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.insertCommand(), QStringLiteral("InsertIFrame"));
    // The border box starts ticked and gives border=1. Width and height are written although the
    // test set neither, and the empty page address is written too.
    QCOMPARE(writes(plan), (QStringList{QStringLiteral("Name=marco"), QStringLiteral("border=1"),
                                        QStringLiteral("Width=340"), QStringLiteral("Height=217"),
                                        QStringLiteral("src="), QStringLiteral("scrolling=yes"),
                                        QStringLiteral("Align=left")}));
}

// Three shown texts lead to two written keywords: "Nunca" gives no, while "Siempre" and "Si es
// nesesario" both give yes. An element with auto is therefore shown as needed and written back as
// yes.
void TestInlineFrameDialog::scrollingReadBack_data()
{
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");
    QTest::newRow("no") << QVariantMap{{QStringLiteral("scrolling"), QStringLiteral("no")}}
                        << QStringLiteral("Nunca") << QStringLiteral("no");
    QTest::newRow("yes") << QVariantMap{{QStringLiteral("scrolling"), QStringLiteral("yes")}}
                         << QStringLiteral("Siempre") << QStringLiteral("yes");
    QTest::newRow("auto") << QVariantMap{{QStringLiteral("scrolling"), QStringLiteral("auto")}}
                          << QStringLiteral("Si es nesesario") << QStringLiteral("yes");
    // "NO" is not taken for no. It lands on the same fallback as auto and as a missing attribute,
    // which would turn the scroll bars back on when written.
    QTest::newRow("letter case counts")
        << QVariantMap{{QStringLiteral("scrolling"), QStringLiteral("NO")}}
        << QStringLiteral("Si es nesesario") << QStringLiteral("yes");
    QTest::newRow("missing") << QVariantMap{} << QStringLiteral("Si es nesesario")
                             << QStringLiteral("yes");
}

void TestInlineFrameDialog::scrollingReadBack()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    InlineFrameDialog dialog(nullptr);
    QVERIFY(dialog.load(frame(attributes)));
    QCOMPARE(dialog.findChild<TextField *>(QStringLiteral("TxtMascara_0"))->text(), shown);
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("scrolling")).toString(), written);
}

// Only a value that reads as zero clears the box. A missing attribute, a word and any other number
// in the rows leave it ticked, and "0px" counts as zero despite its unit.
void TestInlineFrameDialog::borderReadBack_data()
{
    QTest::addColumn<QString>("border");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("another number") << QStringLiteral("5") << true;
    QTest::newRow("missing") << QString() << true;
    QTest::newRow("not a number") << QStringLiteral("grueso") << true;
    QTest::newRow("zero with a unit") << QStringLiteral("0px") << false;
}

void TestInlineFrameDialog::borderReadBack()
{
    QFETCH(QString, border);
    QFETCH(bool, ticked);
    InlineFrameDialog dialog(nullptr);
    QVariantMap attributes;
    // The test is for null, not for empty: QString() in the "missing" row means the attribute is
    // left out of the map, whereas an empty literal would still be inserted.
    if (!border.isNull())
        attributes.insert(QStringLiteral("border"), border);
    QVERIFY(dialog.load(frame(attributes)));
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked(), ticked);
    // The plan knows only 1 and 0, so an element with a border of 5 is written back as 1.
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("border")).toInt(), ticked ? 1 : 0);
}

// The element comes in at 800 by 20 and must go out at 340 by 217, since loading does not carry
// the size over. Page and alignment are checked next to it to show that the rest of the element is
// kept.
void TestInlineFrameDialog::editKeepsTheFixedSize()
{
    InlineFrameDialog dialog(nullptr);
    QVERIFY(dialog.load(frame({{QStringLiteral("name"), QStringLiteral("m")},
                               {QStringLiteral("width"), QStringLiteral("800")},
                               {QStringLiteral("height"), QStringLiteral("20")},
                               {QStringLiteral("src"), QStringLiteral("b.htm")},
                               {QStringLiteral("align"), QStringLiteral("middle")}})));
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.valueOf(QStringLiteral("Width")).toString(), QStringLiteral("340"));
    QCOMPARE(plan.valueOf(QStringLiteral("Height")).toString(), QStringLiteral("217"));
    QCOMPARE(plan.valueOf(QStringLiteral("src")).toString(), QStringLiteral("b.htm"));
    QCOMPARE(plan.valueOf(QStringLiteral("Align")).toString(), QStringLiteral("middle"));
}

// Generates main() for this test class, so the file builds as a program of its own. The moc output
// has to be included after the class declaration.
QTEST_MAIN(TestInlineFrameDialog)
#include "tst_inlineframedialog.moc"
