#pragma once

#include "controls/toolbarhover.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace zarvela {

/// The toolbar's flat picture button: a 16 × 16 icon on one of the shared frames of
/// ButtonFrames, and clicked() when any mouse button is released over it. The hover and
/// pressed looks are not driven by enter and leave events but by the poll of a ToolbarHover,
/// shared by all buttons, so at most one button is hovered or pressed at a time.
///
/// The owner names it (objectName), gives it its icon and tooltip; the accessible name
/// follows the tooltip, and a screen reader sees a push button it can press. A disabled button
/// shows its icon on the bare back colour.
class ToolbarButton : public HoverButton
{
    Q_OBJECT

public:
    /// Where paintLook() puts the icon on the frame.
    enum class IconPlacement {
        Centred,
        Shifted, ///< centred, then moved PressedShiftTwips right and down
        None,
    };

    /// 10 twips are two thirds of a pixel; the pressed icon moves by one whole pixel.
    static constexpr int PressedShiftTwips = 10;
    static constexpr int IconSize = 16;

    /// `hover` is the poll this button reports to; by default the program's shared one.
    explicit ToolbarButton(QWidget *parent = nullptr, ToolbarHover *hover = nullptr);
    ~ToolbarButton() override;

    QPixmap icon() const { return m_icon; }
    /// Drawn at 16 × 16 in whatever look the button shows.
    void setIcon(const QPixmap &icon);

    /// Draws one look: `frame` at the top left and the icon placed on it. Without a frame the
    /// surface is cleared to the back colour and the icon centred, whatever the placement;
    /// this is how the disabled look is drawn.
    void paintLook(const QImage &frame, IconPlacement placement);

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    /// Draws one of the looks on its frame from ButtonFrames.
    void paintButtonLook(ButtonLook look);
    QPoint iconOrigin(IconPlacement placement) const;

    QPointer<ToolbarHover> m_hover;
    QPixmap m_icon;
    QImage m_frame;
    IconPlacement m_placement = IconPlacement::Centred;
};

} // namespace zarvela
