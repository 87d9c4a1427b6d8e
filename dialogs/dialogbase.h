#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QRect>
#include <QSize>
#include <QString>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace zarvela {

class FlatButton;
class TextField;

/// The skeleton every dialog of the program shares: a fixed-size window with a close box but
/// no minimise or maximise box, named by its form ("Form4"), sized in twips, in the dialogs'
/// back colour and font; captions, bordered fields and the indexed flat buttons `dcButton1`
/// placed in twips, each button's click reaching buttonClicked() with its index.
class DialogBase : public QDialog
{
    Q_OBJECT

public:
    DialogBase(const QString &formName, const QString &title, const QSize &twipsSize,
               QWidget *parent = nullptr);

protected:
    /// Caption `Label1_<index>`.
    QLabel *addCaption(int index, const QString &text, const QRect &twips,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    /// Bordered text field named `objectName`, read out under `caption`'s text.
    TextField *addField(const QString &objectName, QLabel *caption, const QRect &twips);
    /// Check box `objectName` in the back colour, its caption as accessible name.
    QCheckBox *addCheck(const QString &objectName, const QString &text, const QRect &twips);
    /// Option button `objectName` in the back colour; options with the same parent widget
    /// form one group.
    QRadioButton *addOption(const QString &objectName, const QString &text, const QRect &twips,
                            QWidget *group = nullptr);
    /// Flat button `<arrayName>_<index>` whose click calls buttonClicked(index).
    FlatButton *addButton(int index, const QString &text, const QRect &twips,
                          const QString &arrayName = QStringLiteral("dcButton1"));

    /// Button `acceptIndex` of the `dcButton1` array and Enter run acceptClicked(); button
    /// `cancelIndex` closes the dialog as Escape does. Enter on a focused flat button clicks
    /// that button instead.
    void setConfirmButtons(int acceptIndex, int cancelIndex);
    /// What "&Aceptar" does; by default the dialog closes as accepted.
    virtual void acceptClicked();
    /// A click on button `index` of the `dcButton1` array; by default the confirm buttons.
    virtual void buttonClicked(int index);
    void keyPressEvent(QKeyEvent *event) override;

    /// Makes Tab visit `order` one after the other and then start again. A widget that hands
    /// its focus on to a proxy (a bordered field to its text box) is left out of the round
    /// itself, or Tab would come back to it out of order.
    void chainTabOrder(const QList<QWidget *> &order);

    /// The dialog opens centred on the screen of the window it belongs to, not over that
    /// window; once shown, it opens again where it was left.
    void openCentredOnScreen() { m_centreOnScreen = true; }
    void showEvent(QShowEvent *event) override;

    /// A message with the program's title and an OK button, window-modal over the dialog and
    /// without a loop of its own, so that the dialog stays open behind it.
    QMessageBox *tell(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);

private:
    int m_acceptIndex = -1;
    int m_cancelIndex = -1;
    bool m_centreOnScreen = false;
    bool m_placed = false;
};

} // namespace zarvela
