#include "app/desktopopener.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zarvela {

namespace {

// The opener's own failures: the file is missing, no tool for it, the tool failed. Any other
// status may be the application's, which the opener can run until the user closes it.
bool openerFailed(QProcess::ExitStatus status, int exitCode)
{
    return status != QProcess::NormalExit || (exitCode >= 2 && exitCode <= 4);
}

} // namespace

bool DesktopOpener::open(const QUrl &url, QObject *context, std::function<void()> failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // No parent: the application the opener starts in front of it must outlive the program
    // and its windows, which a process object's end would kill.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments(
        {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QPointer<QObject> watched = context;
    const auto tell = [watched, failed] {
        if (watched && failed)
            failed();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (openerFailed(status, exitCode))
                             tell();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, tell](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         tell();
                     });
    process->start();
    return true;
}

} // namespace zarvela
