/*
 * Lays out the parts that form-control dialogs have in common, at heights the caller gives, and
 * keeps the dialog's kind in step with a row of option buttons. The add functions create the
 * controls and store the pointers that later calls use, so all of them must have run before
 * chainFormTabOrder(), and addKindRow() before chooseKind(). A tick, whether by the user or by
 * chooseKind(), ends in the virtual kindChosen(), which hands the number to PropertyDialog.
 */
#include "dialogs/controls/formcontroldialog.h"

#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/separatorline.h"
#include "controls/textfield.h"
#include "dialogs/controls/formfields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

constexpr int Left = 120;
// In a dialog 5400 twips wide this leaves the same margin of 120 on the right as on the left.
constexpr int FullWidth = 5160;
constexpr int CaptionHeight = 255;

void addRule(QWidget *dialog, int top)
{
    (new SeparatorLine(dialog))->setGeometry(twipsToPixels(QRect(Left, top, FullWidth, 40)));
}

} // namespace

QLabel *FormControlDialog::addNameAndValue(const QString &valueCaption)
{
    m_name = addField(
        QStringLiteral("Text1_0"),
        addCaption(0, QStringLiteral("Nombre:"), QRect(Left, 120, FullWidth, CaptionHeight)),
        QRect(Left, 375, FullWidth, 375));
    QLabel *caption = addCaption(1, valueCaption, QRect(Left, 870, FullWidth, CaptionHeight));
    m_value = addField(QStringLiteral("Text1_1"), caption, QRect(Left, 1125, FullWidth, 375));
    return caption;
}

QList<QRadioButton *> FormControlDialog::addOptionRow(const QString &caption, int top,
                                                      const QList<RowOption> &options, int spacing)
{
    addCaption(2, caption, QRect(Left, top, FullWidth, CaptionHeight));
    // Option buttons exclude one another within one parent, so the row gets a parent of its own.
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("Frame1"));
    group->setGeometry(twipsToPixels(QRect(Left, top + 270, FullWidth, 285)));
    QList<QRadioButton *> row;
    int left = 0;
    for (const RowOption &option : options) {
        // The size is read before the append, so names count from Option1_0. Widths 1140, 1380,
        // 1380 and 1260 without spacing start at 0, 1140, 2520 and 3900 and fill the 5160 exactly.
        row << addOption(QStringLiteral("Option1_%1").arg(row.size()), option.caption,
                         QRect(left, 0, option.width, 285), group);
        left += option.width + spacing;
    }
    return row;
}

void FormControlDialog::addKindRow(const QString &caption, int top, const QList<RowOption> &options)
{
    addRule(this, top - 120);
    m_kinds = addOptionRow(caption, top, options);
    for (int i = 0; i < m_kinds.size(); ++i) {
        // A new tick toggles two buttons, one off and one on; only the one going on reports.
        connect(m_kinds.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                kindChosen(i);
        });
    }
}

void FormControlDialog::addOtherFields(int top, const QString &tabOrderCaption)
{
    addRule(this, top - 120);
    addCaption(3, QStringLiteral("Otras"), QRect(Left, top, FullWidth, CaptionHeight));
    // The field is 120 twips taller than its caption and starts 60 higher, which centres the
    // caption beside it.
    m_tabOrder = addField(QStringLiteral("Text1_2"),
                          addCaption(4, tabOrderCaption, QRect(Left, top + 375, 1860, 255)),
                          QRect(2040, top + 315, 1200, 375));
    m_disabled = addCheck(QStringLiteral("Check1_0"), QStringLiteral("Desavilitado"),
                          QRect(Left, top + 810, 1860, 285));
}

void FormControlDialog::addConfirmButtons(int top)
{
    m_accept = addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(2490, top, 1335, 495));
    m_cancel = addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(3945, top, 1335, 495));
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void FormControlDialog::chainFormTabOrder(const QList<QWidget *> &middle,
                                          const QList<QWidget *> &extras)
{
    QList<QWidget *> order{m_name->textBox(), m_value->textBox()};
    order << middle << m_tabOrder->textBox() << m_disabled << extras << m_accept << m_cancel;
    chainTabOrder(order);
    m_name->textBox()->setFocus();
}

void FormControlDialog::chooseKind(const QString &kind, int fallback)
{
    const int index = kindIndex(kind, int(m_kinds.size()), fallback);
    // Signals only when the tick changes, so the direct call below covers an option that was
    // ticked already. After a real change kindChosen() runs twice with the same index, and
    // overrides must bear that. `fallback` must be the number of an existing option.
    m_kinds.at(index)->setChecked(true);
    kindChosen(index);
}

int FormControlDialog::chosenKind(int fallback) const
{
    return checkedIndex(m_kinds, fallback);
}

QList<QWidget *> FormControlDialog::kindOptions() const
{
    return {m_kinds.cbegin(), m_kinds.cend()};
}

void FormControlDialog::kindChosen(int index)
{
    // Named with its class to bypass the virtual call: an override that goes through chooseKind(),
    // as TextBoxDialog::setKind() does, would otherwise come back here without end.
    PropertyDialog::setKind(QString::number(index));
}

} // namespace zarvela
