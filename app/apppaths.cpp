/*
 * Settles at construction which folder receives pages and in what order folders are searched for
 * shipped files. forThisProgram() gathers the candidates and hands them to the constructor; the
 * lookups then join a name to the stored folders. The disk is changed only by
 * ensureProgramFolder().
 */
#include "app/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zarvela {

namespace {

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace

// The second initialiser reads m_programFolder, so that member must stay declared before
// m_shippedFolders.
AppPaths::AppPaths(const QString &programFolder, const QStringList &shippedFolders)
    : m_programFolder(QDir::cleanPath(programFolder))
    , m_shippedFolders(QStringList{m_programFolder} + shippedFolders)
{
    // The first of equal entries stays, so the search order holds. A writable executable folder,
    // for one, arrives both as program folder and as first shipped folder.
    m_shippedFolders.removeDuplicates();
}

AppPaths AppPaths::forThisProgram()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString installed = QDir(executableFolder).filePath(QStringLiteral("../share/zarvela"));
    QStringList shipped{executableFolder, QDir::cleanPath(installed)};
    shipped += QStandardPaths::locateAll(QStandardPaths::AppDataLocation, QString(),
                                         QStandardPaths::LocateDirectory);
    // An installed program's folder belongs to the superuser: new pages then go to the
    // user's own data folder.
    const QString folder = isWritableFolder(executableFolder)
                               ? executableFolder
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return AppPaths(folder, shipped);
}

bool AppPaths::ensureProgramFolder() const
{
    // mkpath() also makes missing parents and succeeds when the folder already exists.
    return QDir().mkpath(m_programFolder);
}

QString AppPaths::inProgramFolder(const QString &name) const
{
    return QDir(m_programFolder).filePath(name);
}

QString AppPaths::shippedFile(const QString &name) const
{
    for (const QString &folder : m_shippedFolders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

} // namespace zarvela
