#include "mainwindow/recoveryrun.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLockFile>

namespace zarvela::RecoveryRun {

QString pagePath(const QString &runFolder)
{
    return QDir(runFolder).filePath(QStringLiteral("page.html"));
}

QString aboutPath(const QString &runFolder)
{
    return QDir(runFolder).filePath(QStringLiteral("page.json"));
}

QJsonObject readAbout(const QString &runFolder)
{
    QFile file(aboutPath(runFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

std::unique_ptr<QLockFile> lockOf(const QString &runFolder)
{
    auto lock = std::make_unique<QLockFile>(QDir(runFolder).filePath(QStringLiteral("run.lock")));
    // Age alone never makes a lock stale: a run may go on for days.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace zarvela::RecoveryRun
