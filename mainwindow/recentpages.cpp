/*
 * Keeps the list of recent pages in the settings and mirrors it in the menu actions. No copy is
 * held in memory: each change reads the stored list, alters it, writes it back and refreshes the
 * menu from what was stored.
 */
#include "mainwindow/recentpages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace zarvela {

namespace {

const QString Key = QStringLiteral("recentPages");

QSettings settings()
{
    // The program runs as organisation and application "Zarvela"; a test under its own name
    // keeps a list of its own.
    return QSettings();
}

// Pages are compared as plain strings, so "/web/b/../a.html" must become "/web/a.html" or the same
// page could be listed twice.
QString normalised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

RecentPages::RecentPages(const QList<QAction *> &entries, QObject *parent)
    : QObject(parent)
    , m_entries(entries)
{
    showEntries();
}

QStringList RecentPages::pages() const
{
    QStringList pages;
    // The settings file is the user's: whatever it holds, the list stays short and clean.
    const QStringList stored = settings().value(Key).toStringList();
    for (const QString &path : stored) {
        if (!path.isEmpty() && !pages.contains(path) && pages.size() < MaximumCount)
            pages << path;
    }
    return pages;
}

void RecentPages::add(const QString &path)
{
    if (path.isEmpty())
        return;
    QStringList list = pages();
    const QString page = normalised(path);
    // Removing before prepending moves a known page to the front. With eight stored, a new page
    // makes nine and the oldest is cut.
    list.removeAll(page);
    list.prepend(page);
    store(list.mid(0, MaximumCount));
}

void RecentPages::remove(const QString &path)
{
    QStringList list = pages();
    list.removeAll(normalised(path));
    store(list);
}

void RecentPages::store(const QStringList &pages)
{
    QSettings stored = settings();
    stored.setValue(Key, pages);
    // Writes the list out at once, so that another running window can read it.
    stored.sync();
    showEntries();
}

void RecentPages::showEntries()
{
    const QStringList list = pages();
    for (int i = 0; i < m_entries.size(); ++i) {
        QAction *entry = m_entries[i];
        const bool used = i < list.size();
        entry->setVisible(used);
        if (!used)
            continue;
        QString text = QFileInfo(list[i]).fileName();
        // A single "&" would mark a shortcut key: "R&D.html" in third place becomes "&3
        // R&&D.html", with 3 as its key.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
        entry->setToolTip(QDir::toNativeSeparators(list[i]));
        entry->setStatusTip(QDir::toNativeSeparators(list[i]));
    }
}

} // namespace zarvela
