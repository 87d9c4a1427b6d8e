#include "dialogs/link/imagedialog.h"

#include "dialogs/link/dialogform.h"

#include <QLineEdit>

namespace zarvela {

ImageDialog::ImageDialog(QWidget *parent)
    : QDialog(parent)
{
    DialogForm form(this, QStringLiteral("Imagen"), QStringLiteral("ImageDialog"));
    m_address =
        form.addField(QStringLiteral("&Dirección de la imagen:"), QStringLiteral("address"));
    m_alternative =
        form.addField(QStringLiteral("&Texto alternativo:"), QStringLiteral("alternative"));
    form.finish();
}

QString ImageDialog::address() const
{
    return m_address->text().trimmed();
}

void ImageDialog::setAddress(const QString &address)
{
    m_address->setText(address);
}

QString ImageDialog::alternativeText() const
{
    return m_alternative->text();
}

void ImageDialog::setAlternativeText(const QString &text)
{
    m_alternative->setText(text);
}

} // namespace zarvela
