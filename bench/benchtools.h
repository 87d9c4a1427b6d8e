#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace zarvela::bench {

/// Runs the event loop until `done` holds or `timeoutMs` have passed; whether it holds.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

inline bool writePage(const QString &path, const QByteArray &html)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(html) == html.size();
}

inline qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// A round that could not be timed gave a negative figure.
inline bool failed(const std::vector<qint64> &values)
{
    return std::any_of(values.begin(), values.end(), [](qint64 value) { return value < 0; });
}

} // namespace zarvela::bench
