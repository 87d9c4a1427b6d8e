#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace zarvela {

/// The Spanish dictionaries the engine checks the design view's spelling with: files the
/// build made from the system's dictionaries (`<language>.bdic`, "es-ES", "es-MX", …), found
/// beside the program, where it is installed, or in the folder the environment names.
namespace SpellingDictionaries {

/// The name of the engine's dictionary folder beside the program, and of the variable that
/// names another one.
inline constexpr char FolderName[] = "qtwebengine_dictionaries";
inline constexpr char FolderVariable[] = "QTWEBENGINE_DICTIONARIES_PATH";

/// Where the engine is to look: the folder the environment names, else the first of the
/// program's own folders that holds a dictionary; empty when there is none.
QString folder();

/// Tells the engine the folder, unless the environment already names one. Before the engine
/// starts: it reads the place once.
void prepareEngine();

/// The Spanish languages with a dictionary in `folder`, sorted.
QStringList installedIn(const QString &folder);

/// The language of `installed` that follows `locale`: its own variant of Spanish, else
/// Spain's, else the first; empty when `installed` is empty.
QString languageFor(const QLocale &locale, const QStringList &installed);

/// The language the design view checks with here, or empty when there is no dictionary.
QString language();

/// Why spelling cannot be checked, as the user reads it.
QString missingText();

} // namespace SpellingDictionaries

} // namespace zarvela
