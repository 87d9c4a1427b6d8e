/*
 * Puts the main window's questions to the user as modal Qt dialogs and turns the button pressed
 * into an enum value or a bool. The questions go through choose(), which answers with the button's
 * place in the list it was given, so the order of the buttons and the order in which a caller
 * reads the answers must agree. Closing a question counts as the answer that loses nothing. The
 * file, printer and page dialogs block in the same way, while the message about a failed browser
 * start is shown without waiting and deletes itself.
 */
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

// exec() runs its own event loop: the caller resumes only when the message is dismissed, though
// timers and other events may be handled meanwhile.
void UserPrompts::inform(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zarvela"), text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {

// One button of a question. Its place in the list is its number; the role lets Qt arrange the
// buttons in the platform's order and does not change that number.
struct Choice
{
    QString text;
    QMessageBox::ButtonRole role;
};

// Asks with the program's title and the buttons given; the number of the one chosen, or
// `escape` when the window was closed.
int choose(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &detail,
           const QList<Choice> &choices, int preferred, int escape)
{
    // NoButton leaves the box without standard buttons, so that only the choices added below
    // appear.
    QMessageBox box(icon, QStringLiteral("Zarvela"), text, QMessageBox::NoButton, parent);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    // Kept in the order of `choices`, because the order on screen depends on the roles.
    QList<QAbstractButton *> buttons;
    for (const Choice &choice : choices)
        buttons << box.addButton(choice.text, choice.role);
    // value() gives null for a number outside the list, where operator[] would be invalid.
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.value(preferred)));
    // Esc and the window's close button act as this button; QMessageBox ignores them when it can
    // determine no escape button.
    box.setEscapeButton(buttons.value(escape));
    box.exec();
    // The result of exec() is no use for custom buttons, so the pressed one is looked up: of Sí,
    // No and Cancelar, pressing No gives 1. No match gives -1, which becomes `escape`.
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    return chosen < 0 ? escape : chosen;
}

} // namespace

UserPrompts::SaveAnswer UserPrompts::askToSave(QWidget *parent, const QString &pageName)
{
    // In the order of the buttons below: 0 is Sí, 1 is No, 2 is Cancelar. Enter saves, and closing
    // the window cancels.
    static const SaveAnswer answers[] = {Save, Discard, Cancel};
    return answers[choose(parent, QMessageBox::Question,
                          QStringLiteral("La página «%1» tiene cambios sin guardar.\n"
                                         "¿Desea guardarlos?")
                              .arg(pageName),
                          {},
                          {{QStringLiteral("&Sí"), QMessageBox::YesRole},
                           {QStringLiteral("&No"), QMessageBox::NoRole},
                           {QStringLiteral("&Cancelar"), QMessageBox::RejectRole}},
                          0, 2)];
}

// Enter reloads; closing the window counts as No and leaves the page as it is.
bool UserPrompts::askToReload(QWidget *parent, const QString &pageName)
{
    return choose(parent, QMessageBox::Question,
                  QStringLiteral("La página cambió en el disco. ¿Recargarla?"),
                  QStringLiteral("Otro programa ha modificado «%1».").arg(pageName),
                  {{QStringLiteral("&Sí"), QMessageBox::YesRole},
                   {QStringLiteral("&No"), QMessageBox::NoRole}},
                  0, 1) == 0;
}

// Keeping the edits is both the default and the escape choice, so neither Enter nor Esc can drop
// unsaved work.
UserPrompts::DiskAnswer UserPrompts::askKeepOrLoad(QWidget *parent, const QString &pageName)
{
    const int chosen = choose(
        parent, QMessageBox::Warning,
        QStringLiteral("La página «%1» cambió en el disco, y aquí tiene cambios sin "
                       "guardar.\n¿Qué versión desea conservar?")
            .arg(pageName),
        QStringLiteral("Si conserva sus cambios, al guardar se le preguntará antes de "
                       "sobrescribir el archivo. Si carga el archivo, sus cambios sin guardar se "
                       "perderán."),
        {{QStringLiteral("&Conservar mis cambios"), QMessageBox::RejectRole},
         {QStringLiteral("Cargar el &archivo"), QMessageBox::DestructiveRole}},
        0, 0);
    return chosen == 1 ? LoadFromDisk : KeepEdits;
}

// Here Cancelar (1) is the default as well as the escape choice: overwriting takes a deliberate
// press of button 0.
bool UserPrompts::askToOverwriteNewer(QWidget *parent, const QString &pageName)
{
    return choose(parent, QMessageBox::Warning,
                  QStringLiteral("Otro programa cambió «%1» después de que se abriera aquí.\n"
                                 "¿Desea sobrescribir el archivo con esta página?")
                      .arg(pageName),
                  {},
                  {{QStringLiteral("&Sobrescribir"), QMessageBox::YesRole},
                   {QStringLiteral("&Cancelar"), QMessageBox::RejectRole}},
                  1, 1) == 0;
}

// Closing the window means KeepForLater, not DiscardRecovery. The copy's date is written in
// Spanish whatever the system's locale, to match the rest of the text.
UserPrompts::RecoveryAnswer UserPrompts::askToRestore(QWidget *parent, const QString &pageName,
                                                      const QDateTime &copied)
{
    // Must follow the order of the three buttons below.
    static const RecoveryAnswer answers[] = {Restore, DiscardRecovery, KeepForLater};
    return answers[choose(
        parent, QMessageBox::Question,
        QStringLiteral("Zarvela no se cerró correctamente la última vez y la página "
                       "«%1» tenía cambios sin guardar.\n¿Desea recuperarla?")
            .arg(pageName),
        QStringLiteral("Copia hecha el %1.")
            .arg(QLocale(QLocale::Spanish).toString(copied, QLocale::LongFormat)),
        {{QStringLiteral("&Recuperar"), QMessageBox::AcceptRole},
         {QStringLiteral("&Descartar"), QMessageBox::DestructiveRole},
         {QStringLiteral("&Más tarde"), QMessageBox::RejectRole}},
        0, 2)];
}

bool UserPrompts::openInBrowser(const QUrl &url)
{
    // Null when no window of the program is active; the application object then serves as the
    // context.
    QWidget *window = QApplication::activeWindow();
    QObject *context = window ? static_cast<QObject *>(window) : qApp;
    // The callback may run after the window is gone. The QPointer is null by then, and the box
    // simply has no parent.
    return DesktopOpener::open(url, context, [window = QPointer<QWidget>(window), url] {
        // Not waited for: the failure comes while the user may be typing on.
        auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Zarvela"),
                                    notOpenedInBrowser(url), QMessageBox::NoButton, window);
        // Added by hand, so that its label is Spanish whatever translations Qt has loaded.
        box->addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
        // Nothing keeps a pointer to the box, so it has to delete itself once closed.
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
    // Two filters, separated by ";;" as Qt's file dialogs expect, with the patterns in
    // parentheses.
    return FileNameDialog::saveFileName(parent, QStringLiteral("Guardar como"), suggestion,
                                        QStringLiteral("Páginas HTML (*.html *.htm);;"
                                                       "Todos los archivos (*)"));
}

bool UserPrompts::choosePrinter(QWidget *parent, QPrinter *printer)
{
    // The dialog works on the caller's printer and leaves the accepted settings in it; it does not
    // own the printer.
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
    // The preview asks for painting again whenever its layout changes, for instance on a new
    // orientation, so `paint` may run several times and must draw all pages each time. With the
    // dialog as context the connection ends with it.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}

} // namespace zarvela
