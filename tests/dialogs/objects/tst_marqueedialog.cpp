/*
 * Checks the marquee dialog: how it reads an element's attributes into its controls and what those
 * controls then write into the plan. Most tests load a snapshot built by marquee() and compare
 * both sides, so that a loaded marquee can be confirmed without its meaning changing. The repeat
 * count needs the most care, since a tick box and a text field share it and the tick box decides
 * which of them is written. The remaining tests replace the colour chooser and the function that
 * applies the plan, to play a cancelled choice and a refused edit.
 */
#include "app/colors.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/objects/marqueedialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace zarvela;

namespace {

// The text stands beside the attributes and not among them. Tests that are only about attributes
// leave it out.
ElementSnapshot marquee(const QVariantMap &attributes, const QString &text = {})
{
    return ElementSnapshot::fromVariant({{QStringLiteral("tagName"), QStringLiteral("MARQUEE")},
                                         {QStringLiteral("innerText"), text},
                                         {QStringLiteral("attributes"), attributes}});
}

// Keeps the plan order and adds an empty name for a step that has none, so a comparison with a
// list of names also catches an unexpected step.
QStringList memberNames(const EditPlan &plan)
{
    QStringList names;
    const QVariantList steps = plan.steps();
    for (const QVariant &step : steps)
        names << step.toMap().value(QStringLiteral("name")).toString();
    return names;
}

} // namespace

// Form14: what a marquee dialog shows and what its "&Aceptar" writes.
class TestMarqueeDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshDialogWritesItsDefaults();
    void alwaysTogglesTheCount();
    void load_data();
    void load();
    void numbersAsTheEngineReadsThem_data();
    void numbersAsTheEngineReadsThem();
    void refillLeavesNothingOfTheFirstMarquee();
    void colourButton_data();
    void colourButton();
    void refusedPlanKeepsTheDialogOpen();
    void namesAndCaptions();
};

void TestMarqueeDialog::freshDialogWritesItsDefaults()
{
    MarqueeDialog dialog(nullptr);
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.insertCommand(), QStringLiteral("InsertMarquee"));
    // The first comparison fixes which members are written and in what order; the ones after it
    // look only at values.
    QCOMPARE(memberNames(plan),
             QStringList({QStringLiteral("innerText"), QStringLiteral("direction"),
                          QStringLiteral("scrollDelay"), QStringLiteral("scrollAmount"),
                          QStringLiteral("behavior"), QStringLiteral("loop"),
                          QStringLiteral("bgColor")}));
    QCOMPARE(plan.valueOf(QStringLiteral("innerText")).toString(),
             QStringLiteral("Escriva el texto aqui"));
    QCOMPARE(plan.valueOf(QStringLiteral("direction")).toString(), QStringLiteral("left"));
    QCOMPARE(plan.valueOf(QStringLiteral("scrollDelay")).toString(), QStringLiteral("90"));
    QCOMPARE(plan.valueOf(QStringLiteral("scrollAmount")).toString(), QStringLiteral("3"));
    QCOMPARE(plan.valueOf(QStringLiteral("behavior")).toString(), QStringLiteral("alternate"));
    // -1 means without end. It is written because the tick box is on, even though the disabled
    // count field still holds "1", as checked below.
    QCOMPARE(plan.valueOf(QStringLiteral("loop")).toString(), QStringLiteral("-1"));
    QCOMPARE(plan.valueOf(QStringLiteral("bgColor")).toString(), QStringLiteral("#FFFFFF"));
    QCOMPARE(dialog.textField(3)->text(), QStringLiteral("1"));
    QVERIFY(!dialog.textField(3)->isTextBoxEnabled());
}

// The dialog opens with the tick box on, so the first click takes the tick away and the second
// puts it back.
void TestMarqueeDialog::alwaysTogglesTheCount()
{
    MarqueeDialog dialog(nullptr);
    dialog.alwaysCheck()->click();
    QVERIFY(dialog.textField(3)->isTextBoxEnabled());
    // Taking the tick away only opens the field. Its "1" is kept and becomes the loop value.
    QCOMPARE(dialog.textField(3)->text(), QStringLiteral("1"));
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("loop")).toString(), QStringLiteral("1"));

    dialog.alwaysCheck()->click();
    QVERIFY(!dialog.textField(3)->isTextBoxEnabled());
    // Putting the tick back resets the field to "0", not to the "1" of a fresh dialog. Both states
    // write -1, since a ticked box makes the plan ignore the field.
    QCOMPARE(dialog.textField(3)->text(), QStringLiteral("0"));
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("loop")).toString(), QStringLiteral("-1"));
}

// `direction` and `behaviour` are both indexes for option(), which numbers the two groups in one
// run: 0 left and 1 right, then 2 scroll, 3 slide and 4 alternate. A behaviour therefore never has
// an index below 2.
void TestMarqueeDialog::load_data()
{
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("always");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("color");

    // Makes a marquee whose only attribute is its count, so the other columns of the row show the
    // defaults 0, 4 and #FFFFFF.
    const auto loop = [](const char *value) {
        return QVariantMap{{QStringLiteral("loop"), QLatin1String(value)}};
    };
    // -1 sets the tick and leaves "0" in the disabled field, the same state that ticking the box
    // by hand gives.
    QTest::newRow("loop -1") << loop("-1") << 0 << 4 << true << "0"
                             << "#FFFFFF";
    // A real count takes the tick away and is shown as it stands.
    QTest::newRow("loop 5") << loop("5") << 0 << 4 << false << "5"
                            << "#FFFFFF";
    // A marquee without a count repeats for ever.
    QTest::newRow("no loop") << QVariantMap() << 0 << 4 << true << "0"
                             << "#FFFFFF";
    QTest::newRow("right and slide")
        << QVariantMap{{QStringLiteral("direction"), QStringLiteral("right")},
                       {QStringLiteral("behavior"), QStringLiteral("slide")}}
        << 1 << 3 << true << "0"
        << "#FFFFFF";
    QTest::newRow("scroll") << QVariantMap{{QStringLiteral("behavior"), QStringLiteral("scroll")}}
                            << 0 << 2 << true << "0"
                            << "#FFFFFF";
    // "Right" and "Slide" are not recognised because of their capitals, so both groups show their
    // defaults.
    QTest::newRow("keywords compared with their case")
        << QVariantMap{{QStringLiteral("direction"), QStringLiteral("Right")},
                       {QStringLiteral("behavior"), QStringLiteral("Slide")}}
        << 0 << 4 << true << "0"
        << "#FFFFFF";
    QTest::newRow("colour") << QVariantMap{{QStringLiteral("bgcolor"), QStringLiteral("#1A2B3C")}}
                            << 0 << 4 << true << "0"
                            << "#1A2B3C";
    // The colour as the marquee is painted with it.
    const auto colour = [](const char *value) {
        return QVariantMap{{QStringLiteral("bgcolor"), QLatin1String(value)}};
    };
    // A colour name is turned into its number, because the plan writes the colour in the #RRGGBB
    // form.
    QTest::newRow("colour name") << colour("red") << 0 << 4 << true << "0"
                                 << "#FF0000";
    // Unlike the keywords above, colour names are read without regard to case or to blanks around
    // them.
    QTest::newRow("colour name with spaces and capitals")
        << colour(" Navy ") << 0 << 4 << true << "0"
        << "#000080";
    // Each digit is doubled: f gives FF, 8 gives 88 and 0 gives 00.
    QTest::newRow("#rgb") << colour("#f80") << 0 << 4 << true << "0"
                          << "#FF8800";
    // The old HTML colour rule turns what is no hex digit into 0, so the word becomes c00c0000000.
    // Filled up to twelve digits it splits into c00c, 0000 and 0000, and the first two digits of
    // each part give C0, 00 and 00.
    QTest::newRow("colour from a word") << colour("chucknorris") << 0 << 4 << true << "0"
                                        << "#C00000";
    // There is no colour to show for it, so the button keeps white and the word is not put through
    // the rule above.
    QTest::newRow("transparent paints none") << colour("transparent") << 0 << 4 << true << "0"
                                             << "#FFFFFF";
}

void TestMarqueeDialog::load()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(int, direction);
    QFETCH(int, behaviour);
    QFETCH(bool, always);
    QFETCH(QString, count);
    QFETCH(QString, color);

    // Added to every row, so the delay and the amount are checked along with whatever the row is
    // about. 120 and 7 differ from the 90 and 3 of a fresh dialog and could not be left over from
    // it.
    attributes.insert(QStringLiteral("scrolldelay"), QStringLiteral("120"));
    attributes.insert(QStringLiteral("scrollamount"), QStringLiteral("7"));
    MarqueeDialog dialog(nullptr);
    QVERIFY(dialog.load(marquee(attributes, QStringLiteral("Hola"))));
    QCOMPARE(dialog.textField(0)->text(), QStringLiteral("Hola"));
    QCOMPARE(dialog.textField(1)->text(), QStringLiteral("120"));
    QCOMPARE(dialog.textField(2)->text(), QStringLiteral("7"));
    QVERIFY(dialog.option(direction)->isChecked());
    QVERIFY(dialog.option(behaviour)->isChecked());
    QCOMPARE(dialog.alwaysCheck()->isChecked(), always);
    QCOMPARE(dialog.textField(3)->text(), count);
    // The field can be edited exactly when the tick is off, so the two states are checked as
    // opposites.
    QCOMPARE(dialog.textField(3)->isTextBoxEnabled(), !always);
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("bgColor")).toString(), color);
}

void TestMarqueeDialog::numbersAsTheEngineReadsThem_data()
{
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("always");
    QTest::addColumn<QString>("count");

    // A null pointer leaves the attribute out, whereas "" puts it in with an empty value. The rows
    // need both, since the dialog must treat them alike.
    const auto numbers = [](const char *delay, const char *amount, const char *loop) {
        QVariantMap attributes;
        const char *const names[] = {"scrolldelay", "scrollamount", "loop"};
        const char *const values[] = {delay, amount, loop};
        for (int i = 0; i < 3; ++i) {
            // Tests the pointer, not the text, which is what lets "" through as an attribute.
            if (values[i])
                attributes.insert(QLatin1String(names[i]), QLatin1String(values[i]));
        }
        return attributes;
    };
    // Without a number of its own a marquee moves by its element's: 85 ms, 6 pixels.
    QTest::newRow("none of its own") << numbers(nullptr, nullptr, nullptr) << "85"
                                     << "6" << true << "0";
    // A word and an empty text have no number in them, so they count as absent: 85, 6 and
    // repeating without end.
    QTest::newRow("words") << numbers("lento", "", "infinite") << "85"
                           << "6" << true << "0";
    // Reading stops at the first character that cannot belong to a whole number. "2.9" gives 2 and
    // not 3, so the fraction is cut off and not rounded; " 4px" loses its blank and its unit.
    QTest::newRow("fractions and units") << numbers("60.5", " 4px", "2.9") << "60"
                                         << "4" << false << "2";
    // The plus sign and the leading zeros go, while a negative amount is kept. A count of "0" is a
    // number like any other: it leaves the tick off, although an endless marquee shows the same
    // "0" in its field.
    QTest::newRow("signs and zeros") << numbers("+007", "-3", "0") << "7"
                                     << "-3" << false << "0";
    // The blanks around it do not stop -1 from being read as without end.
    QTest::newRow("minus one") << numbers("10", "2", " -1 ") << "10"
                               << "2" << true << "0";
}

// A marquee's numbers show as the engine reads them, so that what the dialog loads is what
// it can confirm.
void TestMarqueeDialog::numbersAsTheEngineReadsThem()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(QString, delay);
    QFETCH(QString, amount);
    QFETCH(bool, always);
    QFETCH(QString, count);

    MarqueeDialog dialog(nullptr);
    QVERIFY(dialog.load(marquee(attributes)));
    QCOMPARE(dialog.textField(1)->text(), delay);
    QCOMPARE(dialog.textField(2)->text(), amount);
    QCOMPARE(dialog.alwaysCheck()->isChecked(), always);
    QCOMPARE(dialog.textField(3)->text(), count);
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.valueOf(QStringLiteral("scrollDelay")).toString(), delay);
    QCOMPARE(plan.valueOf(QStringLiteral("scrollAmount")).toString(), amount);
    // With the tick on the field shows "0" but the plan must say -1; writing the field's text
    // would turn an endless marquee into one with a count of 0.
    QCOMPARE(plan.valueOf(QStringLiteral("loop")).toString(),
             always ? QStringLiteral("-1") : count);
}

// A double-click on a second marquee while the dialog is open fills it again.
void TestMarqueeDialog::refillLeavesNothingOfTheFirstMarquee()
{
    // All four attributes differ from their defaults, so any of them left over after the second
    // load shows in the plan.
    MarqueeDialog dialog(nullptr);
    QVERIFY(dialog.load(marquee({{QStringLiteral("direction"), QStringLiteral("right")},
                                 {QStringLiteral("behavior"), QStringLiteral("slide")},
                                 {QStringLiteral("loop"), QStringLiteral("5")},
                                 {QStringLiteral("bgcolor"), QStringLiteral("#FF0000")}})));
    // The second marquee has no attributes at all. load() must therefore set a control back when
    // an attribute is missing, and not just skip it.
    QVERIFY(dialog.load(marquee({})));
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.valueOf(QStringLiteral("direction")).toString(), QStringLiteral("left"));
    QCOMPARE(plan.valueOf(QStringLiteral("behavior")).toString(), QStringLiteral("alternate"));
    QCOMPARE(plan.valueOf(QStringLiteral("loop")).toString(), QStringLiteral("-1"));
    QCOMPARE(plan.valueOf(QStringLiteral("bgColor")).toString(), QStringLiteral("#FFFFFF"));
}

void TestMarqueeDialog::colourButton_data()
{
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("chosen") << QColor(0x12, 0x34, 0x56) << "#123456";
    // An invalid QColor is how a cancelled chooser answers. The button must then keep the white it
    // had.
    QTest::newRow("cancelled") << QColor() << "#FFFFFF";
}

void TestMarqueeDialog::colourButton()
{
    QFETCH(QColor, chosen);
    QFETCH(QString, written);
    CommonDialog common;
    // The shared dialog already holds another colour. If a cancelled choice read that one in place
    // of the button's own, the plan would say #00FF00 and the second row would fail.
    common.setColor(Qt::green);
    // Captured by value, as one answer serves the whole row. The CommonDialog is declared before
    // the dialog that points to it, so it is destroyed after it.
    common.setColorChooser([chosen](QWidget *, const CommonDialog &) { return chosen; });
    MarqueeDialog dialog(&common);
    dialog.colorButton()->click();
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("bgColor")).toString(), written);
}

// When the edit is refused the user must be able to correct the value, so confirm() reports false,
// the window stays and the reason is shown.
void TestMarqueeDialog::refusedPlanKeepsTheDialogOpen()
{
    MarqueeDialog dialog(nullptr);
    // Has to be shown first, or isVisible() would be false below whatever confirm() did.
    dialog.show();
    // Stands in for the code that carries out the plan. It refuses any plan, so the dialog's
    // values do not matter here.
    dialog.setApplier([](const EditPlan &) {
        return Status::failure(QStringLiteral("El valor «x» de scrollDelay no es válido."));
    });
    QVERIFY(!dialog.confirm());
    QVERIFY(dialog.isVisible());
    // The box is looked up after confirm() has returned, so it must be opened without waiting for
    // an answer; a blocking one would hang the test, as nobody closes it.
    auto *message = dialog.findChild<QMessageBox *>(QStringLiteral("message"));
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("El valor «x» de scrollDelay no es válido."));
    // The message carries the text of the failure alone, without a warning sign.
    QCOMPARE(message->icon(), QMessageBox::NoIcon);
}

// Object names and captions are fixed strings shared with the dialog; the comparisons go letter by
// letter, so they have to change together.
void TestMarqueeDialog::namesAndCaptions()
{
    MarqueeDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("Form14"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Marquesina"));
    const char *const names[] = {"Text1_0",     "Text1_1",     "Text1_2",  "Text1_3",
                                 "Option1_0",   "Option1_4",   "Check1_0", "Color",
                                 "dcButton1_0", "dcButton1_2", "Label1_3"};
    // Only the existence of these controls is checked. The name is passed as the message, so a
    // failure says which one is missing.
    for (const char *name : names)
        QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(dialog.option(2)->text(), QStringLiteral("Deplazar"));
    // The accessible name sits on the inner line edit, the widget that takes the focus, and not on
    // the TextField around it.
    QCOMPARE(dialog.textField(1)->textBox()->accessibleName(), QStringLiteral("Retardo:"));
}

// Supplies main(). The .moc include stays at the end because it needs the full class declaration
// above it.
QTEST_MAIN(TestMarqueeDialog)
#include "tst_marqueedialog.moc"
