#include "mainwindow/viewswitcher.h"

#include "app/colors.h"
#include "controls/flatbutton.h"

#include <QWidget>

namespace zarvela {

const QColor ViewSwitcher::TabColor = Colors::fromColorNumber(0xFF8080);
const QColor ViewSwitcher::ActiveTabColor = Colors::fromColorNumber(0xFF00FF);

ViewSwitcher::ViewSwitcher(ViewSync *sync, const QList<FlatButton *> &tabs,
                           const QList<QWidget *> &views, QObject *parent)
    : QObject(parent)
    , m_viewSync(sync)
    , m_tabs(tabs)
    , m_views(views)
{
    if (m_tabs.size() != 3 || m_views.size() != 3)
        qCritical("ViewSwitcher: %d tabs and %d views given, three of each expected",
                  int(m_tabs.size()), int(m_views.size()));
    for (int tab = 0; tab < m_tabs.size(); ++tab)
        m_tabs[tab]->setBackColor(tab == int(View::Design) ? ActiveTabColor : TabColor);
    stackTabs(View::Design);
    m_views[int(View::Design)]->raise();
    // A shown engine view starts its page, and with it an engine process of its own, even
    // under the others: the preview waits hidden until it is first wanted.
    m_views[int(View::Preview)]->hide();
}

QString ViewSwitcher::tabCaption(int index)
{
    static const char *const captions[] = {"Normal", "HTML", "Vista previa"};
    return index >= 0 && index < 3 ? QString::fromUtf8(captions[index]) : QString();
}

QString ViewSwitcher::tabMark(int index) const
{
    if (index < 0 || index >= int(m_wasBehind.size()))
        return {};
    if (index == int(m_front) && m_front != View::Preview)
        return QStringLiteral("Z0");
    // Entries of m_wasBehind turn true and stay so, which leaves Source and Preview without a mark
    // until the first switch. Preview in front falls through to here: "Z1" if it was behind
    // another view earlier, empty if it was opened straight from the start.
    return m_wasBehind[index] ? QStringLiteral("Z1") : QString();
}

bool ViewSwitcher::select(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return false;
    const View to = View(index);
    if (to == m_front && to != View::Preview) {
        focusFront();
        return true;
    }
    const Status copied = copyFor(to);
    if (!copied) {
        Q_EMIT switchFailed(
            QStringLiteral("No se pudo mostrar la vista «%1»: %2 Las vistas siguen como estaban.")
                .arg(tabCaption(index), copied.error()));
        return false;
    }
    bringToFront(to);
    focusFront();
    return true;
}

Status ViewSwitcher::copyFor(View to)
{
    switch (to) {
    case View::Design:
        return m_viewSync->designFromSource();
    case View::Source:
        return m_viewSync->sourceFromDesign();
    case View::Preview:
        break;
    }
    // The design page passes through the source form and back before the preview shows it.
    if (m_front == View::Design) {
        if (const Status copied = m_viewSync->sourceFromDesign(); !copied)
            return copied;
    }
    if (const Status copied = m_viewSync->designFromSource(); !copied)
        return copied;
    return m_viewSync->previewFromDesign();
}

void ViewSwitcher::stackTabs(View front)
{
    // The tabs overlap: the front one is drawn whole over its neighbours, its caption centred.
    m_tabs[int(View::Design)]->lower();
    // Lowered last, Preview ends at the bottom: with Source in front the order from below is
    // Preview, Design, Source.
    m_tabs[int(View::Preview)]->lower();
    m_tabs[int(front)]->raise();
}

void ViewSwitcher::bringToFront(View to)
{
    const int index = int(to);
    stackTabs(to);
    for (int tab = 0; tab < m_tabs.size(); ++tab) {
        m_tabs[tab]->setBackColor(tab == index ? ActiveTabColor : TabColor);
        if (tab != index)
            m_wasBehind[tab] = true;
    }
    const bool changed = m_front != to;
    m_front = to;
    m_views[index]->show();
    m_views[index]->raise();
    if (changed)
        Q_EMIT frontChanged(to);
}

void ViewSwitcher::focusFront()
{
    // The views behind stay shown under the one in front: one of them keeping the focus would
    // take the keys unseen.
    m_views[int(m_front)]->setFocus(Qt::OtherFocusReason);
}

} // namespace zarvela
