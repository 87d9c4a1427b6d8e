#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QLayout;
class QLineEdit;
class QWidget;

namespace zarvela {

/// Lays out one of the address dialogs: a form of fields above "Aceptar" and "Cancelar".
class DialogForm
{
public:
    DialogForm(QDialog *dialog, const QString &title, const QString &objectName);

    /// A field of its own row; `beside` (a button) stands to its right.
    QLineEdit *addField(const QString &label, const QString &objectName, QWidget *beside = nullptr);
    /// More of the dialog under the form's rows.
    void addLayout(QLayout *layout);
    void finish();

private:
    QDialog *m_dialog;
    QFormLayout *m_form;
};

} // namespace zarvela
