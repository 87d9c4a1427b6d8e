#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvela {

/// The find bar along the bottom of the source view: "Buscar:", the text to find, "Siguiente",
/// "Anterior", "Mayúsculas y minúsculas" and a line for the outcome. It only asks; the editor
/// searches. In the field Enter asks for the next match, Shift+Enter for the previous one,
/// F3 and Shift+F3 the same, and Escape asks to close.
class SourceFindBar : public QWidget
{
    Q_OBJECT

public:
    explicit SourceFindBar(QWidget *parent = nullptr);

    QString needle() const;
    void setNeedle(const QString &needle);
    bool matchCase() const;
    void setMatchCase(bool matchCase);

    /// Puts the keyboard focus in the field with its text selected.
    void focusField();

    /// "No se encontró «needle»."
    void showNotFound(const QString &needle);
    void clearMessage();
    QString message() const;

Q_SIGNALS:
    void findNextRequested();
    void findPreviousRequested();
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field;
    QPushButton *m_next;
    QPushButton *m_previous;
    QCheckBox *m_matchCase;
    QLabel *m_message;
};

} // namespace zarvela
