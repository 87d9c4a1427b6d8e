#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

class QLockFile;

namespace zarvela::RecoveryRun {

// One run's folder of recovery copies, as the copies' writer leaves it and their offer reads
// it: the page's copy, its description (the file it belongs to, its name, when it was
// copied) and the lock the run holds for as long as it lives.

QString pagePath(const QString &runFolder);
QString aboutPath(const QString &runFolder);
/// The description of the run's copy; empty when it is missing or cannot be read.
QJsonObject readAbout(const QString &runFolder);
/// The run's lock, not taken yet. A lock whose run is gone is taken over; a live run's, on
/// this machine or another that shares the folder, is not.
std::unique_ptr<QLockFile> lockOf(const QString &runFolder);

} // namespace zarvela::RecoveryRun
