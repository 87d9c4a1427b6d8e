/*
 * Drives the confirm step of a property dialog through a small subclass and an applier lambda that
 * stands in for the page. confirm() is expected to validate, hand the plan to the applier, and
 * then either close as accepted or stay open with the refusal's text. The last two cases re-enter
 * the dialog from inside the applier, once to destroy it and once to confirm again.
 */
#include "dialogs/propertydialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

using namespace zarvela;

namespace {

/// A dialog with one field: "Nombre", required.
class NamedDialog : public PropertyDialog
{
public:
    NamedDialog()
        : PropertyDialog(QStringLiteral("FormPrueba"), QStringLiteral("Prueba"), QSize(3000, 2000))
    {
    }
    bool load(const ElementSnapshot &element) override
    {
        name = element.attribute(QStringLiteral("name"));
        return true;
    }
    EditPlan plan() const override
    {
        EditPlan plan(QStringLiteral("InsertInputText"));
        // Set as "Name" here and read back as "name" in the first case, which therefore also
        // relies on member names matching without regard to case.
        plan.setMember(QStringLiteral("Name"), name);
        return plan;
    }
    QString name;

protected:
    bool validate() override { return !name.isEmpty(); }
};

} // namespace

class TestPropertyDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void confirmHandsOnePlanAndCloses();
    void refusedPlanKeepsTheDialogOpen();
    void invalidFieldsApplyNothing();
    void closedWhileApplying();
    void secondConfirmWhileApplyingDoesNothing();
};

void TestPropertyDialog::confirmHandsOnePlanAndCloses()
{
    NamedDialog dialog;
    dialog.name = QStringLiteral("uno");
    QList<EditPlan> plans;
    dialog.setApplier([&plans](const EditPlan &plan) {
        plans << plan;
        return Status();
    });
    dialog.open();
    // A spy records only what is sent while it exists, so it has to be there before confirm().
    QSignalSpy applied(&dialog, &PropertyDialog::applied);
    QVERIFY(dialog.confirm());
    QCOMPARE(plans.size(), 1);
    QCOMPARE(plans.first().valueOf(QStringLiteral("name")).toString(), QStringLiteral("uno"));
    QCOMPARE(applied.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPropertyDialog::refusedPlanKeepsTheDialogOpen()
{
    NamedDialog dialog;
    dialog.name = QStringLiteral("uno");
    dialog.setApplier([](const EditPlan &) { return Status::failure(QStringLiteral("No cabe.")); });
    dialog.show();
    QVERIFY(!dialog.confirm());
    QVERIFY(dialog.isVisible());
    auto *message = dialog.findChild<QMessageBox *>(QStringLiteral("message"));
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("No cabe."));
}

void TestPropertyDialog::invalidFieldsApplyNothing()
{
    NamedDialog dialog;
    int calls = 0;
    dialog.setApplier([&calls](const EditPlan &) {
        ++calls;
        return Status();
    });
    // name is still empty, so validate() returns false and the applier must not be reached.
    QVERIFY(!dialog.confirm());
    QCOMPARE(calls, 0);
}

// The page answers from an event loop of its own; the dialog may be closed and deleted there
// (its owner gone, the user's close box) and must not be touched afterwards.
void TestPropertyDialog::closedWhileApplying()
{
    // On the heap, because WA_DeleteOnClose deletes it; the QPointer turns null at that moment,
    // which the last check reads.
    QPointer<NamedDialog> dialog = new NamedDialog;
    dialog->name = QStringLiteral("uno");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->setApplier([&dialog](const EditPlan &) {
        dialog->close();
        // close() only posts the deletion. Sending it here destroys the dialog while confirm() is
        // still on the stack.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Status();
    });
    QVERIFY(dialog->confirm());
    QVERIFY(!dialog);
}

// A second Aceptar while the page is still applying the first would insert the object twice.
void TestPropertyDialog::secondConfirmWhileApplyingDoesNothing()
{
    NamedDialog dialog;
    dialog.name = QStringLiteral("uno");
    dialog.show();
    int plans = 0;
    // Starts true, so the check for false passes only if the inner confirm() ran and was turned
    // away.
    bool second = true;
    dialog.setApplier([&](const EditPlan &) {
        ++plans;
        second = dialog.confirm();
        return Status();
    });
    QVERIFY(dialog.confirm());
    QVERIFY(!second);
    QCOMPARE(plans, 1);
}

QTEST_MAIN(TestPropertyDialog)
#include "tst_propertydialog.moc"
