#pragma once

#include <QComboBox>
#include <QPointer>

class QAbstractButton;

namespace zarvela {

/// A combo box that is never seen itself: the program shows its choice in a field of its own
/// with an arrow beside it, and the combo only lends its list, which drops down below that
/// field (above it when the screen has no room below).
///
/// The arrow opens the list on its press, as a combo's own arrow does, but the release that
/// ends that press leaves the list open however long the press was held: only a choice,
/// Escape or a press elsewhere closes it. A press on the arrow while the list is open only
/// closes it. Dragging from the arrow onto an entry and releasing there chooses the entry.
class DropList : public QComboBox
{
    Q_OBJECT

public:
    /// The list opens below `field`.
    DropList(QWidget *field, QWidget *parent);

    /// `arrow` opens the list on its press.
    void setOpener(QAbstractButton *arrow);

    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openFromPress();
    QRect listPlace(const QSize &size) const;
    bool isOnOpener(const QPoint &global) const;
    /// The release of a press dragged from the arrow onto an entry chooses it.
    void chooseAt(const QPoint &viewportPoint);

    QWidget *m_field;
    QPointer<QAbstractButton> m_opener;
    /// The list was opened by a press still held: its release must not close the list.
    bool m_holdingOpeningPress = false;
};

} // namespace zarvela
