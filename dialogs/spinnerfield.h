#pragma once

#include <QWidget>

namespace zarvela {

class FlatButton;
class TextField;

/// A number the user steps with two buttons: `Menos_<i>` " -", the digits-only value field
/// `TextValue_<i>` and `Mas_<i>` "+", left to right. Plus adds one without an upper limit;
/// minus takes one away only while the value is above -1, so it stops at -1.
class SpinnerField : public QWidget
{
    Q_OBJECT

public:
    SpinnerField(int index, const QString &caption, QWidget *parent);

    /// Places the three controls, in twips within the parent.
    void place(const QRect &minusTwips, const QRect &valueTwips, const QRect &plusTwips);

    /// The number the text starts with, with its sign; 0 for an empty or other text.
    static qint64 leadingNumber(const QString &text);

    QString text() const;
    void setText(const QString &text);
    qint64 value() const { return leadingNumber(text()); }

    FlatButton *minusButton() const { return m_minus; }
    TextField *valueField() const { return m_value; }
    FlatButton *plusButton() const { return m_plus; }

public Q_SLOTS:
    void stepUp();
    void stepDown();

Q_SIGNALS:
    void textChanged();

private:
    FlatButton *m_minus;
    TextField *m_value;
    FlatButton *m_plus;
};

} // namespace zarvela
