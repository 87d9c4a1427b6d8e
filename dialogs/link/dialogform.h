#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QLineEdit;

namespace zarvela {

/// Lays out one of the address dialogs: a form of fields above "Aceptar" and "Cancelar".
class DialogForm
{
public:
    DialogForm(QDialog *dialog, const QString &title, const QString &objectName);

    QLineEdit *addField(const QString &label, const QString &objectName);
    void finish();

private:
    QDialog *m_dialog;
    QFormLayout *m_form;
};

} // namespace zarvela
