// Linked into every test program, and in force before anything else runs:
// - the program's settings and data folders point at a folder of its own, made for this run
//   and removed when it ends. Test programs then run side by side without meeting in one
//   settings file or recovery folder, and the user's own settings and data stay untouched.
//   Caches stay shared: they are made for it.
// - a check of the program that finds a state it rules out reports it with qCritical in every
//   build, and carries on; here that report ends the test program, so no test passes over it.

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

void prepareTestRun()
{
    if (!runFolder().isValid()) {
        std::fprintf(stderr, "Cannot make a folder for this test run: %s\n",
                     qPrintable(runFolder().errorString()));
        std::exit(1);
    }
    pointAt("XDG_CONFIG_HOME", QStringLiteral("config"));
    pointAt("XDG_DATA_HOME", QStringLiteral("data"));
    pointAt("XDG_STATE_HOME", QStringLiteral("state"));
    qputenv("QT_FATAL_CRITICALS", "1");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(prepareTestRun)
