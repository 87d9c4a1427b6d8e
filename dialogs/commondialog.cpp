/*
 * Runs the file and colour choosers through two replaceable functions, with the real dialogs as
 * defaults. Each show call hands the dialog object itself to its chooser, which reads the starting
 * values from it. The answer is stored when it is usable, so a cancel leaves the earlier value to
 * be offered again.
 */
#include "dialogs/commondialog.h"

#include "dialogs/filenamedialog.h"

#include <QColorDialog>

namespace zarvela {

namespace {

QString chooseFile(QWidget *parent, const CommonDialog &dialog)
{
    const QString title =
        dialog.dialogTitle().isEmpty() ? QStringLiteral("Abrir") : dialog.dialogTitle();
    // The dialog's filters are written "Description|pattern|Description|pattern".
    const QStringList parts = dialog.filter().split(QLatin1Char('|'));
    QStringList filters;
    // "Web|*.htm;*.html" becomes "Web (*.htm *.html)"; a last description without a pattern is
    // dropped, because the loop needs both parts of a pair.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(
            parts.at(i), QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return FileNameDialog::openFileName(parent, title, dialog.fileName(),
                                        filters.join(QStringLiteral(";;")));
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
