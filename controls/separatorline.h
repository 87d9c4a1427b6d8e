#pragma once

#include <QWidget>

namespace zarvela {

/// A thin band with a one-pixel line along its middle, horizontal (style 0) or vertical (any
/// other style). Whatever thickness it is given, it keeps its band 40 twips thick.
class SeparatorLine : public QWidget
{
    Q_OBJECT

public:
    /// `lineStyle` is the line's "Style" property: 0 horizontal, anything else vertical.
    explicit SeparatorLine(QWidget *parent = nullptr, int lineStyle = 0);

    int lineStyle() const { return m_style; }
    void setLineStyle(int lineStyle);
    bool isVertical() const { return m_style != 0; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void keepThickness();

    int m_style = 0;
};

} // namespace zarvela
