#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// A deterministic page of about `megabytes` MB: sections of paragraphs with links, a table
// and a form now and then, one element to a line.
inline QByteArray largePage(int megabytes)
{
    QByteArray html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                      "<title>Página grande</title></head><body>\n";
    const QByteArray words = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
                             "eiusmod tempor incididunt ut labore et dolore magna aliqua. ";
    for (int i = 0; html.size() < megabytes * 1024 * 1024; ++i) {
        const QByteArray n = QByteArray::number(i);
        html += "<h2 id=\"s" + n + "\">Sección " + n + "</h2>\n<p>" + words + words +
                "<a href=\"#s" + n + "\">enlace " + n + "</a> " + words + "</p>\n";
        if (i % 20 == 0) {
            html += "<table border=\"1\">";
            for (int row = 0; row < 5; ++row) {
                html += "<tr>";
                for (int column = 0; column < 4; ++column)
                    html += "<td>celda " + QByteArray::number(row) + "," +
                            QByteArray::number(column) + "</td>";
                html += "</tr>";
            }
            html += "</table>\n";
        }
        if (i % 25 == 0)
            html += "<form><input type=\"text\" name=\"t" + n + "\" value=\"" + n +
                    "\"> <input type=\"checkbox\" name=\"c" + n +
                    "\"> <input type=\"submit\" value=\"Enviar\"></form>\n";
    }
    return html + "</body></html>\n";
}

/// What a child prints for a figure it could not take; read back as not a number.
inline const char *const FailedMark = "falló";

/// Figure → side → what each of the side's rounds gave.
using FigureSamples = QMap<QString, QMap<QString, std::vector<double>>>;

/// How a child of the rounds is run: timed to its "ready" line when `readyFigure` is given
/// (such a child may end as it likes after it), ended when it takes longer than `limitMs`.
struct ChildRun
{
    QString readyFigure;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    int limitMs = 180000;
};

/// Runs `program` as a child of side `side` and keeps the "figure=value" lines it prints in
/// `samples` as they come; whether it ended well. A child that hangs is ended, and the
/// figures it told so far are kept.
inline bool readChildFigures(const QString &program, const QStringList &arguments,
                             const QString &side, FigureSamples *samples, const ChildRun &run = {})
{
    QProcess child;
    child.setProcessEnvironment(run.environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    bool ready = run.readyFigure.isEmpty();
    while (child.state() != QProcess::NotRunning || child.canReadLine()) {
        if (timer.elapsed() > run.limitMs) {
            std::fprintf(stderr, "%s %s: colgado, se termina\n", side.toUtf8().constData(),
                         arguments.join(QLatin1Char(' ')).toUtf8().constData());
            child.kill();
            break;
        }
        if (!child.canReadLine() && !child.waitForReadyRead(10000))
            continue;
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line == QLatin1String("ready") && !run.readyFigure.isEmpty()) {
                (*samples)[run.readyFigure][side].push_back(double(timer.elapsed()));
                ready = true;
            }
            const int equals = line.lastIndexOf(QLatin1Char('='));
            if (equals <= 0)
                continue;
            const QString value = line.mid(equals + 1);
            (*samples)[line.left(equals)][side].push_back(
                value == QString::fromUtf8(FailedMark) ? std::nan("") : value.toDouble());
        }
    }
    if (!child.waitForFinished(120000))
        child.kill();
    // The exit code counts only for a child that ended by itself.
    const bool endedWell = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const bool ok = ready && (!run.readyFigure.isEmpty() || endedWell);
    if (!ok)
        std::fprintf(stderr, "%s %s: no terminó bien\n", side.toUtf8().constData(),
                     arguments.join(QLatin1Char(' ')).toUtf8().constData());
    return ok;
}

} // namespace zarvela::bench
