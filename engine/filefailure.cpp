#include "engine/filefailure.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace zarvela {

namespace {

// The file's own marks; the superuser writes past them, but they say what the user meant.
constexpr QFileDevice::Permissions WriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What is wrong with the folders above the file, if anything.
QString folderReason(const QString &folder)
{
    QFileInfo step(folder);
    if (step.isDir())
        return {};
    // Climb to the first part of the path that is there: a file in place of a folder, or the
    // folder below it is missing.
    QString missing = folder;
    while (!step.exists() && step.absoluteFilePath() != step.absolutePath()) {
        missing = step.absoluteFilePath();
        step = QFileInfo(step.absolutePath());
    }
    if (step.exists() && !step.isDir())
        return QStringLiteral("«%1» es un archivo, no una carpeta").arg(native(step.filePath()));
    return QStringLiteral("la carpeta «%1» no existe").arg(native(missing));
}

QString systemReason(int systemError)
{
    switch (systemError) {
    case EACCES:
    case EPERM:
        return QStringLiteral("no tiene permiso para escribir ahí");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("el disco está lleno");
    case EFBIG:
        return QStringLiteral("el archivo no cabe: el disco está lleno o no admite archivos "
                              "tan grandes");
    case EISDIR:
        return QStringLiteral("en su lugar hay una carpeta");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la carpeta no existe");
    case 0:
        return QStringLiteral("el sistema no ha dicho por qué");
    default:
        return QStringLiteral("error del sistema número %1").arg(systemError);
    }
}

} // namespace

bool FileFailure::isReadOnlyFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && !(file.permissions() & WriteBits);
}

QString FileFailure::writeReason(const QString &path, int systemError)
{
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("«%1» es una carpeta, no un archivo").arg(native(path));
    if (const QString folder = folderReason(file.absolutePath()); !folder.isEmpty())
        return folder;
    if (isReadOnlyFile(path))
        return QStringLiteral("el archivo es de solo lectura");
    if (!(QFileInfo(file.absolutePath()).permissions() & WriteBits))
        return QStringLiteral("no tiene permiso para escribir en la carpeta «%1»")
            .arg(native(file.absolutePath()));
    return systemReason(systemError);
}

} // namespace zarvela
