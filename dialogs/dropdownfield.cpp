/*
 * Presents a combo box as a read-only text field with an arrow button beside it. The combo holds
 * the entries and the current index, and the field merely repeats the current text. Every change
 * of index comes back through the combo's signal, which refreshes the field and is then passed on
 * to listeners. Since the field's text box has the focus, an event filter on it translates the
 * keys that open the list or step through it.
 */
#include "dialogs/dropdownfield.h"

#include "app/twips.h"
#include "controls/droplist.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace zarvela {

namespace {

QString withoutMnemonic(const QString &caption)
{
    return QString(caption).remove(QLatin1Char('&'));
}

} // namespace

// The combo is handed m_mask, and members are initialised in the order of their declaration, so
// m_mask has to be declared before m_combo.
DropDownField::DropDownField(int index, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_mask(new TextField(this))
    , m_arrow(new FlatButton(QString(), this))
    , m_combo(new DropList(m_mask, this))
{
    setObjectName(QStringLiteral("DropDown_%1").arg(index));
    const QString name = withoutMnemonic(caption);

    m_combo->setObjectName(QStringLiteral("Combo1_%1").arg(index));
    m_combo->setAccessibleName(name);

    m_mask->setObjectName(QStringLiteral("TxtMascara_%1").arg(index));
    m_mask->setAccessibleName(name);
    m_mask->textBox()->setReadOnly(true);
    // Key presses go to the text box, not to this widget, so eventFilter() has to catch them
    // there.
    m_mask->textBox()->installEventFilter(this);

    QFont symbols(QStringLiteral("Webdings"));
    symbols.setPointSizeF(12);
    m_arrow->setFont(symbols);
    // In the Webdings font this character is drawn as a triangle pointing down.
    m_arrow->setCaption(QStringLiteral("6"));
    m_arrow->setObjectName(QStringLiteral("BtnAbreCombo_%1").arg(index));
    // Without it a screen reader would have only the character "6" to go by.
    m_arrow->setAccessibleName(QStringLiteral("Abrir la lista %1").arg(name));
    // A click on the arrow leaves the focus where it is.
    m_arrow->setFocusPolicy(Qt::NoFocus);

    // The combo is never seen itself: it lies behind the field, and its list opens below it.
    m_combo->lower();
    m_combo->setOpener(m_arrow);
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        // The field is updated first, so listeners find it already showing the new choice.
        showChoice();
        Q_EMIT currentIndexChanged(i);
    });
}

void DropDownField::place(const QRect &fieldTwips, const QRect &arrowTwips)
{
    const QRect field = twipsToPixels(fieldTwips);
    const QRect arrow = twipsToPixels(arrowTwips);
    // The widget covers both rectangles, and the children are then moved into its own coordinates.
    // In pixels, a field at x 8 and 200 wide with an arrow at 208 and 20 wide gives a widget at 8
    // that is 220 wide, the field at 0 and the arrow at 200.
    const QRect whole = field.united(arrow);
    setGeometry(whole);
    m_mask->setGeometry(field.translated(-whole.topLeft()));
    m_combo->setGeometry(m_mask->geometry());
    m_arrow->setGeometry(arrow.translated(-whole.topLeft()));
}

void DropDownField::setItems(const QStringList &items)
{
    // Clearing and refilling can each change the index, so listeners may hear -1 and then 0, the
    // first entry that QComboBox makes current.
    m_combo->clear();
    m_combo->addItems(items);
    // Needed when no index change was signalled, for instance when an empty list stays empty.
    showChoice();
}

QStringList DropDownField::items() const
{
    QStringList entries;
    for (int i = 0; i < m_combo->count(); ++i)
        entries << m_combo->itemText(i);
    return entries;
}

QComboBox *DropDownField::combo() const
{
    return m_combo;
}

int DropDownField::count() const
{
    return m_combo->count();
}

int DropDownField::currentIndex() const
{
    return m_combo->currentIndex();
}

void DropDownField::setCurrentIndex(int index)
{
    // Also stops the arrow keys at both ends: Up on entry 0 asks for -1 and Down on the last of
    // three asks for 3, and neither changes anything. QComboBox itself would take -1 as no choice.
    if (index < 0 || index >= m_combo->count())
        return;
    m_combo->setCurrentIndex(index);
}

QString DropDownField::currentText() const
{
    return m_combo->currentText();
}

void DropDownField::showList()
{
    m_combo->showPopup();
}

void DropDownField::showChoice()
{
    m_mask->setText(m_combo->currentText());
    // An entry longer than the field shows its beginning.
    m_mask->textBox()->setCursorPosition(0);
}

bool DropDownField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_mask->textBox() || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool alt = key->modifiers() & Qt::AltModifier;
    // Tested before the plain arrows, or Alt+Down would step to the next entry instead of opening
    // the list.
    if (key->key() == Qt::Key_F4 || (alt && key->key() == Qt::Key_Down)) {
        showList();
        return true;
    }
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        setCurrentIndex(currentIndex() + (key->key() == Qt::Key_Down ? 1 : -1));
        // Marks the key as handled, so the text box does not see it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zarvela
