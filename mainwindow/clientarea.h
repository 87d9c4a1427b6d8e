#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace zarvela {

class FlatButton;
class SeparatorLine;

/// The main window's client area, where every control has a place in twips: the separator
/// lines, the palette of form controls with its folding handle, the status line; and how
/// they and the views follow when the area is resized or the palette folds away.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    /// Makes the area with its separator lines.
    explicit ClientArea(QWidget *parent = nullptr);

    /// Puts `widget` at `twips` and remembers the place.
    void place(QWidget *widget, const QRect &twips);
    /// Remembers `twips` as the place of `widget` without moving it.
    void remember(QWidget *widget, const QRect &twips) { m_places.insert(widget, twips); }
    /// The place of a control by its object name: where it was put, or its fixed place.
    QRect placeOf(const QString &objectName) const;
    /// The area's size in twips.
    QSize sizeInTwips() const;

    /// The palette ("Picture2") with its 11 buttons, each click reaching paletteClicked(), and
    /// its handle ("BtnSize"). The palette scrolls when its height cannot hold every button.
    void buildPalette();
    /// The status line ("Label1").
    void buildStatusLine();
    /// Shows `bar` in the status line's row, from its left to the area's right edge, while
    /// the status line has no text to show.
    void setPathBar(QWidget *bar);
    /// The widgets that the views' rectangle is given to on every resize.
    void setViews(const QList<QWidget *> &views) { m_views = views; }

    /// What the window's load does for the palette: the window's colour behind the buttons
    /// and the buttons' own.
    void preparePalette();
    bool paletteOpen() const;
    /// Folds the palette away or opens it again; the views follow the handle.
    void togglePalette();
    void setStatusText(const QString &text);

Q_SIGNALS:
    void paletteClicked(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    QHash<QWidget *, QRect> m_places;
    QList<SeparatorLine *> m_lines;
    QList<QWidget *> m_views;
    QList<FlatButton *> m_paletteButtons;
    QScrollArea *m_palette = nullptr;
    FlatButton *m_handle = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_pathBar = nullptr;
};

} // namespace zarvela
