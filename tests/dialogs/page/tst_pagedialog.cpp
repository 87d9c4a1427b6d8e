/*
 * Drives the page dialog without a web page. A typical test hands a hand-made PageSnapshot to
 * load(), works the controls as a user would and reads the EditPlan that plan() returns. The plan
 * is inspected as a list of step maps, where "existing" steps give elements their target numbers
 * and written values are looked up by member name and target. File and colour choosers are lambdas
 * set on a CommonDialog, so no system dialog opens. load() has to come before the control changes,
 * and a new plan() after them, because a plan holds the state at the time of the call.
 */
#include "app/colors.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/page/pagedialog.h"
#include "dialogs/spinnerfield.h"
#include "tabwalk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QUrl>
#include <QtTest>

using namespace zarvela;

namespace {

// These ids are how the page tells its elements apart, not the target numbers a plan deals out.
// Body and OldSound need different ids, or targetOf() would mix them up.
const Element Body(QStringLiteral("1"));
const Element OldSound(QStringLiteral("3"));

// The baseline page that the tests load as it is or change. It sets no sound, and its margins are
// ones the dialog takes as not specified, so both margin rows load ticked and show 0.
PageSnapshot page()
{
    PageSnapshot page;
    page.title = QStringLiteral("Inicio");
    page.background = QStringLiteral("/home/ana/fondo.gif");
    // The order matters: background, text, link, visited link, active link. Index i is the colour
    // of colorButton(i), so overwriting entry 0 changes the background alone.
    page.colors =
        QStringList{QStringLiteral("#FFFFF0"), QStringLiteral("#000010"), QStringLiteral("#0000F0"),
                    QStringLiteral("#F000F0"), QStringLiteral("#F00000")};
    page.topMargin = QStringLiteral("15");
    page.leftMargin = QStringLiteral("10");
    page.body = Body;
    return page;
}

PageSnapshot pageWithSound(const QString &loop)
{
    PageSnapshot withSound = page();
    withSound.hasSound = true;
    withSound.soundSource = QStringLiteral("file:///home/ana/a.wav");
    withSound.soundLoop = loop;
    withSound.sounds = {OldSound};
    return withSound;
}

QList<QVariantMap> stepsOf(const EditPlan &plan, const QString &op)
{
    QList<QVariantMap> found;
    const QVariantList steps = plan.steps();
    for (const QVariant &entry : steps) {
        if (entry.toMap().value(QStringLiteral("op")) == op)
            found << entry.toMap();
    }
    return found;
}

// Blanks and empty parts survive the split, which the odd colour texts rely on: in
// "#abc|chucknorris| navy |transparent" the third entry keeps a space on both sides.
QStringList texts(const char *list)
{
    return QString::fromUtf8(list).split(u'|');
}

// Finds the number under which the plan refers to an element by matching ids in its "existing"
// steps. An element the plan does not name gives -1, and a step without a target gives 0, so a
// usable number is above 0.
int targetOf(const EditPlan &plan, const Element &element)
{
    const QList<QVariantMap> named = stepsOf(plan, QStringLiteral("existing"));
    for (const QVariantMap &step : named) {
        if (step.value(QStringLiteral("element")).toString() == element.id())
            return step.value(QStringLiteral("target")).toInt();
    }
    return -1;
}

} // namespace

// Form3: the page's title, picture, sound, colours and margins.
class TestPageDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls these slots in the order declared and pairs a slot with its rows by the _data
    // suffix, so both names have to change together. Each test builds its own dialog and does not
    // depend on what another left behind.
    void designedState();
    void tabVisitsEveryControl_data();
    void tabVisitsEveryControl();
    void opensCentredOnTheScreenOnce();
    void changedValuesWritten();
    void untouchedConfirmWritesNothing_data();
    void untouchedConfirmWritesNothing();
    void margins_data();
    void margins();
    void unlockedMarginWritesItsValue();
    void sound_data();
    void sound();
    void coloursShownAsThePageShowsThem_data();
    void coloursShownAsThePageShowsThem();
    void unsetColoursKeepTheirLook();
    void browse_data();
    void browse();
    void cancelledChoicesChangeNothing();
    void refusedPlanKeepsTheDialogOpen();
    void namesAndCaptions();
};

// Looks at the dialog before any load(). A ticked row is locked: its minus and plus buttons are
// off and it shows 0, though here the text box itself stays on.
void TestPageDialog::designedState()
{
    PageDialog dialog(nullptr);
    for (int row = 0; row < 3; ++row) {
        QVERIFY(dialog.check(row)->isChecked());
        QVERIFY(!dialog.spinner(row)->minusButton()->isEnabled());
        QVERIFY(!dialog.spinner(row)->plusButton()->isEnabled());
        QVERIFY(dialog.spinner(row)->valueField()->isTextBoxEnabled());
        QCOMPARE(dialog.spinner(row)->text(), QStringLiteral("0"));
    }
    dialog.check(0)->click();
    QVERIFY(dialog.spinner(0)->minusButton()->isEnabled());
    // The second click must have no effect: the value goes from 0 to -1 and stays there, so -1 is
    // the lowest this button reaches in row 0.
    dialog.spinner(0)->minusButton()->click();
    dialog.spinner(0)->minusButton()->click();
    QCOMPARE(dialog.spinner(0)->text(), QStringLiteral("-1"));
}

// Tab came back from "Cancelar" to the picture's field and never again to the title's.
void TestPageDialog::tabVisitsEveryControl_data()
{
    QTest::addColumn<bool>("unlockTopMargin");
    QTest::addColumn<QStringList>("order");
    // Builds the expected round, with the controls of the top margin put between the last colour
    // button and row 2. The first name stands again at the end to prove that the walk closes. Row
    // 0 is entered at its value field, rows 1 and 2 at their check box.
    const auto round = [](const QStringList &topMargin) {
        return QStringList{QStringLiteral("Text1_2"),     QStringLiteral("Text1_0"),
                           QStringLiteral("dcButton1_0"), QStringLiteral("Text1_1"),
                           QStringLiteral("dcButton1_1"), QStringLiteral("TextValue_0"),
                           QStringLiteral("Check1_0"),    QStringLiteral("dcButton5_0"),
                           QStringLiteral("dcButton5_1"), QStringLiteral("dcButton5_2"),
                           QStringLiteral("dcButton5_3"), QStringLiteral("dcButton5_4")} +
               topMargin +
               QStringList{QStringLiteral("Check1_2"), QStringLiteral("TextValue_2"),
                           QStringLiteral("dcButton3_0"), QStringLiteral("dcButton3_1"),
                           QStringLiteral("Text1_2")};
    };
    // A locked row offers only its box and its value field, as Tab skips the disabled buttons.
    // That makes 12 + 2 + 5 = 19 names for 18 controls.
    QTest::newRow("as opened") << false
                               << round(
                                      {QStringLiteral("Check1_1"), QStringLiteral("TextValue_1")});
    // Unlocking enables the minus and plus buttons, which join the round on either side of the
    // value field: 21 names for 20 controls.
    QTest::newRow("top margin unlocked")
        << true
        << round({QStringLiteral("Check1_1"), QStringLiteral("Menos_1"),
                  QStringLiteral("TextValue_1"), QStringLiteral("Mas_1")});
}

void TestPageDialog::tabVisitsEveryControl()
{
    QFETCH(bool, unlockTopMargin);
    QFETCH(QStringList, order);
    PageDialog dialog(nullptr);
    if (unlockTopMargin)
        dialog.check(PageDialog::TopMarginRow)->click();
    dialog.show();
    // Tab moves the focus only in the active window, so an exposed window is not enough and the
    // walk must not start earlier.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(TabWalk::walk(), order);
}

// The dialog opened centred over the main window. It opens centred on that window's screen the
// first time and, shown again, where the user left it.
void TestPageDialog::opensCentredOnTheScreenOnce()
{
    // Small and near the corner, this window has its middle at about (110, 85), far from the
    // middle of a usual screen, so a dialog centred over it would not pass below. It is declared
    // before the dialog and so destroyed after it.
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    PageDialog dialog(nullptr, &owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint middle = owner.screen()->availableGeometry().center();
    QVERIFY((dialog.frameGeometry().center() - middle).manhattanLength() <= 2);
    dialog.hide();
    // The shift of 50 pixels in all is far above the 2 pixels of rounding allowed before, so a
    // second centring on the next show would be noticed.
    dialog.move(dialog.pos() + QPoint(30, 20));
    const QPoint left = dialog.pos();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pos(), left);
}

// What the user changes is written, each to its place.
void TestPageDialog::changedValuesWritten()
{
    CommonDialog common;
    QList<QColor> chosen{QColor(0x10, 0x20, 0x30), QColor(0x40, 0x50, 0x60),
                         QColor(0x70, 0x80, 0x90), QColor(0xA0, 0xB0, 0xC0),
                         QColor(0xD0, 0xE0, 0xF0)};
    // Each call hands out the next colour and shortens the list, so button i gets entry i only
    // while the buttons are clicked in order and once each. A sixth call would meet an empty list,
    // which takeFirst() does not allow.
    common.setColorChooser(
        [&chosen](QWidget *, const CommonDialog &) { return chosen.takeFirst(); });
    PageDialog dialog(&common);
    dialog.load(page());
    dialog.textField(2)->setText(QStringLiteral("Nuevo"));
    dialog.textField(0)->setText(QStringLiteral("/home/ana/otro.gif"));
    for (int i = 0; i < 5; ++i)
        dialog.colorButton(i)->click();
    // The row loads locked and has to be unlocked first, because the number in its field counts
    // only in an unlocked row.
    dialog.check(PageDialog::TopMarginRow)->click();
    dialog.spinner(PageDialog::TopMarginRow)->setText(QStringLiteral("7"));

    const EditPlan plan = dialog.plan();
    QVERIFY(!plan.isInsertion());
    const int body = targetOf(plan, Body);
    QVERIFY(body > 0);
    // The title and the five colours are written on the document, while the picture and the
    // margins go to the body.
    const int document = EditPlan::DocumentTarget;
    QCOMPARE(plan.valueOf(QStringLiteral("title"), document).toString(), QStringLiteral("Nuevo"));
    QCOMPARE(plan.valueOf(QStringLiteral("background"), body).toString(),
             QStringLiteral("/home/ana/otro.gif"));
    QCOMPARE(plan.valueOf(QStringLiteral("bgColor"), document).toString(),
             QStringLiteral("#102030"));
    QCOMPARE(plan.valueOf(QStringLiteral("fgColor"), document).toString(),
             QStringLiteral("#405060"));
    QCOMPARE(plan.valueOf(QStringLiteral("linkColor"), document).toString(),
             QStringLiteral("#708090"));
    QCOMPARE(plan.valueOf(QStringLiteral("vlinkColor"), document).toString(),
             QStringLiteral("#A0B0C0"));
    QCOMPARE(plan.valueOf(QStringLiteral("alinkColor"), document).toString(),
             QStringLiteral("#D0E0F0"));
    QCOMPARE(plan.valueOf(QStringLiteral("topMargin"), body).toString(), QStringLiteral("7"));
    // The left margin row was not touched, so the plan holds no value for it, not even the 10 the
    // page already has.
    QVERIFY(!plan.valueOf(QStringLiteral("leftMargin"), body).isValid());
    QVERIFY(stepsOf(plan, QStringLiteral("create")).isEmpty());
    QVERIFY(stepsOf(plan, QStringLiteral("remove")).isEmpty());
}

void TestPageDialog::untouchedConfirmWritesNothing_data()
{
    QTest::addColumn<QStringList>("colors");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("loop"); // empty: no sound

    QTest::newRow("numbered colours") << page().colors << "15"
                                      << "10"
                                      << "";
    QTest::newRow("named colours") << texts("black|white|blue|Purple|red") << "0"
                                   << "0"
                                   << "";
    QTest::newRow("unset colours and margins") << QStringList(5, QString()) << ""
                                               << ""
                                               << "";
    // The dialog shows such texts in another form than the page has them, for example 12 for
    // "12px" and #AABBCC for "#abc". Writing the shown form back would replace the page's own
    // text.
    QTest::newRow("colours and margins as odd texts")
        << texts("#abc|chucknorris| navy |transparent|#12345") << "12px"
        << "abc"
        << "";
    QTest::newRow("a sound played for ever") << page().colors << "15"
                                             << "10"
                                             << "-1";
    QTest::newRow("a sound played four times") << page().colors << "15"
                                               << "10"
                                               << "4";
    QTest::newRow("a sound without a loop") << page().colors << "15"
                                            << "10"
                                            << " ";
}

// A confirm of what the dialog showed makes no change of the page at all: a value written
// back as shown may not be the page's own text for it (a colour name read as a number).
void TestPageDialog::untouchedConfirmWritesNothing()
{
    QFETCH(QStringList, colors);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, loop);
    // The check for an empty text comes before the trim. A loop of " " therefore gives a page with
    // a sound whose loop is empty, while "" gives a page without a sound.
    PageSnapshot snapshot = loop.isEmpty() ? page() : pageWithSound(loop.trimmed());
    snapshot.colors = colors;
    snapshot.topMargin = top;
    snapshot.leftMargin = left;
    PageDialog dialog(nullptr);
    dialog.load(snapshot);
    const EditPlan plan = dialog.plan();
    const QVariantList steps = plan.steps();
    // An "existing" step only gives an element its number, so a plan made up of these alone leaves
    // the page as it was.
    for (const QVariant &step : steps)
        QCOMPARE(step.toMap().value(QStringLiteral("op")).toString(), QStringLiteral("existing"));
}

void TestPageDialog::margins_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("topLocked");
    QTest::addColumn<bool>("leftLocked");
    QTest::addColumn<QString>("topField");
    QTest::addColumn<QString>("leftField");
    QTest::addColumn<QString>("topWritten"); // with its box turned the other way
    QTest::addColumn<QString>("leftWritten");
    // 15 on top and 10 on the left count as not specified, so both rows load locked and show 0 in
    // place of the page's number.
    QTest::newRow("15 and 10") << "15"
                               << "10" << true << true << "0"
                               << "0"
                               << "0"
                               << "0";
    QTest::newRow("0 and 0") << "0"
                             << "0" << false << false << "0"
                             << "0"
                             << ""
                             << "";
    // The same two numbers swapped are real settings, because each margin is compared with a
    // default of its own.
    QTest::newRow("10 and 15") << "10"
                               << "15" << false << false << "10"
                               << "15"
                               << ""
                               << "";
    QTest::newRow("unset") << ""
                           << "" << true << true << "0"
                           << "0"
                           << "0"
                           << "0";
    // A text that is no plain number still counts as a set margin. Its leading digits are taken,
    // so "12px" shows 12, while "abc" has none and shows 0.
    QTest::newRow("not numbers") << "12px"
                                 << "abc" << false << false << "12"
                                 << "0"
                                 << ""
                                 << "";
}

void TestPageDialog::margins()
{
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(bool, topLocked);
    QFETCH(bool, leftLocked);
    QFETCH(QString, topField);
    QFETCH(QString, leftField);
    QFETCH(QString, topWritten);
    QFETCH(QString, leftWritten);

    PageSnapshot snapshot = page();
    snapshot.topMargin = top;
    snapshot.leftMargin = left;
    PageDialog dialog(nullptr);
    dialog.load(snapshot);
    QCOMPARE(dialog.check(PageDialog::TopMarginRow)->isChecked(), topLocked);
    QCOMPARE(dialog.check(PageDialog::LeftMarginRow)->isChecked(), leftLocked);
    QCOMPARE(dialog.spinner(PageDialog::TopMarginRow)->plusButton()->isEnabled(), !topLocked);
    // After load() the text box follows the lock as well, unlike in the designed state, where it
    // is on although the row is ticked.
    QCOMPARE(dialog.spinner(PageDialog::TopMarginRow)->valueField()->isTextBoxEnabled(),
             !topLocked);
    QCOMPARE(dialog.spinner(PageDialog::TopMarginRow)->text(), topField);
    QCOMPARE(dialog.spinner(PageDialog::LeftMarginRow)->text(), leftField);
    // Untouched, a row is not written: the page keeps its own text for the margin.
    QVERIFY(!dialog.plan().valueOf(QStringLiteral("topMargin"), 1).isValid());
    QVERIFY(!dialog.plan().valueOf(QStringLiteral("leftMargin"), 1).isValid());

    // Once the user turns each row's box the other way, the row is written as it then says.
    dialog.check(PageDialog::TopMarginRow)->click();
    dialog.check(PageDialog::LeftMarginRow)->click();
    const EditPlan plan = dialog.plan();
    const int body = targetOf(plan, Body);
    QCOMPARE(plan.valueOf(QStringLiteral("topMargin"), body).toString(), topWritten);
    QCOMPARE(plan.valueOf(QStringLiteral("leftMargin"), body).toString(), leftWritten);
}

// The page's top margin of 15 loads as a locked row that shows 0, so counting starts there and two
// clicks give 2, not 17.
void TestPageDialog::unlockedMarginWritesItsValue()
{
    PageDialog dialog(nullptr);
    dialog.load(page());
    dialog.check(PageDialog::TopMarginRow)->click();
    dialog.spinner(PageDialog::TopMarginRow)->plusButton()->click();
    dialog.spinner(PageDialog::TopMarginRow)->plusButton()->click();
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.valueOf(QStringLiteral("topMargin"), targetOf(plan, Body)).toString(),
             QStringLiteral("2"));
}

// An empty field column leaves the address alone, and an empty count leaves the number alone. The
// text "<empty>" instead sets the address to an empty text, so that an emptied field is tried as
// well as one that was not edited.
void TestPageDialog::sound_data()
{
    QTest::addColumn<bool>("hadSound");
    QTest::addColumn<QString>("loop");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("always");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("writtenLoop"); // empty: no new sound
    QTest::addColumn<bool>("oldRemoved");

    QTest::newRow("no sound, field empty") << false << ""
                                           << "" << true << "0"
                                           << "" << false;
    QTest::newRow("new sound for ever") << false << ""
                                        << "file:///C:\\s\\a.wav" << true << ""
                                        << "-1" << false;
    QTest::newRow("new sound three times") << false << ""
                                           << "file:///C:\\s\\a.wav" << false << "3"
                                           << "3" << false;
    // A page keeps one sound: a new one replaces the old one.
    QTest::newRow("replaces the page's sound") << true << "-1"
                                               << "file:///home/ana/b.wav" << true << ""
                                               << "-1" << true;
    QTest::newRow("replaces the page's sound, counted") << true << "4"
                                                        << "file:///home/ana/b.wav" << false << "2"
                                                        << "2" << true;
    // The field starts empty; left empty, it keeps the page's sound as it is.
    QTest::newRow("the page's sound untouched") << true << "4"
                                                << "" << false << ""
                                                << "" << false;
    // Even a changed count, 5 against the page's 4, writes nothing, because the count belongs to a
    // new sound and no address is given for one.
    QTest::newRow("a count alone keeps the page's sound") << true << "4"
                                                          << "" << false << "5"
                                                          << "" << false;
    QTest::newRow("an emptied field keeps the page's sound") << true << "-1"
                                                             << "<empty>" << true << ""
                                                             << "" << false;
}

void TestPageDialog::sound()
{
    QFETCH(bool, hadSound);
    QFETCH(QString, loop);
    QFETCH(QString, field);
    QFETCH(bool, always);
    QFETCH(QString, count);
    QFETCH(QString, writtenLoop);
    QFETCH(bool, oldRemoved);

    PageDialog dialog(nullptr);
    dialog.load(hadSound ? pageWithSound(loop) : page());
    // The page's own sound is not put into the controls: the address is empty and the box is
    // ticked even when the page has a sound with a loop of 4.
    QCOMPARE(dialog.textField(1)->text(), QString());
    QVERIFY(dialog.check(PageDialog::LoopRow)->isChecked());
    if (field == QLatin1String("<empty>"))
        dialog.textField(1)->setText(QString());
    else if (!field.isEmpty())
        dialog.textField(1)->setText(field);
    if (dialog.check(PageDialog::LoopRow)->isChecked() != always)
        dialog.check(PageDialog::LoopRow)->click();
    if (!count.isEmpty())
        dialog.spinner(PageDialog::LoopRow)->setText(count);

    const EditPlan plan = dialog.plan();
    const QList<QVariantMap> created = stepsOf(plan, QStringLiteral("create"));
    const QList<QVariantMap> removed = stepsOf(plan, QStringLiteral("remove"));
    QCOMPARE(created.size(), writtenLoop.isEmpty() ? 0 : 1);
    if (!writtenLoop.isEmpty()) {
        const QVariantMap create = created.constFirst();
        QCOMPARE(create.value(QStringLiteral("tag")).toString(), QStringLiteral("bgsound"));
        QCOMPARE(create.value(QStringLiteral("target")).toInt(), targetOf(plan, Body));
        QCOMPARE(create.value(QStringLiteral("before")).toInt(), int(EditPlan::FirstChild));
        // Made right after the body is named.
        const int sound = targetOf(plan, Body) + 1;
        // Compared with the text in the field, so the address has to go through unaltered, the
        // backslashes of a Windows path included.
        QCOMPARE(plan.valueOf(QStringLiteral("src"), sound).toString(),
                 dialog.textField(1)->text());
        QCOMPARE(plan.valueOf(QStringLiteral("loop"), sound).toString(), writtenLoop);
    }
    QCOMPARE(removed.size(), oldRemoved ? 1 : 0);
    if (oldRemoved)
        QCOMPARE(removed.constFirst().value(QStringLiteral("target")).toInt(),
                 targetOf(plan, OldSound));
}

void TestPageDialog::coloursShownAsThePageShowsThem_data()
{
    QTest::addColumn<QString>("color"); // the page's text for its background colour
    QTest::addColumn<QString>("shown");
    QTest::newRow("black") << "black"
                           << "#000000";
    QTest::newRow("white") << "white"
                           << "#FFFFFF";
    QTest::newRow("blue") << "Blue"
                          << "#0000FF";
    QTest::newRow("#rgb") << "#f80"
                          << "#FF8800";
    QTest::newRow("#rrggbb") << "#12abcd"
                             << "#12ABCD";
    // HTML reads a word as a colour too. Letters that are no hex digits count as 0, which gives
    // c00c0000000; this is padded to twelve digits and cut into c00c, 0000 and 0000. The first two
    // digits of each part make C0, 00 and 00.
    QTest::newRow("a word") << "chucknorris"
                            << "#C00000";
    QTest::newRow("transparent sets none") << "transparent"
                                           << "#FFFFFF";
    QTest::newRow("unset") << ""
                           << "#FFFFFF";
}

// The swatches show the colours as the page shows them.
void TestPageDialog::coloursShownAsThePageShowsThem()
{
    QFETCH(QString, color);
    QFETCH(QString, shown);
    PageSnapshot snapshot = page();
    snapshot.colors[0] = color;
    PageDialog dialog(nullptr);
    dialog.load(snapshot);
    QCOMPARE(Colors::colorToHtml(Colors::colorNumber(dialog.colorButton(0)->backColor())), shown);
}

// A page without colours of its own must not turn black on a confirm: its swatches show what
// the page shows, and nothing is written for them.
void TestPageDialog::unsetColoursKeepTheirLook()
{
    PageSnapshot snapshot = page();
    snapshot.colors = QStringList(5, QString());
    PageDialog dialog(nullptr);
    dialog.load(snapshot);
    // Matched by index with the members below and with colorButton(i): swatch 3 stands for
    // vlinkColor and shows #551A8B. If unset colours were read as the number 0, the swatches would
    // be black and just entry 1 would match.
    const char *const looks[] = {"#FFFFFF", "#000000", "#0000EE", "#551A8B", "#FF0000"};
    const char *const members[] = {"bgColor", "fgColor", "linkColor", "vlinkColor", "alinkColor"};
    const EditPlan plan = dialog.plan();
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Colors::colorToHtml(Colors::colorNumber(dialog.colorButton(i)->backColor())),
                 QLatin1String(looks[i]));
        QVERIFY(!plan.valueOf(QLatin1String(members[i]), EditPlan::DocumentTarget).isValid());
    }
}

void TestPageDialog::browse_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("picture, bare path")
        << 0 << "Imagen de fondo" << 0 << "/home/ana/mis fotos/a.gif";
    // The same file as above, but the sound field takes an address. QUrl computes it, so the test
    // does not fix how the blank in the path is spelled.
    QTest::newRow("sound, file address")
        << 1 << "Sonido de fondo" << 1
        << QUrl::fromLocalFile(QStringLiteral("/home/ana/mis fotos/a.gif")).toString();
}

void TestPageDialog::browse()
{
    QFETCH(int, button);
    QFETCH(QString, title);
    QFETCH(int, field);
    QFETCH(QString, expected);

    CommonDialog common;
    QString askedTitle;
    common.setFileChooser([&askedTitle](QWidget *, const CommonDialog &dialog) {
        askedTitle = dialog.dialogTitle();
        return QStringLiteral("/home/ana/mis fotos/a.gif");
    });
    PageDialog dialog(&common);
    dialog.browseButton(button)->click();
    QCOMPARE(askedTitle, title);
    QCOMPARE(common.flags(), 4100);
    QCOMPARE(dialog.textField(field)->text(), expected);
    // Checks the expectation itself: for the sound the computed text has to be a file address,
    // while for field 0 a bare path is right.
    QVERIFY(expected.startsWith(QLatin1String("file:///home")) || field == 0);
}

void TestPageDialog::cancelledChoicesChangeNothing()
{
    CommonDialog common;
    // An empty path and an invalid QColor are the answers of a cancelled chooser. Taken as values,
    // they would clear the picture and replace the colour.
    common.setFileChooser([](QWidget *, const CommonDialog &) { return QString(); });
    common.setColorChooser([](QWidget *, const CommonDialog &) { return QColor(); });
    PageDialog dialog(&common);
    dialog.load(page());
    dialog.browseButton(0)->click();
    dialog.colorButton(0)->click();
    QCOMPARE(dialog.textField(0)->text(), QStringLiteral("/home/ana/fondo.gif"));
    QCOMPARE(Colors::colorToHtml(Colors::colorNumber(dialog.colorButton(0)->backColor())),
             QStringLiteral("#FFFFF0"));
    QCOMPARE(dialog.plan().stepCount(), 1); // the body named, nothing written
}

void TestPageDialog::refusedPlanKeepsTheDialogOpen()
{
    PageDialog dialog(nullptr);
    dialog.load(page());
    dialog.show();
    // The applier stands between the dialog and the page: confirm() hands it the plan and acts on
    // the Status it returns. This one refuses whatever it is given, so no page is needed.
    dialog.setApplier(
        [](const EditPlan &) { return Status::failure(QStringLiteral("La página no responde.")); });
    QVERIFY(!dialog.confirm());
    QVERIFY(dialog.isVisible());
    // The test gets this far only if confirm() returns without waiting for the message to be
    // answered. The box can still be found as a child by its object name, and it shows the
    // applier's text unaltered.
    auto *message = dialog.findChild<QMessageBox *>(QStringLiteral("message"));
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("La página no responde."));
}

void TestPageDialog::namesAndCaptions()
{
    PageDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("Form3"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Propiedades de la pagina"));
    QCOMPARE(dialog.colorButton(3)->text(), QStringLiteral("Hipervínclo visitado"));
    QCOMPARE(dialog.colorButton(4)->text(), QStringLiteral("Hipevinculo Activo"));
    QCOMPARE(dialog.check(1)->text(), QStringLiteral("Especificar margen superior"));
    const char *const names[] = {"Text1_0",     "Text1_1",     "Text1_2",     "Menos_0",
                                 "Mas_2",       "TextValue_1", "dcButton1_1", "dcButton3_0",
                                 "dcButton3_1", "dcButton5_4"};
    for (const char *name : names)
        QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
}

QTEST_MAIN(TestPageDialog)
#include "tst_pagedialog.moc"
