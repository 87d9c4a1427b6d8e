#pragma once

#include "app/result.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <array>

class QWidget;

namespace zarvela {

class FlatButton;

/// Keeps the three views' markup in step at a view switch: the copies it makes between the
/// design page, the source text and the preview. Each gives the page's reason when the page
/// did not answer.
class ViewSync
{
public:
    virtual ~ViewSync() = default;
    /// The source text becomes the design page's whole markup.
    virtual Status sourceFromDesign() = 0;
    /// The design page takes the source text, when the user changed it.
    virtual Status designFromSource() = 0;
    /// The preview shows the design page's markup.
    virtual Status previewFromDesign() = 0;
};

/// Which of the three stacked views is in front, and the switch between them by their tabs:
/// what a switch copies depends on the view that was in front. The tabs' marks ("Z0" in
/// front, "Z1" behind) are read from that state; the preview's tab is never "Z0", so that a
/// click on it always renders the preview again.
///
/// A switch whose copy fails leaves the views, tabs and marks as they were and tells why
/// through switchFailed(), never dropping the click without a word.
class ViewSwitcher : public QObject
{
    Q_OBJECT

public:
    enum class View { Design = 0, Source = 1, Preview = 2 };

    static const QColor TabColor;
    static const QColor ActiveTabColor;

    /// `tabs` and `views` are in the order of View; the design view starts in front.
    ViewSwitcher(ViewSync *sync, const QList<FlatButton *> &tabs, const QList<QWidget *> &views,
                 QObject *parent = nullptr);

    /// Brings view `index` to the front with the copies it needs, and the keyboard focus into
    /// it. False when the page did not answer (the views and the focus then stay as they
    /// were); true also when nothing had to be copied.
    bool select(int index);

    View front() const { return m_front; }
    /// "Z0" for the tab in front, "Z1" for a tab that has been behind another, else nothing.
    QString tabMark(int index) const;
    static QString tabCaption(int index);

Q_SIGNALS:
    /// A switch failed; `message` tells the user why, in Spanish.
    void switchFailed(const QString &message);
    /// View `front` has come to the front.
    void frontChanged(zarvela::ViewSwitcher::View front);

private:
    Status copyFor(View to);
    void stackTabs(View front);
    void bringToFront(View to);
    void focusFront();

    ViewSync *m_viewSync;
    QList<FlatButton *> m_tabs;
    QList<QWidget *> m_views;
    View m_front = View::Design;
    std::array<bool, 3> m_wasBehind{};
};

} // namespace zarvela
