#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace zarvela {

class DigitsLineEdit;

/// The bordered single-line text field of the dialogs and the font selectors: a borderless
/// text box inside a thin light-blue outline. The owner can switch it to digits only and
/// centre its text; change() tells the owner each time the text changes, whether the user
/// typed or code wrote text().
///
/// Whatever the user brings in, by the keyboard, the input method, pasting or dropping, leaves
/// out control characters but the tab: in a page they do harm (a NUL makes its file read as
/// binary), and a line break becomes one space between the words it parted.
///
/// The owner places it and names it (objectName); setAccessibleName() names the text box
/// inside as well, so give it the caption of the field's label.
class TextField : public QWidget
{
    Q_OBJECT

public:
    /// The outline's colour, RGB(192, 192, 255).
    static const QColor OutlineColor;

    /// Where the outline and the text box go in a field of size `twips`, all in twips: the outline
    /// from the top-left corner, 10 twips short of the right and bottom edges; the text box
    /// 10 twips in from the top-left corner, 40 twips narrower and lower than the field.
    struct Layout
    {
        QRect outline;
        QRect textBox;
    };
    static Layout layoutFor(const QSize &twips);
    /// A twips rectangle in whole pixels, each edge rounded to the nearest pixel.
    static QRect toPixels(const QRect &twips);

    /// "True" or "False".
    static QString booleanText(bool value);
    /// The flag a boolean's text form names: "True"/"False" or "Verdadero"/"Falso" in any
    /// letter case, or a number (0 is false, any other true). Nothing for any other text.
    static std::optional<bool> parseBoolean(const QString &text);

    explicit TextField(QWidget *parent = nullptr);

    /// From now on only the ten digits 0–9 can be typed; other typed characters change
    /// nothing, editing keys keep working. Pasted or dropped text brings in only its digits,
    /// as if it had been typed. Text written through setText() is shown as it is. Stays on for
    /// the life of the field.
    void soloNumeros();
    bool isDigitsOnly() const;

    /// Centres the text; stays on for the life of the field.
    void estiloValue();
    Qt::Alignment alignment() const;

    QString text() const;
    /// Replaces the whole text; change() follows when the text is different.
    void setText(const QString &text);

    /// The text box's enabled flag (the field's "Enabled" property) as the text form of a
    /// boolean. Only the text box is switched: the outline keeps its colour.
    QString enabledText() const;
    /// False, leaving the flag as it was, when `value` is not the text form of a boolean.
    bool setEnabledText(const QString &value);

    bool isTextBoxEnabled() const;
    void setTextBoxEnabled(bool enabled);

    /// Names the field and the text box inside it.
    void setAccessibleName(const QString &name);

    /// The text box inside, for tests and for owners that need its focus or selection.
    QLineEdit *textBox() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void change();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    DigitsLineEdit *m_edit = nullptr;
};

} // namespace zarvela
