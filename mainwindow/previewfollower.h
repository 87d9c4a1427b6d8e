#pragma once

#include <QObject>
#include <QPointer>

namespace zarvela {

class BrowserView;

/// Keeps the preview on the design view's page and its scripts on its place among the
/// stacked views: in front it loads the page and runs the page's scripts; behind the others
/// it holds nothing stale and runs none.
class PreviewFollower : public QObject
{
    Q_OBJECT

public:
    PreviewFollower(BrowserView *preview, QObject *parent);

    /// The design view has taken the page `path`.
    void designShows(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchPlace();
    bool inFront() const;
    void followPlace();

    QPointer<BrowserView> m_preview;
};

} // namespace zarvela
