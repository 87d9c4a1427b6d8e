#include "mainwindow/userprompts.h"

#include "app/desktopopener.h"
#include "dialogs/filenamedialog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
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
    QWidget *window = QApplication::activeWindow();
    QObject *context = window ? static_cast<QObject *>(window) : qApp;
    return DesktopOpener::open(url, context, [window = QPointer<QWidget>(window), url] {
        // Not waited for: the failure comes while the user may be typing on.
        auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Zarvela"),
                                    notOpenedInBrowser(url), QMessageBox::NoButton, window);
        box->addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
    });
}

QString UserPrompts::notOpenedInBrowser(const QUrl &url)
{
    const QString shown =
        url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    return QStringLiteral("No se pudo mostrar la página en el navegador: el escritorio no "
                          "tiene ningún programa para abrir «%1».")
        .arg(shown);
}

QString UserPrompts::chooseSaveFile(QWidget *parent, const QString &suggestion)
{
    return FileNameDialog::saveFileName(parent, QStringLiteral("Guardar como"), suggestion,
                                        QStringLiteral("Páginas HTML (*.html *.htm);;"
                                                       "Todos los archivos (*)"));
}

bool UserPrompts::choosePrinter(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    return dialog.exec() == QDialog::Accepted;
}

bool UserPrompts::setUpPage(QWidget *parent, QPrinter *printer)
{
    QPageSetupDialog dialog(printer, parent);
    dialog.setWindowTitle(QStringLiteral("Configurar página"));
    return dialog.exec() == QDialog::Accepted;
}

void UserPrompts::showPrintPreview(QWidget *parent, QPrinter *printer,
                                   const std::function<void(QPrinter *)> &paint)
{
    QPrintPreviewDialog dialog(printer, parent);
    dialog.setWindowTitle(QStringLiteral("Vista previa de impresión"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}

} // namespace zarvela
