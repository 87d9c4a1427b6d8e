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

} // namespace zarvela::bench
