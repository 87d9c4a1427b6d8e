#pragma once

#include <QWidget>

namespace zarvela {

/// A thin band with a one-pixel line along its middle, horizontal (style 0) or vertical (any
/// other style). Whatever thickness it is given, it keeps its band 40 twips thick.
class SeparatorLine : public QWidget
{
    Q_OBJECT

public:
    explicit SeparatorLine(QWidget *parent = nullptr, int style = 0);

    int style() const { return m_style; }
    void setStyle(int style);
    bool isVertical() const { return m_style != 0; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void keepThickness();

    int m_style = 0;
};

} // namespace zarvela
