/*
 * Asks for a file or a colour through two replaceable chooser functions and keeps the answer as
 * the starting point of the next use. The constructor installs choosers built on the file name
 * dialog and Qt's colour dialog, which read their settings from the CommonDialog passed to them. A
 * cancel, or an empty chooser function, leaves the stored value as it was.
 */
#include "dialogs/commondialog.h"

#include "dialogs/filenamedialog.h"

#include <QColorDialog>
#include <QRegularExpression>

namespace zarvela {

namespace {

QString chooseFile(QWidget *parent, const CommonDialog &dialog)
{
    const QString title =
        dialog.dialogTitle().isEmpty() ? QStringLiteral("Abrir") : dialog.dialogTitle();
    return FileNameDialog::openFileName(
        parent, title, dialog.fileName(),
        CommonDialog::fileTypes(dialog.filter()).join(QStringLiteral(";;")));
}

QColor chooseColor(QWidget *parent, const CommonDialog &dialog)
{
    return QColorDialog::getColor(dialog.color(), parent, QStringLiteral("Color"));
}

} // namespace

CommonDialog::CommonDialog(QObject *parent)
    : QObject(parent)
    , m_fileChooser(chooseFile)
    , m_colorChooser(chooseColor)
{
    setObjectName(QStringLiteral("CommonDialog1"));
}

QStringList CommonDialog::fileTypes(const QString &filter)
{
    // The file dialog reads the patterns from the last brackets of a type, separated by
    // spaces; a description that shows its patterns already ("Imágenes GIF (*.gif)") gives
    // them up for the real ones.
    static const QRegularExpression shownPatterns(QStringLiteral(R"(\s*\([^()]*[*?][^()]*\)\s*$)"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList types;
    // Parts go in pairs, and a last description without patterns is dropped. "Web
    // (*.htm)|*.htm;*.html" becomes "Web (*.htm *.html)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = QString(parts.at(i)).remove(shownPatterns);
        const QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // This form of arg() fills both places at once, so a "%2" inside a description stays plain
        // text.
        types << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return types;
}

bool CommonDialog::showOpen(QWidget *parent)
{
    const QString chosen = m_fileChooser ? m_fileChooser(parent, *this) : QString();
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen;
    return true;
}

bool CommonDialog::showColor(QWidget *parent)
{
    const QColor chosen = m_colorChooser ? m_colorChooser(parent, *this) : QColor();
    if (!chosen.isValid())
        return false;
    m_color = chosen;
    return true;
}

} // namespace zarvela
