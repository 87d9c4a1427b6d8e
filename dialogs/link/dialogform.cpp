/*
 * Builds the common frame of the address dialogs: a form of labelled fields, further layouts under
 * it, and the two buttons at the bottom. The constructor installs the outer layout that the other
 * methods add to, and finish() has to be the last call because it fixes the dialog's size. The
 * widgets and layouts belong to the dialog, so the DialogForm itself can be a short-lived local.
 */
#include "dialogs/link/dialogform.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace zarvela {

DialogForm::DialogForm(QDialog *dialog, const QString &title, const QString &objectName)
    : m_dialog(dialog)
    , m_form(new QFormLayout)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(m_form);
}

QLineEdit *DialogForm::addField(const QString &label, const QString &objectName, QWidget *beside)
{
    auto *field = new QLineEdit(m_dialog);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    field->setMinimumWidth(320);
    // An address may be longer than a line edit takes by default; it is kept whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    // For a plain widget QFormLayout makes the label the field's buddy by itself; with a layout in
    // the row that has to be done below.
    if (!beside) {
        m_form->addRow(label, field);
        return field;
    }
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(beside);
    m_form->addRow(label, row);
    // The row's label names the field, not the layout, for its mnemonic.
    if (auto *caption = qobject_cast<QLabel *>(m_form->labelForField(row)))
        caption->setBuddy(field);
    return field;
}

void DialogForm::addLayout(QLayout *layout)
{
    // The cast holds because the constructor gave the dialog a QVBoxLayout; the dialog must not be
    // given another.
    static_cast<QVBoxLayout *>(m_dialog->layout())->addLayout(layout);
}

void DialogForm::finish()
{
    auto *buttons = new QDialogButtonBox(m_dialog);
    QPushButton *accept =
        buttons->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    accept->setObjectName(QStringLiteral("aceptar"));
    cancel->setObjectName(QStringLiteral("cancelar"));
    accept->setDefault(true);
    // accept() is virtual, so a dialog that overrides it can check its fields and stay open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, m_dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
    static_cast<QVBoxLayout *>(m_dialog->layout())->addWidget(buttons);
    // Taken from what has been added so far; anything added later would find no room.
    m_dialog->setFixedSize(m_dialog->sizeHint());
}

} // namespace zarvela
