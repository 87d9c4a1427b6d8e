#pragma once

#include <QString>
#include <QStringList>

namespace zarvela {

/// Where the program keeps its pages and finds the files it ships with.
class AppPaths
{
public:
    /// The program's folder: the executable's folder when it is writable, otherwise the
    /// user's data folder for the program (made when needed). Shipped files are searched
    /// beside the executable and where the program is installed.
    static AppPaths forThisProgram();

    /// A program folder of the caller's choosing (tests use a temporary one); shipped files
    /// are then searched there first.
    explicit AppPaths(const QString &programFolder, const QStringList &shippedFolders = {});

    /// The folder new pages and "Temporal.html" go to.
    QString programFolder() const { return m_programFolder; }
    /// Makes the program folder if it is missing; false when that is impossible.
    bool ensureProgramFolder() const;
    QString inProgramFolder(const QString &name) const;

    /// The path of a file that ships with the program ("bolamundo.gif", "Leame.HTML"), or
    /// empty when none is found.
    QString shippedFile(const QString &name) const;

private:
    QString m_programFolder;
    QStringList m_shippedFolders;
};

} // namespace zarvela
