#pragma once

#include <QAbstractButton>
#include <QColor>

namespace zarvela {

/// The flat caption button of the palette, the tabs and the dialogs. A caption in the symbol
/// font the forms name ("Webdings") is one character standing for an arrow: the button keeps
/// the character as its caption and draws the arrow.
///
/// Its accessible name is its caption, or its tooltip when the caption is an arrow, unless the
/// owner names it otherwise.
class FlatButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit FlatButton(const QString &caption = {}, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color);

    /// 0 a plain rectangle; 1 and 2 the two rounded handle shapes of the palette's handle.
    int shape() const { return m_shape; }
    void setShape(int shape);

    /// Whether the caption is an arrow character of the symbol font.
    bool showsArrow() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor captionColor(const QColor &fill) const;
    void paintArrow(QPainter &painter, QChar symbol) const;
    void updateAccessibleName();

    QColor m_backColor = QColor(128, 128, 255);
    int m_shape = 0;
    QString m_captionName;
};

} // namespace zarvela
