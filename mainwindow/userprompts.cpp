#include "mainwindow/userprompts.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace zarvela {

void UserPrompts::inform(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QStringLiteral("Zarvela"), text);
}

UserPrompts::SaveAnswer UserPrompts::askToSave(QWidget *parent, const QString &pageName)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zarvela"),
                    QStringLiteral("La página «%1» tiene cambios sin guardar.\n"
                                   "¿Desea guardarlos?")
                        .arg(pageName),
                    QMessageBox::NoButton, parent);
    QPushButton *save = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton *discard = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Save;
    return box.clickedButton() == discard ? Discard : Cancel;
}

bool UserPrompts::openInBrowser(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace zarvela
