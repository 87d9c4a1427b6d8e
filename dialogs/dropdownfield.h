#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;

namespace zarvela {

class DropList;

class FlatButton;
class TextField;

/// A list the dialogs show as a bordered field with an arrow beside it: the field
/// `TxtMascara_<i>` shows the chosen entry, the arrow `BtnAbreCombo_<i>` opens the list of the
/// combo box `Combo1_<i>` hidden under the field, and the value is the list index. The list
/// drops down below the field; a click on the arrow leaves it open until a choice, Escape or a
/// click elsewhere.
///
/// The field only shows the choice, so what it reads is always the entry the index names.
/// From the keyboard, Alt+Down or F4 opens the list, Up and Down step through it.
class DropDownField : public QWidget
{
    Q_OBJECT

public:
    DropDownField(int index, const QString &caption, QWidget *parent);

    /// Places the field and the arrow, in twips within the parent; the combo goes under the
    /// field.
    void place(const QRect &fieldTwips, const QRect &arrowTwips);

    void setItems(const QStringList &items);
    QStringList items() const;
    int count() const;

    /// -1 when nothing is chosen.
    int currentIndex() const;
    /// An index outside the list leaves the choice as it was.
    void setCurrentIndex(int index);
    QString currentText() const;

    TextField *mask() const { return m_mask; }
    FlatButton *arrow() const { return m_arrow; }
    QComboBox *combo() const;

public Q_SLOTS:
    void showList();

Q_SIGNALS:
    /// After the user's or the code's choice; the mask already shows it.
    void currentIndexChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChoice();

    TextField *m_mask;
    FlatButton *m_arrow;
    DropList *m_combo;
};

} // namespace zarvela
