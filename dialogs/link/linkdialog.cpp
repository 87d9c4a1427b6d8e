/*
 * Asks for one address in a form with a single field: DialogForm creates the field, setAddress()
 * fills and selects it, and address() reads it back without surrounding blanks.
 */
#include "dialogs/link/linkdialog.h"

#include "dialogs/link/dialogform.h"

#include <QLineEdit>

namespace zarvela {

LinkDialog::LinkDialog(QWidget *parent)
    : QDialog(parent)
{
    DialogForm form(this, QStringLiteral("Hipervínculo"), QStringLiteral("LinkDialog"));
    m_address = form.addField(QStringLiteral("&Dirección:"), QStringLiteral("address"));
    form.finish();
}

QString LinkDialog::address() const
{
    return m_address->text().trimmed();
}

void LinkDialog::setAddress(const QString &address)
{
    m_address->setText(address);
    m_address->selectAll();
}

} // namespace zarvela
