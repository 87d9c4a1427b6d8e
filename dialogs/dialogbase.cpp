/*
 * Builds dialog controls from positions in twips and routes clicks and keys to a few virtual
 * functions. A derived dialog adds its controls first, then names its confirm buttons with
 * setConfirmButtons() and links the controls with chainTabOrder(). Clicks on `dcButton1` buttons
 * pass through buttonClicked() and Enter through keyPressEvent(); both can end in acceptClicked(),
 * the place to override what accepting means. Option buttons look after their group's Tab stop
 * themselves whenever one is ticked.
 */
#include "dialogs/dialogbase.h"

#include "app/twips.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include "app/colors.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace zarvela {

namespace {

/// Leaves `ticked` the one option of its group that Tab stops at.
void makeTabStopOfGroup(QRadioButton *ticked)
{
    // Direct children only, so options inside a nested group widget keep their own Tab stop.
    const QList<QRadioButton *> group =
        ticked->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (QRadioButton *option : group) {
        if (!option->autoExclusive())
            continue;
        const Qt::FocusPolicy policy = option->focusPolicy();
        // Only the Tab bit changes. An option with Qt::StrongFocus (11) drops to 10 when another
        // is ticked and can still be focused by a click.
        option->setFocusPolicy(option == ticked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

} // namespace

DialogBase::DialogBase(const QString &formName, const QString &title, const QSize &twipsSize,
                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(formName);
    setWindowTitle(title);
    setFixedSize(twipsToPixels(twipsSize.width()), twipsToPixels(twipsSize.height()));
    DialogLook::setWindowColor(this);
    setFont(DialogLook::formFont());
}

QLabel *DialogBase::addCaption(int index, const QString &text, const QRect &twips,
                               Qt::Alignment alignment)
{
    return DialogLook::caption(this, index, text, twipsToPixels(twips), alignment);
}

TextField *DialogBase::addField(const QString &objectName, QLabel *caption, const QRect &twips)
{
    auto *field = new TextField(this);
    field->setObjectName(objectName);
    field->setGeometry(twipsToPixels(twips));
    if (caption) {
        // text() returns a copy, so the label keeps its "&" while a screen reader gets the name
        // without it.
        field->setAccessibleName(caption->text().remove(QLatin1Char('&')));
        // The caption's mnemonic then moves the focus to the field.
        caption->setBuddy(field);
    }
    return field;
}

QCheckBox *DialogBase::addCheck(const QString &objectName, const QString &text, const QRect &twips)
{
    auto *check = new QCheckBox(text, this);
    check->setObjectName(objectName);
    check->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    Colors::setBackColor(check, DialogLook::BackColor);
    check->setGeometry(twipsToPixels(twips));
    return check;
}

QRadioButton *DialogBase::addOption(const QString &objectName, const QString &text,
                                    const QRect &twips, QWidget *group)
{
    // Without a group the dialog is the parent, so all options added that way exclude one another.
    auto *option = new QRadioButton(text, group ? group : this);
    option->setObjectName(objectName);
    option->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    Colors::setBackColor(option, DialogLook::BackColor);
    option->setGeometry(twipsToPixels(twips));
    // Tab reaches a group at its ticked option, whichever the user or the element ticked.
    connect(option, &QRadioButton::toggled, option, [option](bool ticked) {
        // The option losing its tick needs no handling, as the one gaining it updates the whole
        // group. Until a first tick, the options keep the focus policy they were created with.
        if (ticked)
            makeTabStopOfGroup(option);
    });
    return option;
}

FlatButton *DialogBase::addButton(int index, const QString &text, const QRect &twips,
                                  const QString &arrayName)
{
    FlatButton *button = DialogLook::button(this, index, text, twipsToPixels(twips));
    button->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(index));
    // Other arrays count from 0 as well, so their buttons would be taken for the confirm buttons
    // here; whoever adds them connects their clicks.
    if (arrayName == QLatin1String("dcButton1"))
        connect(button, &FlatButton::clicked, this, [this, index] { buttonClicked(index); });
    return button;
}

void DialogBase::setConfirmButtons(int acceptIndex, int cancelIndex)
{
    m_acceptIndex = acceptIndex;
    m_cancelIndex = cancelIndex;
}

void DialogBase::acceptClicked()
{
    accept();
}

void DialogBase::buttonClicked(int index)
{
    if (index == m_acceptIndex)
        acceptClicked();
    else if (index == m_cancelIndex)
        reject();
}

void DialogBase::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Until setConfirmButtons() is called the index is -1 and Enter is left to QDialog, as are all
    // other keys, Escape among them.
    if (!enter || m_acceptIndex < 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter on a focused "&Cancelar" must cancel, not confirm. A multi-line editor uses Enter for
    // a new line itself, so from there the key does not get this far.
    if (auto *button = qobject_cast<FlatButton *>(focusWidget()))
        button->click();
    else
        acceptClicked();
    event->accept();
}

void DialogBase::showEvent(QShowEvent *event)
{
    // Comes before QDialog::showEvent(), which places a dialog that has not been moved yet by its
    // parent. Spontaneous events come from the window system, such as a restore after minimising,
    // and must not move the window.
    if (m_centreOnScreen && !m_placed && !event->spontaneous())
        DialogLook::centreOnScreen(this);
    // Set on the first show even without centring, so openCentredOnScreen() has an effect only
    // before that.
    m_placed = true;
    QDialog::showEvent(event);
}

void DialogBase::chainTabOrder(const QList<QWidget *> &order)
{
    // Covers every descendant, not just those in `order`, so call it once all controls exist.
    const QList<QWidget *> all = findChildren<QWidget *>();
    for (QWidget *widget : all) {
        QWidget *proxy = widget->focusProxy();
        if (!proxy)
            continue;
        // The policy passes on to the proxy, which keeps its own.
        const Qt::FocusPolicy kept = proxy->focusPolicy();
        // Clears the proxy's policy too, which is why it was read beforehand and is put back
        // afterwards.
        widget->setFocusPolicy(Qt::NoFocus);
        proxy->setFocusPolicy(kept);
    }
    // Links neighbours in pairs: for a, b, c it sets a before b, then b before c. The widgets must
    // already be in the same window.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

QMessageBox *DialogBase::tell(const QString &text, QMessageBox::Icon icon)
{
    auto *box = new QMessageBox(icon, QStringLiteral("Zarvela"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("message"));
    // The box frees itself on closing, so callers must not keep the pointer beyond its finished()
    // signal.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, which lets the caller still connect to finished().
    box->open();
    return box;
}

} // namespace zarvela
