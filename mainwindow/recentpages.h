#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QAction;

namespace zarvela {

/// The last pages opened or saved, most recent first, kept in the user's settings so that
/// the next run lists them too; and the "Archivo" entries that show them.
class RecentPages : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaximumCount = 8;

    /// `entries` are the menu's actions, one per place in the list; the list fills them.
    explicit RecentPages(const QList<QAction *> &entries, QObject *parent = nullptr);

    /// The pages as kept now, most recent first.
    QStringList pages() const;
    /// Puts `path` first (once), keeping at most MaximumCount.
    void add(const QString &path);
    void remove(const QString &path);
    /// The page at `index`, or empty.
    QString page(int index) const { return pages().value(index); }
    /// Shows the list as kept now, which another window may have changed.
    void showEntries();

private:
    void store(const QStringList &pages);

    QList<QAction *> m_entries;
};

} // namespace zarvela
