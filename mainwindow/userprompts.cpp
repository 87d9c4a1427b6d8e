#include "mainwindow/userprompts.h"

#include "app/desktopopener.h"
#include "dialogs/filenamedialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>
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

bool UserPrompts::askToReload(QWidget *parent, const QString &pageName)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zarvela"),
                    QStringLiteral("La página cambió en el disco. ¿Recargarla?"),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(QStringLiteral("Otro programa ha modificado «%1».").arg(pageName));
    QPushButton *reload = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton *keep = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(reload);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == reload;
}

UserPrompts::DiskAnswer UserPrompts::askKeepOrLoad(QWidget *parent, const QString &pageName)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zarvela"),
                    QStringLiteral("La página «%1» cambió en el disco, y aquí tiene cambios sin "
                                   "guardar.\n¿Qué versión desea conservar?")
                        .arg(pageName),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(QStringLiteral(
        "Si conserva sus cambios, al guardar se le preguntará antes de sobrescribir el "
        "archivo. Si carga el archivo, sus cambios sin guardar se perderán."));
    QPushButton *keep =
        box.addButton(QStringLiteral("&Conservar mis cambios"), QMessageBox::RejectRole);
    QPushButton *load =
        box.addButton(QStringLiteral("Cargar el &archivo"), QMessageBox::DestructiveRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == load ? LoadFromDisk : KeepEdits;
}

bool UserPrompts::askToOverwriteNewer(QWidget *parent, const QString &pageName)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zarvela"),
                    QStringLiteral("Otro programa cambió «%1» después de que se abriera aquí.\n"
                                   "¿Desea sobrescribir el archivo con esta página?")
                        .arg(pageName),
                    QMessageBox::NoButton, parent);
    QPushButton *overwrite = box.addButton(QStringLiteral("&Sobrescribir"), QMessageBox::YesRole);
    QPushButton *cancel = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == overwrite;
}

UserPrompts::RecoveryAnswer UserPrompts::askToRestore(QWidget *parent, const QString &pageName,
                                                      const QDateTime &copied)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zarvela"),
                    QStringLiteral("Zarvela no se cerró correctamente la última vez y la página "
                                   "«%1» tenía cambios sin guardar.\n¿Desea recuperarla?")
                        .arg(pageName),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(
        QStringLiteral("Copia hecha el %1.")
            .arg(QLocale(QLocale::Spanish).toString(copied, QLocale::LongFormat)));
    QPushButton *restore = box.addButton(QStringLiteral("&Recuperar"), QMessageBox::AcceptRole);
    QPushButton *discard =
        box.addButton(QStringLiteral("&Descartar"), QMessageBox::DestructiveRole);
    QPushButton *later = box.addButton(QStringLiteral("&Más tarde"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return Restore;
    return box.clickedButton() == discard ? DiscardRecovery : KeepForLater;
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
