/*
 * Drives property dialogs with no document behind them, building them by form name in make() and
 * looking up their controls by object name. The confirm and key tests give the dialog an Applier,
 * which takes the place of the page: it keeps the plans it is handed and answers with a preset
 * Status, so a test can see both what was sent and how the dialog reacts. The remaining tests look
 * at focus order, placement, the file chooser and registration. The applier has to be set before
 * confirm() or a key reaches the dialog.
 */
#include "../dialogprobe.h"
#include "app/attributetables.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/objects/fieldsetdialog.h"
#include "dialogs/objects/imagebuttondialog.h"
#include "dialogs/objects/inlineframedialog.h"
#include "dialogs/objects/marqueedialog.h"
#include "dialogs/objects/objectdialogs.h"
#include "dialogs/propertydialogs.h"
#include "tabwalk.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// The caller owns the dialog. Tests that do not open a file chooser leave common null; browse()
// passes its own, declared ahead of the dialog so that it outlives it.
std::unique_ptr<PropertyDialog> make(const QString &form, CommonDialog *common = nullptr)
{
    if (form == QLatin1String("Form10"))
        return std::make_unique<ImageButtonDialog>(common);
    if (form == QLatin1String("Form14"))
        return std::make_unique<MarqueeDialog>(common);
    if (form == QLatin1String("Form15"))
        return std::make_unique<FieldsetDialog>(common);
    // The inline frame is the fallback, so "Form9" gets here without a comparison, and so would a
    // misspelt form name: such a row would run against this dialog instead of failing here.
    return std::make_unique<InlineFrameDialog>(common);
}

// The name a user knows the focused control by: a field's, not its text box's.
QString focusedName(QWidget &dialog)
{
    QWidget *focused = dialog.focusWidget();
    // The cast of a null focus widget gives null, so the && stops before parentWidget() is called
    // on it. The parent must be a TextField as well; any other line edit goes by its own object
    // name.
    if (qobject_cast<QLineEdit *>(focused) && qobject_cast<TextField *>(focused->parentWidget()))
        return focused->parentWidget()->objectName();
    // With nothing focused the answer is an empty string, which matches no expected control name,
    // so the comparison fails with a readable message.
    return focused ? focused->objectName() : QString();
}

// The callback from function() holds this object's address, so an Applier must neither move nor go
// away while the dialog can still call it.
struct Applier
{
    // A default Status counts as success, which appliedPlanCloses() relies on. A refusal is put in
    // with Status::failure(text), and that text is what the dialog is then expected to show.
    Status answer;
    QList<EditPlan> plans;
    PlanApplier function()
    {
        return [this](const EditPlan &plan) {
            // The plan is stored before the answer goes back, so refused plans are counted too:
            // refusalKeepsItOpen() expects one plan although its answer is a failure.
            plans << plan;
            return answer;
        };
    }
};

} // namespace

// What the picture-button and inline-frame dialogs share: the name they require, a refusal
// that keeps them open, the keys, the order of the focus and the file dialog.
class TestObjectDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the attribute tables are filled before a
    // dialog is built.
    void initTestCase() { AttributeTables::fillAttributeTables(); }
    void forms_data();
    // Qt Test finds a test's rows by its name plus _data, so tests that share the rows of
    // forms_data() each need a forwarding method.
    void emptyNameKeepsItOpen_data() { forms_data(); }
    void emptyNameKeepsItOpen();
    void refusalKeepsItOpen_data();
    void refusalKeepsItOpen();
    void appliedPlanCloses_data() { forms_data(); }
    void appliedPlanCloses();
    void keys_data();
    void keys();
    void tabOrder_data();
    void tabOrder();
    void opensCentredOnTheScreen_data();
    void opensCentredOnTheScreen();
    void browse_data();
    void browse();
    void allFourRegistered();
};

void TestObjectDialogs::forms_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("image button") << QStringLiteral("Form10");
    QTest::newRow("inline frame") << QStringLiteral("Form9");
}

// Text1_0, the required name, is left empty. The confirm must fail before a plan is made for the
// applier, explain itself in a message, and lead the user back to the empty field.
void TestObjectDialogs::emptyNameKeepsItOpen()
{
    QFETCH(QString, form);
    std::unique_ptr<PropertyDialog> dialog = make(form);
    Applier applier;
    dialog->setApplier(applier.function());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Tab is pressed to take the focus off the name. Without that, the last comparison could pass
    // simply because the focus had stayed there.
    QTest::keyClick(DialogProbe(*dialog).field(QStringLiteral("Text1_1"))->textBox(), Qt::Key_Tab);
    QVERIFY(!dialog->confirm());
    QVERIFY(applier.plans.isEmpty());
    QVERIFY(dialog->isVisible());
    // The message does not block: confirm() has already returned false while the box is still
    // open, so it can be looked up and closed from here.
    QMessageBox *box = DialogProbe(*dialog).message();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Especifique un nombre"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    box->accept();
    // The focus may come back only after the closing of the box has been processed, so the
    // comparison is retried while events run.
    QTRY_COMPARE(focusedName(*dialog), QStringLiteral("Text1_0"));
}

// The same refusal is shown with a different icon by the two dialogs: none for the image button,
// the critical one for the inline frame.
void TestObjectDialogs::refusalKeepsItOpen_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("icon");
    QTest::newRow("image button, plain") << QStringLiteral("Form10") << int(QMessageBox::NoIcon);
    QTest::newRow("inline frame, critical")
        << QStringLiteral("Form9") << int(QMessageBox::Critical);
}

// A value the page cannot take is told in the page's own words, and the dialog stays.
void TestObjectDialogs::refusalKeepsItOpen()
{
    QFETCH(QString, form);
    QFETCH(int, icon);
    std::unique_ptr<PropertyDialog> dialog = make(form);
    const QString why = QStringLiteral("El valor «x» de TabIndex no es un número válido.");
    Applier applier{Status::failure(why), {}};
    dialog->setApplier(applier.function());
    // The name is filled in so that the confirm gets past the empty-name check and the refusal
    // comes from the applier.
    DialogProbe(*dialog).field(QStringLiteral("Text1_0"))->setText(QStringLiteral("a"));
    dialog->show();
    QVERIFY(!dialog->confirm());
    QCOMPARE(applier.plans.size(), 1);
    QVERIFY(dialog->isVisible());
    // Rejected is also a QDialog's result before it has finished, so this shows that accept() was
    // not called; it is isVisible() that shows the dialog was not closed.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(DialogProbe(*dialog).message());
    QCOMPARE(DialogProbe(*dialog).message()->text(), why);
    QCOMPARE(int(DialogProbe(*dialog).message()->icon()), icon);
}

void TestObjectDialogs::appliedPlanCloses()
{
    QFETCH(QString, form);
    std::unique_ptr<PropertyDialog> dialog = make(form);
    Applier applier;
    dialog->setApplier(applier.function());
    // The spy is connected before the confirm, since it records only signals sent after it exists.
    // One confirm must give one signal and one plan.
    QSignalSpy applied(dialog.get(), &PropertyDialog::applied);
    DialogProbe(*dialog).field(QStringLiteral("Text1_0"))->setText(QStringLiteral("a"));
    dialog->show();
    QVERIFY(dialog->confirm());
    QCOMPARE(applied.size(), 1);
    QCOMPARE(applier.plans.size(), 1);
    // No element was loaded into the dialog, so its plan is to insert a new one and not to edit.
    QVERIFY(applier.plans.first().isInsertion());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestObjectDialogs::keys_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("plans");
    QTest::addColumn<int>("result");
    // Four rows for each of the two forms, eight in all. The form is part of the row name so that
    // a failure tells which dialog it came from.
    for (const QString &form : {QStringLiteral("Form10"), QStringLiteral("Form9")}) {
        QTest::addRow("%s enter in the name", qPrintable(form))
            << form << QStringLiteral("Text1_0") << int(Qt::Key_Return) << 1
            << int(QDialog::Accepted);
        // Key_Enter is the keypad key and Key_Return the main one; using both in the rows covers
        // the two ways to confirm.
        QTest::addRow("%s enter in an alignment list", qPrintable(form))
            << form << QStringLiteral("TxtMascara_1") << int(Qt::Key_Enter) << 1
            << int(QDialog::Accepted);
        // Enter belongs to the focused button here: on cancel it must reject with no plan, even
        // though the name is valid and Enter in a field would confirm.
        QTest::addRow("%s enter on cancel", qPrintable(form))
            << form << QStringLiteral("dcButton1_1") << int(Qt::Key_Return) << 0
            << int(QDialog::Rejected);
        QTest::addRow("%s escape", qPrintable(form))
            << form << QStringLiteral("Text1_0") << int(Qt::Key_Escape) << 0
            << int(QDialog::Rejected);
    }
}

void TestObjectDialogs::keys()
{
    QFETCH(QString, form);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, plans);
    QFETCH(int, result);
    std::unique_ptr<PropertyDialog> dialog = make(form);
    Applier applier;
    dialog->setApplier(applier.function());
    // The name is filled in for all rows, so zero plans means that the key cancelled, not that an
    // empty name stopped the confirm.
    DialogProbe(*dialog).field(QStringLiteral("Text1_0"))->setText(QStringLiteral("a"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QWidget *target = dialog->findChild<QWidget *>(focus);
    // A TextField is a wrapper around its text box, and the inner box is what takes focus and
    // keys. The alignment list's TxtMascara_1 is such a field too; buttons are used as they are.
    if (auto *text = qobject_cast<TextField *>(target))
        target = text->textBox();
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(applier.plans.size(), plans);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), result);
}

// Tab visits every control once, as they read from top to bottom and left to right, an option
// group at its ticked option, and comes back to the first. The marquee's and the fieldset's
// rounds came back to their second control, and the marquee's entered its groups at their
// first option.
void TestObjectDialogs::tabOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QStringList>("order");
    // The first name is repeated at the end to prove that the round closes: sixteen controls give
    // seventeen entries here, and the inline frame's eight give nine.
    QTest::newRow("image button")
        << QStringLiteral("Form10") << QString()
        << QStringList{QStringLiteral("Text1_0"),     QStringLiteral("Text1_1"),
                       QStringLiteral("dcButton2_0"), QStringLiteral("TxtMascara_1"),
                       QStringLiteral("Menos_0"),     QStringLiteral("TextValue_0"),
                       QStringLiteral("Mas_0"),       QStringLiteral("Menos_1"),
                       QStringLiteral("TextValue_1"), QStringLiteral("Mas_1"),
                       QStringLiteral("Menos_2"),     QStringLiteral("TextValue_2"),
                       QStringLiteral("Mas_2"),       QStringLiteral("Text1_2"),
                       QStringLiteral("dcButton1_0"), QStringLiteral("dcButton1_1"),
                       QStringLiteral("Text1_0")};
    QTest::newRow("inline frame")
        << QStringLiteral("Form9") << QString()
        << QStringList{QStringLiteral("Text1_0"),      QStringLiteral("Text1_1"),
                       QStringLiteral("dcButton2_0"),  QStringLiteral("TxtMascara_1"),
                       QStringLiteral("TxtMascara_0"), QStringLiteral("Check1"),
                       QStringLiteral("dcButton1_0"),  QStringLiteral("dcButton1_1"),
                       QStringLiteral("Text1_0")};
    // The marquee's round differs only in the option at which each of its two groups is entered,
    // so those two names are the parameters.
    const auto marquee = [](const QString &direction, const QString &behaviour) {
        return QStringList{QStringLiteral("Text1_0"),
                           direction,
                           QStringLiteral("Text1_1"),
                           QStringLiteral("Text1_2"),
                           behaviour,
                           QStringLiteral("Check1_0"),
                           QStringLiteral("Color"),
                           QStringLiteral("dcButton1_0"),
                           QStringLiteral("dcButton1_2"),
                           QStringLiteral("Text1_0")};
    };
    QTest::newRow("marquee") << QStringLiteral("Form14") << QString()
                             << marquee(QStringLiteral("Option1_0"), QStringLiteral("Option1_4"));
    // Ticking Option1_3 moves the entry of the behaviour group from Option1_4 to Option1_3, while
    // the direction group is still entered at Option1_0. The next row does the reverse with
    // Option1_1.
    QTest::newRow("marquee, another behaviour ticked")
        << QStringLiteral("Form14") << QStringLiteral("Option1_3")
        << marquee(QStringLiteral("Option1_0"), QStringLiteral("Option1_3"));
    QTest::newRow("marquee, to the right")
        << QStringLiteral("Form14") << QStringLiteral("Option1_1")
        << marquee(QStringLiteral("Option1_1"), QStringLiteral("Option1_4"));
    QTest::newRow("fieldset") << QStringLiteral("Form15") << QString()
                              << QStringList{
                                     QStringLiteral("Text1_0"),     QStringLiteral("Combo1"),
                                     QStringLiteral("Text1_1"),     QStringLiteral("Combo2"),
                                     QStringLiteral("dcButton5_0"), QStringLiteral("dcButton5_1"),
                                     QStringLiteral("dcButton1_0"), QStringLiteral("dcButton1_2"),
                                     QStringLiteral("Text1_0")};
}

void TestObjectDialogs::tabOrder()
{
    QFETCH(QString, form);
    QFETCH(QString, ticked);
    QFETCH(QStringList, order);
    std::unique_ptr<PropertyDialog> dialog = make(form);
    // An empty name leaves the options as the dialog sets them itself. The tick is made before the
    // dialog is shown, so the walk starts with it in place.
    if (!ticked.isEmpty())
        dialog->findChild<QRadioButton *>(ticked)->setChecked(true);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(TabWalk::walk(), order);
}

// The marquee and fieldset dialogs opened centred over the main window, not on its screen.
void TestObjectDialogs::opensCentredOnTheScreen_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("image button") << QStringLiteral("Form10");
    QTest::newRow("marquee") << QStringLiteral("Form14");
    QTest::newRow("fieldset") << QStringLiteral("Form15");
}

void TestObjectDialogs::opensCentredOnTheScreen()
{
    QFETCH(QString, form);
    QWidget owner;
    // The owner is small and near the corner: its centre is about (109, 84), so a dialog centred
    // over it would be far from the middle of an ordinary screen.
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    std::unique_ptr<PropertyDialog> dialog = make(form);
    // The window flags are passed along because setParent() with a parent alone would turn the
    // dialog into a child embedded in the owner. The dialog, declared later, is destroyed before
    // the owner, which therefore does not delete it a second time.
    dialog->setParent(&owner, dialog->windowFlags());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QPoint middle = owner.screen()->availableGeometry().center();
    // The distance is the sum of both offsets, which leaves room for rounding: one pixel off in x
    // and one in y gives 2 and passes, two and one gives 3 and fails.
    QVERIFY2((dialog->frameGeometry().center() - middle).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centred at %1,%2")
                            .arg(dialog->frameGeometry().center().x())
                            .arg(dialog->frameGeometry().center().y())));
}

void TestObjectDialogs::browse_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    QTest::newRow("picture") << QStringLiteral("Form10") << QStringLiteral("/home/ana/a.gif")
                             << QStringLiteral("file:///home/ana/a.gif")
                             << QStringLiteral("Imagen");
    // The hash must become %23, as a bare # in an address starts a fragment and would cut off the
    // file name. The space is expected to stay as it is.
    QTest::newRow("picture with a space and a hash")
        << QStringLiteral("Form10") << QStringLiteral("/home/ana/mis fotos/#1.png")
        << QStringLiteral("file:///home/ana/mis fotos/%231.png") << QStringLiteral("Imagen");
    // An empty choice stands for a cancelled chooser, and the address typed earlier must survive
    // it.
    QTest::newRow("picture cancelled") << QStringLiteral("Form10") << QString()
                                       << QStringLiteral("antes.gif") << QStringLiteral("Imagen");
    QTest::newRow("page") << QStringLiteral("Form9") << QStringLiteral("/srv/web/a.htm")
                          << QStringLiteral("file:///srv/web/a.htm")
                          << QStringLiteral("Pagina Web");
    QTest::newRow("page cancelled") << QStringLiteral("Form9") << QString()
                                    << QStringLiteral("antes.gif") << QStringLiteral("Pagina Web");
}

void TestObjectDialogs::browse()
{
    QFETCH(QString, form);
    QFETCH(QString, chosen);
    QFETCH(QString, address);
    QFETCH(QString, title);
    CommonDialog common;
    common.setFlags(0x1004);
    QString seenTitle;
    QString seenFilter;
    // The chooser replaces the system's file dialog and notes title and filter at the moment it is
    // asked, when the dialog's settings are in force.
    common.setFileChooser([&](QWidget *, const CommonDialog &asked) {
        seenTitle = asked.dialogTitle();
        seenFilter = asked.filter();
        return chosen;
    });
    std::unique_ptr<PropertyDialog> dialog = make(form, &common);
    DialogProbe(*dialog).field(QStringLiteral("Text1_1"))->setText(QStringLiteral("antes.gif"));
    QTest::mouseClick(dialog->findChild<FlatButton *>(QStringLiteral("dcButton2_0")),
                      Qt::LeftButton);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenFilter, form == QLatin1String("Form10")
                             ? ImageButtonDialog::pictureFilter()
                             : QStringLiteral("Todos los archivos (*.*)|*.*"));
    // The common dialog is shared between dialogs, so the flags it had before the click must be
    // there again afterwards.
    QCOMPARE(common.flags(), 0x1004);
    QCOMPARE(DialogProbe(*dialog).field(QStringLiteral("Text1_1"))->text(), address);
}

void TestObjectDialogs::allFourRegistered()
{
    QWidget owner;
    // The function that should supply the document returns null: registering the dialogs must work
    // with no page open.
    PropertyDialogs host([] { return nullptr; }, &owner);
    CommonDialog common;
    registerObjectDialogs(host, &common);
    for (PropertyKind kind : {PropertyKind::ImageButton, PropertyKind::InlineFrame,
                              PropertyKind::Marquee, PropertyKind::Fieldset})
        QVERIFY(host.hasDialog(kind));
    // A kind outside the four must be unknown to the host; otherwise a hasDialog() that said yes
    // to everything would pass.
    QVERIFY(!host.hasDialog(PropertyKind::Button));
}

QTEST_MAIN(TestObjectDialogs)
#include "tst_objectdialogs.moc"
