// Linked into every test program: before anything runs, the program is given folders of its
// own for settings, data, caches, state and the runtime's sockets, in one temporary folder
// that is removed when the program ends. No test reads or writes the user's own settings or
// pages, and test programs running side by side share nothing. A test that needs a folder of
// its own still sets one. A check of the program that finds a state it rules out reports it
// with qCritical in every build and carries on; here that report ends the test program, so no
// test passes over it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

class TestFolders
{
public:
    TestFolders()
        : m_root(QDir::temp().filePath(QStringLiteral("zarvela-test-XXXXXX")))
    {
        if (!m_root.isValid())
            qFatal("The test program's own folders cannot be made in %s",
                   qPrintable(QDir::tempPath()));
        use("XDG_CONFIG_HOME", QStringLiteral("config"));
        use("XDG_DATA_HOME", QStringLiteral("data"));
        use("XDG_CACHE_HOME", QStringLiteral("cache"));
        use("XDG_STATE_HOME", QStringLiteral("state"));
        use("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
        qputenv("QT_FATAL_CRITICALS", "1");
    }

private:
    void use(const char *variable, const QString &name)
    {
        const QString folder = m_root.filePath(name);
        // The runtime folder must be the user's alone, or Qt refuses it.
        if (!QDir().mkpath(folder) ||
            !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qFatal("The test program's folder %s cannot be made", qPrintable(folder));
        qputenv(variable, QFile::encodeName(folder));
    }

    QTemporaryDir m_root;
};

void giveTheProgramFoldersOfItsOwn()
{
    // Destroyed, and its folder removed, after main() has returned.
    static TestFolders folders;
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(giveTheProgramFoldersOfItsOwn)
