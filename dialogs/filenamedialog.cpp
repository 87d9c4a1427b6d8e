/*
 * Runs a file dialog whose accept() steps in when the typed name contains a double quote and
 * otherwise leaves the work to QFileDialog. The path built from such a name is kept in m_typed,
 * and chosenFile() prefers it to the dialog's own selection.
 */
#include "dialogs/filenamedialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace zarvela {

FileNameDialog::FileNameDialog(QWidget *parent, const QString &title, const QString &start,
                               const QString &filter, AcceptMode mode)
    : QFileDialog(parent, title, start, filter)
{
    setAcceptMode(mode);
    setFileMode(mode == AcceptSave ? AnyFile : ExistingFile);
}

void FileNameDialog::accept()
{
    // A name kept from an earlier accept would otherwise win over the new selection in
    // chosenFile().
    m_typed.clear();
    // If no such edit is found, the typed name counts as empty and QFileDialog decides.
    const auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    if (!typed.contains(QLatin1Char('"')))
        return QFileDialog::accept();
    const QString path = QDir(directory()).absoluteFilePath(typed);
    const QFileInfo file(path);
    // An open takes only a file that is there; anything else the dialog explains itself.
    if (file.isDir() || (acceptMode() == AcceptOpen && !file.isFile()))
        return QFileDialog::accept();
    m_typed = file.absoluteFilePath();
    // Calling QDialog's version closes the dialog as accepted without QFileDialog splitting the
    // name at its quotes.
    QDialog::accept();
}

QString FileNameDialog::chosenFile() const
{
    if (result() != Accepted)
        return {};
    return m_typed.isEmpty() ? selectedFiles().value(0) : m_typed;
}

QString FileNameDialog::openFileName(QWidget *parent, const QString &title, const QString &start,
                                     const QString &filter)
{
    FileNameDialog dialog(parent, title, start, filter, AcceptOpen);
    dialog.exec();
    return dialog.chosenFile();
}

QString FileNameDialog::saveFileName(QWidget *parent, const QString &title, const QString &start,
                                     const QString &filter)
{
    FileNameDialog dialog(parent, title, start, filter, AcceptSave);
    dialog.exec();
    return dialog.chosenFile();
}

} // namespace zarvela
