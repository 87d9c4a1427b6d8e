#include "dialogs/propertydialog.h"

#include "controls/textfield.h"
#include "engine/elementedit.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

namespace zarvela {

void PropertyDialog::setKind(const QString &kind)
{
    m_kind = kind;
}

bool PropertyDialog::confirm()
{
    // While the page applies the plan, a second Aceptar (a key, a timer of the program's)
    // would insert the object twice.
    if (m_confirming)
        return false;
    // An element confirmed as it came needs nothing of the user, not even the name a new
    // one must have.
    const EditPlan change = confirmedPlan();
    const bool untouched = !m_edited.isNull() && change.isEmpty();
    if (!untouched && !validate())
        return false;
    m_confirming = true;
    // The page answers from an event loop of its own, in which the dialog may be closed.
    const QPointer<PropertyDialog> self(this);
    const auto done = qScopeGuard([self] {
        if (self)
            self->m_confirming = false;
    });
    Status status;
    if (!change.isEmpty())
        status = m_applier ? m_applier(change)
                           : Status::failure(QStringLiteral("No hay ninguna página."));
    if (!self)
        return status.ok();
    if (!status) {
        applyFailed(status.error());
        return false;
    }
    Q_EMIT applied();
    accept();
    return true;
}

void PropertyDialog::editExisting(const Element &element)
{
    m_edited = element;
    m_loaded = plan();
}

void PropertyDialog::editNew()
{
    m_edited = Element();
    m_loaded = EditPlan();
}

EditPlan PropertyDialog::confirmedPlan() const
{
    if (m_edited.isNull())
        return plan();
    return changeOfExisting(m_loaded, plan(), m_edited);
}

bool PropertyDialog::locate(const Document &, const Element &)
{
    return true;
}

bool PropertyDialog::requireName(TextField *name)
{
    if (!name->text().isEmpty())
        return true;
    QMessageBox *box = tell(QStringLiteral("Especifique un nombre"), QMessageBox::Information);
    connect(box, &QMessageBox::finished, name, [name] { name->textBox()->setFocus(); });
    name->textBox()->setFocus();
    return false;
}

bool PropertyDialog::validate()
{
    return true;
}

void PropertyDialog::applyFailed(const QString &error)
{
    tell(error);
}

} // namespace zarvela
