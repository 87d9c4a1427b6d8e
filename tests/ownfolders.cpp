// Linked into every test program: before anything else runs, the program's settings and data
// folders are pointed at a folder of its own, made for this run and removed when it ends. Test
// programs then run side by side without meeting in one settings file or recovery folder, and
// the user's own settings and data stay untouched. Caches stay shared: they are made for it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir &runFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zarvela-test-XXXXXX"));
    return folder;
}

void pointAt(const char *variable, const QString &name)
{
    const QString path = runFolder().filePath(name);
    if (!QDir().mkpath(path)) {
        std::fprintf(stderr, "Cannot make the test folder %s\n", qPrintable(path));
        std::exit(1);
    }
    qputenv(variable, QFile::encodeName(path));
}

void useFoldersOfOurOwn()
{
    if (!runFolder().isValid()) {
        std::fprintf(stderr, "Cannot make a folder for this test run: %s\n",
                     qPrintable(runFolder().errorString()));
        std::exit(1);
    }
    pointAt("XDG_CONFIG_HOME", QStringLiteral("config"));
    pointAt("XDG_DATA_HOME", QStringLiteral("data"));
    pointAt("XDG_STATE_HOME", QStringLiteral("state"));
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(useFoldersOfOurOwn)
