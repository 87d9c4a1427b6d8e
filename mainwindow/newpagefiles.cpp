/*
 * Picks the file for a new page by number and makes it on disk. Empty pages left in the folder are
 * deleted first, so their numbers are free when the search for the lowest one starts. Anything
 * that stops the creation comes back as a failure with a Spanish message for the user.
 */
#include "mainwindow/newpagefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zarvela {

namespace {

const QString Prefix = QStringLiteral("Pagina_Nueva_");
const QString Suffix = QStringLiteral(".html");

void deleteEmptyPages(const QDir &folder)
{
    const QFileInfoList pages =
        folder.entryInfoList({Prefix + QLatin1Char('*') + Suffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &page : pages) {
        if (page.size() == 0)
            QFile::remove(page.absoluteFilePath());
    }
}

} // namespace

QString NewPageFiles::fileName(int number)
{
    return Prefix + QString::number(number) + Suffix;
}

Result<NewPage> NewPageFiles::create(const QString &folder)
{
    const QDir dir(folder);
    deleteEmptyPages(dir);
    int number = 1;
    // With 1 and 3 holding text and 2 just deleted as empty, the loop stops at 2. It ends at 32768
    // when nothing is free.
    while (number <= HighestNumber && QFileInfo::exists(dir.filePath(fileName(number))))
        ++number;
    if (number > HighestNumber)
        return Result<NewPage>::failure(
            QStringLiteral("No se puede crear una página nueva: ya existen las %1 páginas "
                           "nuevas que caben en «%2». Guarde o borre alguna y vuelva a "
                           "intentarlo.")
                .arg(HighestNumber)
                .arg(QDir::toNativeSeparators(folder)));
    const QString path = dir.filePath(fileName(number));
    QFile file(path);
    // NewOnly makes the open fail if the file has appeared since the search, so an existing page
    // is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Result<NewPage>::failure(
            QStringLiteral("No se puede crear la página nueva «%1»: compruebe que se puede "
                           "escribir en esa carpeta.")
                .arg(QDir::toNativeSeparators(path)));
    file.close();
    return NewPage{number, Prefix + QString::number(number), path};
}

} // namespace zarvela
