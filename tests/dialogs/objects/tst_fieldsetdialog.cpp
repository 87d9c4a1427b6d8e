/*
 * Checks the group box dialog by the edit plans it hands over, with no page or engine behind it.
 * The helpers at the top build the snapshot that load() reads and pick single steps out of a
 * finished plan. A test fills the dialog through load(), setParts() or its controls, then reads
 * plan(), which lists the fields in full, or confirmedPlan(), which after editExisting() lists
 * what the user changed. Slots ending in _data supply the rows for the slot of the same name, and
 * the shared attribute tables are filled once before the first test runs.
 */
#include "app/attributetables.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/objects/fieldsetdialog.h"

#include <QComboBox>
#include <QtTest>

using namespace zarvela;

namespace {

// Gives back a plain map and not a snapshot, because a caption is nested in the children list that
// fieldset() passes on, and fromVariant() converts the whole tree in one go.
QVariantMap legend(const QString &text, const QString &align)
{
    return {{QStringLiteral("tagName"), QStringLiteral("LEGEND")},
            {QStringLiteral("innerText"), text},
            {QStringLiteral("attributes"), QVariantMap{{QStringLiteral("align"), align}}}};
}

// The keys of `style` are CSS property names, as in "border-style". Without `children` the group
// has no caption, which is what most border rows want.
ElementSnapshot fieldset(const QVariantMap &style, const QVariantList &children = {})
{
    return ElementSnapshot::fromVariant({{QStringLiteral("tagName"), QStringLiteral("FIELDSET")},
                                         {QStringLiteral("style"), style},
                                         {QStringLiteral("children"), children}});
}

// Gives the first step with this op and target, or an empty map when there is none, so a caller
// can test isEmpty(). A step that has no "target" key reads as target 0 here, since an invalid
// QVariant converts to 0.
QVariantMap stepOf(const EditPlan &plan, const QString &op, int target)
{
    // The const local keeps the range-for from detaching, and so copying, the list.
    const QVariantList steps = plan.steps();
    for (const QVariant &entry : steps) {
        const QVariantMap step = entry.toMap();
        if (step.value(QStringLiteral("op")) == op &&
            step.value(QStringLiteral("target")).toInt() == target)
            return step;
    }
    return {};
}

// Used mostly to prove that a kind of step is absent: stepOf() looks at one target, whereas a
// count of 0 covers the whole plan.
int countOf(const EditPlan &plan, const QString &op)
{
    int count = 0;
    const QVariantList steps = plan.steps();
    for (const QVariant &step : steps)
        count += step.toMap().value(QStringLiteral("op")) == op ? 1 : 0;
    return count;
}

// The target number the plan gave `element` through existing(), or -1.
int targetOf(const EditPlan &plan, const Element &element)
{
    const QVariantList steps = plan.steps();
    for (const QVariant &entry : steps) {
        const QVariantMap step = entry.toMap();
        // Elements are compared by id, so an Element built in the test matches the one the plan
        // named as long as both carry the same id.
        if (step.value(QStringLiteral("op")) == QLatin1String("existing") &&
            step.value(QStringLiteral("element")).toString() == element.id())
            return step.value(QStringLiteral("target")).toInt();
    }
    return -1;
}

} // namespace

// Form15: a group box's caption, border and background.
class TestFieldsetDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase() once, ahead of the other slots, so the tables are there before
    // the first dialog is built.
    void initTestCase() { AttributeTables::fillAttributeTables(); }
    void freshDialogWritesItsDefaults();
    void newFieldsetWithCaption();
    void load_data();
    void load();
    void severalStylesStayUnlessChosen();
    void captionInPlace_data();
    void captionInPlace();
    void htmlColor_data();
    void htmlColor();
    void borderWidthText_data();
    void borderWidthText();
    void cancelledColourKeepsTheButton();
    void namesAndCaptions();
};

// An untouched dialog must already give a complete insertion: a dark grey solid border of 1px on
// white.
void TestFieldsetDialog::freshDialogWritesItsDefaults()
{
    // The argument is the CommonDialog that asks for colours. Tests that click no colour button
    // pass null.
    FieldsetDialog dialog(nullptr);
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.insertCommand(), QStringLiteral("InsertFieldset"));
    QCOMPARE(plan.valueOf(QStringLiteral("Style.BorderColor")).toString(),
             QStringLiteral("#404040"));
    QCOMPARE(plan.valueOf(QStringLiteral("Style.background")).toString(),
             QStringLiteral("#FFFFFF"));
    QCOMPARE(plan.valueOf(QStringLiteral("Style.BorderWidth")).toString(), QStringLiteral("1px"));
    QCOMPARE(plan.valueOf(QStringLiteral("Style.BorderStyle")).toString(), QStringLiteral("solid"));
    // The caption field is empty, so no legend is created. The step count of 4 then shows that the
    // plan holds the four style members checked above and nothing else.
    QCOMPARE(countOf(plan, QStringLiteral("create")), 0);
    QCOMPARE(plan.stepCount(), 4);
}

// With a caption text the insertion gains a second element. The create step names the new fieldset
// as its target, and the legend it makes is then addressed as target 1.
void TestFieldsetDialog::newFieldsetWithCaption()
{
    FieldsetDialog dialog(nullptr);
    dialog.textField(0)->setText(QStringLiteral("Datos"));
    // Index 2 is written as "Center", with its capital; load_data() shows that the same capital is
    // needed to read it back.
    dialog.alignCombo()->setCurrentIndex(2);
    const EditPlan plan = dialog.plan();
    const QVariantMap create = stepOf(plan, QStringLiteral("create"), EditPlan::NewElement);
    QCOMPARE(create.value(QStringLiteral("tag")).toString(), QStringLiteral("legend"));
    // A new fieldset has no content to put the caption ahead of, so the step has no "before" key.
    // captionInPlace() checks the other case, where the key holds FirstChild.
    QVERIFY(!create.contains(QStringLiteral("before")));
    QCOMPARE(plan.valueOf(QStringLiteral("innerText"), 1).toString(), QStringLiteral("Datos"));
    QCOMPARE(plan.valueOf(QStringLiteral("align"), 1).toString(), QStringLiteral("Center"));
}

// `align` and `borderStyle` are combo box indexes, `width` is the text of the width field, and the
// two colours are what the plan writes after loading. Rows that set no colour expect the defaults
// #404040 and #FFFFFF.
void TestFieldsetDialog::load_data()
{
    QTest::addColumn<QVariantMap>("style");
    QTest::addColumn<QVariantList>("children");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("borderStyle");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("borderColor");
    QTest::addColumn<QString>("background");

    // The width stays empty when the element has none. Loading does not fall back on the 1px of a
    // fresh dialog, so an absent width is not made up.
    const QVariantMap dashed{{QStringLiteral("border-style"), QStringLiteral("dashed")}};
    QTest::newRow("dashed") << dashed << QVariantList() << "" << 0 << 2 << ""
                            << "#404040"
                            << "#FFFFFF";
    // A single keyword that the list lacks selects entry 0. That differs from sides that disagree,
    // which select nothing (-1) in the rows below.
    QTest::newRow("unknown style")
        << QVariantMap{{QStringLiteral("border-style"), QStringLiteral("wavy")}} << QVariantList()
        << "" << 0 << 0 << ""
        << "#404040"
        << "#FFFFFF";
    // The engine hands a style back in longhands and colours as rgb().
    QTest::newRow("longhands")
        << QVariantMap{{QStringLiteral("border-top-style"), QStringLiteral("double")},
                       {QStringLiteral("border-top-width"), QStringLiteral("3px")},
                       {QStringLiteral("border-top-color"), QStringLiteral("rgb(255, 0, 16)")},
                       {QStringLiteral("background-color"), QStringLiteral("rgb(1, 2, 3)")}}
        << QVariantList() << "" << 0 << 3 << "3px"
        << "#FF0010"
        << "#010203";
    // Sides of different styles are no one style; sides that agree are.
    const auto sides = [](const char *top, const char *right, const char *bottom,
                          const char *left) {
        // Takes the sides in the order of the CSS shorthand: top, right, bottom, left.
        return QVariantMap{{QStringLiteral("border-top-style"), QLatin1String(top)},
                           {QStringLiteral("border-right-style"), QLatin1String(right)},
                           {QStringLiteral("border-bottom-style"), QLatin1String(bottom)},
                           {QStringLiteral("border-left-style"), QLatin1String(left)}};
    };
    // Two words mean top and bottom dotted, left and right dashed. Index -1 leaves the combo box
    // without a choice, which is how the dialog remembers that there is no one style to write.
    QTest::newRow("two styles in the shorthand")
        << QVariantMap{{QStringLiteral("border-style"), QStringLiteral("dotted dashed")}}
        << QVariantList() << "" << 0 << -1 << ""
        << "#404040"
        << "#FFFFFF";
    // The blanks around and between the words do not count, and two equal words are one style: "
    // double  double " selects index 3, just as "double" would.
    QTest::newRow("one style said twice")
        << QVariantMap{{QStringLiteral("border-style"), QStringLiteral(" double  double ")}}
        << QVariantList() << "" << 0 << 3 << ""
        << "#404040"
        << "#FFFFFF";
    // The same border as "dotted dashed" above, spelled side by side; both spellings must give -1.
    QTest::newRow("sides of two styles")
        << sides("dotted", "dashed", "dotted", "dashed") << QVariantList() << "" << 0 << -1 << ""
        << "#404040"
        << "#FFFFFF";
    // Only the left side differs, the last of the four, so this row fails if the comparison stops
    // before the final side.
    QTest::newRow("one side of another style")
        << sides("ridge", "ridge", "ridge", "inset") << QVariantList() << "" << 0 << -1 << ""
        << "#404040"
        << "#FFFFFF";
    // Four equal longhands count as one style and select index 1, dotted.
    QTest::newRow("sides agreeing")
        << sides("dotted", "dotted", "dotted", "dotted") << QVariantList() << "" << 0 << 1 << ""
        << "#404040"
        << "#FFFFFF";
    // Lower-case "right" is the spelling the dialog itself writes for index 1, so it is
    // recognised. The empty style map leaves the border style at entry 0 and the width empty.
    QTest::newRow("caption right")
        << QVariantMap() << QVariantList{legend(QStringLiteral("Datos"), QStringLiteral("right"))}
        << "Datos" << 1 << 0 << ""
        << "#404040"
        << "#FFFFFF";
    // Lower-case "center" is not the "Center" of index 2, so the alignment falls back to entry 0
    // while the caption text is still taken.
    QTest::newRow("caption align compared with its case")
        << QVariantMap() << QVariantList{legend(QStringLiteral("Datos"), QStringLiteral("center"))}
        << "Datos" << 0 << 0 << ""
        << "#404040"
        << "#FFFFFF";
    // Text and alignment must both come from the first legend: "Uno" with index 2. Taking either
    // from the second would give "Dos" or index 1.
    QTest::newRow("first of two captions")
        << QVariantMap()
        << QVariantList{legend(QStringLiteral("Uno"), QStringLiteral("Center")),
                        legend(QStringLiteral("Dos"), QStringLiteral("right"))}
        << "Uno" << 2 << 0 << ""
        << "#404040"
        << "#FFFFFF";
}

// Text and choices are read from the controls, the colours from the plan, so a row covers both
// what the user sees after loading and what would be written back.
void TestFieldsetDialog::load()
{
    QFETCH(QVariantMap, style);
    QFETCH(QVariantList, children);
    QFETCH(QString, caption);
    QFETCH(int, align);
    QFETCH(int, borderStyle);
    QFETCH(QString, width);
    QFETCH(QString, borderColor);
    QFETCH(QString, background);

    FieldsetDialog dialog(nullptr);
    QVERIFY(dialog.load(fieldset(style, children)));
    QCOMPARE(dialog.textField(0)->text(), caption);
    QCOMPARE(dialog.alignCombo()->currentIndex(), align);
    QCOMPARE(dialog.styleCombo()->currentIndex(), borderStyle);
    QCOMPARE(dialog.textField(1)->text(), width);
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.valueOf(QStringLiteral("Style.BorderColor")).toString(), borderColor);
    QCOMPARE(plan.valueOf(QStringLiteral("Style.background")).toString(), background);
}

// A border whose sides differ is written only once the user chooses a style for it; what
// else the user changes leaves it alone.
void TestFieldsetDialog::severalStylesStayUnlessChosen()
{
    // The id is arbitrary. It only has to be the same in setParts(), editExisting() and
    // targetOf().
    const Element group(QStringLiteral("7"));
    FieldsetDialog dialog(nullptr);
    QVERIFY(
        dialog.load(fieldset({{QStringLiteral("border-style"), QStringLiteral("dotted dashed")}})));
    // Parts lists the fieldset first and its legend second; the empty second member says that the
    // group has no caption.
    dialog.setParts({group, {}});
    dialog.editExisting(group);
    // Loading alone is no change, so there is nothing to write even though the style combo box has
    // no selection.
    QVERIFY(dialog.confirmedPlan().isEmpty());

    // A change to the width must not drag the style along. Writing one style here would flatten
    // the dotted and dashed sides into a single kind.
    dialog.textField(1)->setText(QStringLiteral("2"));
    EditPlan plan = dialog.confirmedPlan();
    int target = targetOf(plan, group);
    QCOMPARE(plan.valueOf(QStringLiteral("Style.BorderWidth"), target).toString(),
             QStringLiteral("2px"));
    // Tests isValid() and not the text, since an absent value and an empty one both read as ""
    // through toString(), and writing an empty style would still alter the border.
    QVERIFY(!plan.valueOf(QStringLiteral("Style.BorderStyle"), target).isValid());

    // Choosing index 3 is the user's own decision for one style, so now "double" is written for
    // the whole border. The target is looked up again because it belongs to the plan it was read
    // from.
    dialog.styleCombo()->setCurrentIndex(3);
    plan = dialog.confirmedPlan();
    target = targetOf(plan, group);
    QCOMPARE(plan.valueOf(QStringLiteral("Style.BorderStyle"), target).toString(),
             QStringLiteral("double"));
}

// Changing a fieldset of the page keeps what it holds: only its caption is added, changed or
// taken out.
void TestFieldsetDialog::captionInPlace_data()
{
    // `outcome` is a word of this test alone; captionInPlace() uses it to choose which steps to
    // expect.
    QTest::addColumn<bool>("hasLegend");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("caption cleared") << true << ""
                                     << "removed";
    QTest::newRow("caption changed") << true << "Nuevo"
                                     << "changed";
    // Ahead of whatever the group starts with, a text included.
    QTest::newRow("caption added") << false << "Nuevo"
                                   << "first";
    QTest::newRow("no caption, none wanted") << false << ""
                                             << "none";
}

// Works on a group already on the page, given through setParts() without load(), so the fields
// that the test leaves alone hold the values of a fresh dialog.
void TestFieldsetDialog::captionInPlace()
{
    QFETCH(bool, hasLegend);
    QFETCH(QString, caption);
    QFETCH(QString, outcome);

    const Element group(QStringLiteral("7"));
    const Element oldLegend(QStringLiteral("8"));
    FieldsetDialog dialog(nullptr);
    FieldsetDialog::Parts parts{group, hasLegend ? oldLegend : Element()};
    dialog.setParts(parts);
    dialog.textField(0)->setText(caption);
    // Set for all rows, also those that end without a caption, where the alignment must then go
    // nowhere.
    dialog.alignCombo()->setCurrentIndex(1);
    const EditPlan plan = dialog.plan();

    // Having a group to work on turns the plan from an insertion into changes to named elements.
    QVERIFY(!plan.isInsertion());
    const int fieldsetTarget = targetOf(plan, group);
    // The steps below refer to the fieldset by this number; -1 from targetOf() would mean that the
    // plan never named it.
    QVERIFY(fieldsetTarget > 0);
    QCOMPARE(plan.valueOf(QStringLiteral("Style.BorderStyle"), fieldsetTarget).toString(),
             QStringLiteral("solid"));
    // This is -1 in the rows without a legend, and those rows do not use it.
    const int legendTarget = targetOf(plan, oldLegend);
    if (outcome == QLatin1String("removed")) {
        // The old legend itself is removed, and no empty one is created in its place.
        QVERIFY(!stepOf(plan, QStringLiteral("remove"), legendTarget).isEmpty());
        QCOMPARE(countOf(plan, QStringLiteral("create")), 0);
    } else if (outcome == QLatin1String("changed")) {
        QCOMPARE(plan.valueOf(QStringLiteral("innerText"), legendTarget).toString(), caption);
        QCOMPARE(plan.valueOf(QStringLiteral("align"), legendTarget).toString(),
                 QStringLiteral("right"));
        // Neither count can be negative, so a sum of 0 proves both are 0: the legend is changed
        // where it stands and not replaced.
        QCOMPARE(countOf(plan, QStringLiteral("create")) + countOf(plan, QStringLiteral("remove")),
                 0);
    } else if (outcome == QLatin1String("none")) {
        // Index 1 was chosen for the alignment, yet it adds no sixth step, because there is no
        // caption to carry it.
        QCOMPARE(plan.stepCount(), 5); // the fieldset named, its four style members
    } else {
        const QVariantMap create = stepOf(plan, QStringLiteral("create"), fieldsetTarget);
        QCOMPARE(create.value(QStringLiteral("tag")).toString(), QStringLiteral("legend"));
        // The fieldset may already hold text or elements. FirstChild puts the legend ahead of them
        // all.
        QCOMPARE(create.value(QStringLiteral("before")).toInt(), int(EditPlan::FirstChild));
        // The new caption is the target after the fieldset.
        const int created = fieldsetTarget + 1;
        QCOMPARE(plan.valueOf(QStringLiteral("innerText"), created).toString(), caption);
    }
}

void TestFieldsetDialog::htmlColor_data()
{
    // The last two rows are values that are not in the rgb() form and must come through unchanged.
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("html");
    // 64 is 0x40, so three times 64 gives #404040.
    QTest::newRow("rgb") << "rgb(64, 64, 64)"
                         << "#404040";
    // The fourth number is dropped: only 255, 0 and 1 reach the result, as FF, 00 and 01.
    QTest::newRow("rgba") << "rgba(255, 0, 1, 0.5)"
                          << "#FF0001";
    // Each part has two hex digits, so 300 is held at 255 and written as FF.
    QTest::newRow("above 255") << "rgb(300, 0, 0)"
                               << "#FF0000";
    QTest::newRow("hash text") << "#A0B0C0"
                               << "#A0B0C0";
    // A colour name is handed back as it is, not turned into its number.
    QTest::newRow("name") << "red"
                          << "red";
}

void TestFieldsetDialog::htmlColor()
{
    QFETCH(QString, css);
    QFETCH(QString, html);
    QCOMPARE(FieldsetDialog::htmlColor(css), html);
}

void TestFieldsetDialog::borderWidthText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    // A number on its own is taken as pixels.
    QTest::newRow("bare number") << "2"
                                 << "2px";
    // A text that has its unit must not get a second one, as in "3pxpx".
    QTest::newRow("with its unit") << "3px"
                                   << "3px";
    // Empty stays empty. A lone "px" would be no width at all.
    QTest::newRow("empty") << ""
                           << "";
}

void TestFieldsetDialog::borderWidthText()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QCOMPARE(FieldsetDialog::borderWidthText(field), written);
}

// A chosen colour must be kept when a later visit to the chooser is cancelled, and a button whose
// only visit was cancelled must keep its default.
void TestFieldsetDialog::cancelledColourKeepsTheButton()
{
    CommonDialog common;
    QColor answer(10, 20, 30);
    // The lambda holds `answer` by reference, so assigning to the variable later changes what the
    // next click gets.
    common.setColorChooser([&answer](QWidget *, const CommonDialog &) { return answer; });
    FieldsetDialog dialog(&common);
    dialog.colorButton(1)->click();
    // 10, 20 and 30 are 0x0A, 0x14 and 0x1E.
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("Style.background")).toString(),
             QStringLiteral("#0A141E"));
    // A default QColor is invalid, which stands for a cancelled chooser. Button 1 already has a
    // chosen colour to keep, button 0 only its default, so the two clicks cover both cases.
    answer = QColor();
    dialog.colorButton(1)->click();
    dialog.colorButton(0)->click();
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.valueOf(QStringLiteral("Style.background")).toString(),
             QStringLiteral("#0A141E"));
    QCOMPARE(plan.valueOf(QStringLiteral("Style.BorderColor")).toString(),
             QStringLiteral("#404040"));
}

// The strings must match the dialog letter for letter, spelling included, so a changed caption or
// object name has to be changed here too.
void TestFieldsetDialog::namesAndCaptions()
{
    FieldsetDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("Form15"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Form15"));
    QCOMPARE(dialog.styleCombo()->itemText(6), QStringLiteral("Bajorrelive"));
    QCOMPARE(dialog.styleCombo()->itemText(8), QStringLiteral("Ninuno"));
    QCOMPARE(dialog.colorButton(0)->objectName(), QStringLiteral("dcButton5_0"));
    QCOMPARE(dialog.alignCombo()->accessibleName(), QStringLiteral("Alinear:"));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("dcButton1_2")));
}

// Supplies main(). The .moc file must be included after the class, since a Q_OBJECT class declared
// in a .cpp file has no header for moc to work from.
QTEST_MAIN(TestFieldsetDialog)
#include "tst_fieldsetdialog.moc"
