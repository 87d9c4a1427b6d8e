/*
 * Finds the folder of Spanish spelling dictionaries and picks the language to check with. The
 * folder in the environment wins over the program's own, and prepareEngine() puts what it found
 * into that same variable, so later lookups give the folder the engine was told.
 */
#include "engine/spellingdictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zarvela::SpellingDictionaries {

namespace {

const QString Spain = QStringLiteral("es-ES");

QStringList programFolders()
{
    // For a program in /usr/bin the second folder is /usr/share/zarvela/qtwebengine_dictionaries.
    const QDir executable(QCoreApplication::applicationDirPath());
    return {executable.filePath(QLatin1String(FolderName)),
            QDir::cleanPath(executable.filePath(
                QStringLiteral("../share/zarvela/%1").arg(QLatin1String(FolderName))))};
}

} // namespace

QStringList installedIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QStringList languages;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("es-*.bdic")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        // A link whose target is gone lists as a file, yet the engine cannot read it.
        if (file.exists() && file.size() > 0)
            languages << file.completeBaseName();
    }
    return languages;
}

QString folder()
{
    // A folder named here is taken even when it holds no dictionary; the program's own folders are
    // then not tried.
    const QString named = qEnvironmentVariable(FolderVariable);
    if (!named.isEmpty())
        return named;
    const QStringList candidates = programFolders();
    for (const QString &candidate : candidates) {
        if (!installedIn(candidate).isEmpty())
            return candidate;
    }
    return {};
}

void prepareEngine()
{
    if (!qEnvironmentVariableIsEmpty(FolderVariable))
        return;
    const QString found = folder();
    if (!found.isEmpty())
        qputenv(FolderVariable, QFile::encodeName(found));
}

QString languageFor(const QLocale &locale, const QStringList &installed)
{
    if (installed.isEmpty())
        return {};
    if (locale.language() == QLocale::Spanish) {
        // QLocale writes es_MX where the files are named es-MX.
        const QString own = locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
        if (installed.contains(own))
            return own;
    }
    // installedIn() sorts by name, so with only es-AR and es-MX installed the fallback is es-AR.
    return installed.contains(Spain) ? Spain : installed.first();
}

QString language()
{
    return languageFor(QLocale::system(), installedIn(folder()));
}

QString missingText()
{
    return QStringLiteral("No se ha encontrado ningún diccionario de español (el paquete "
                          "hunspell-es): la ortografía no se puede revisar.");
}

} // namespace zarvela::SpellingDictionaries
