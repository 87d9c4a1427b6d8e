#include "dialogs/propertydialog.h"

#include <QPointer>

namespace zarvela {

void PropertyDialog::setKind(const QString &kind)
{
    m_kind = kind;
}

bool PropertyDialog::confirm()
{
    if (!validate())
        return false;
    // The page answers from an event loop of its own, in which the dialog may be closed.
    const QPointer<PropertyDialog> self(this);
    const Status status =
        m_applier ? m_applier(plan()) : Status::failure(QStringLiteral("No hay ninguna página."));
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

bool PropertyDialog::locate(const Document &, const Element &)
{
    return true;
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
