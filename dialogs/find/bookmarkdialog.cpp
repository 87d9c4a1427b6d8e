/*
 * Asks for a bookmark name, with the page's existing anchor names listed beside it. The
 * constructor builds the controls, then fills them from its arguments. Each change of the name
 * field enables or disables the accept button, and that button's state in turn decides whether
 * Enter confirms. The name reaches bookmarkName() only on confirmation, and each showing clears it
 * first.
 */
#include "dialogs/find/bookmarkdialog.h"

#include "app/twips.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QLabel>
#include <QListWidget>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

} // namespace

BookmarkDialog::BookmarkDialog(const QString &selectionText, const QStringList &anchorNames,
                               QWidget *parent)
    : DialogBase(QStringLiteral("Form2"), QStringLiteral("Marcador"), QSize(4680, 3405), parent)
{
    buildControls();
    setConfirmButtons(AcceptIndex, CancelIndex);

    // Connected before the text is set, so that a change reported by setText() reaches
    // nameChanged() and a name taken from the selection can be confirmed at once.
    connect(m_name, &TextField::change, this, &BookmarkDialog::nameChanged);
    m_name->setText(selectionText);
    m_anchors->addItems(anchorNames);
}

void BookmarkDialog::buildControls()
{
    const Qt::Alignment captionAlignment = Qt::AlignLeft | Qt::AlignBottom;
    QLabel *nameCaption =
        addCaption(0, QStringLiteral("Nombre-id:"), QRect(120, 120, 4440, 255), captionAlignment);
    m_name = addField(QStringLiteral("Text1"), nameCaption, QRect(120, 375, 4440, 375));

    QLabel *listCaption = addCaption(1, QStringLiteral("Otros marcadores de esta pagina:"),
                                     QRect(120, 870, 4440, 255), captionAlignment);
    m_anchors = new QListWidget(this);
    m_anchors->setObjectName(QStringLiteral("List1"));
    m_anchors->setAccessibleName(listCaption->text());
    m_anchors->setSelectionMode(QAbstractItemView::SingleSelection);
    // The rectangle is in twips like those of the other controls, but setGeometry() takes pixels.
    m_anchors->setGeometry(twipsToPixels(QRect(120, 1125, 4440, 1500)));
    listCaption->setBuddy(m_anchors);

    m_accept = addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(1770, 2790, 1335, 495));
    m_cancel = addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(3225, 2790, 1335, 495));
    m_accept->setEnabled(false);

    setTabOrder(m_name, m_anchors);
    setTabOrder(m_anchors, m_accept);
    setTabOrder(m_accept, m_cancel);
    m_name->setFocus();
}

void BookmarkDialog::showEvent(QShowEvent *event)
{
    // Each opening starts without a name: only "&Aceptar" gives one.
    m_bookmarkName.clear();
    DialogLook::centreOnScreen(this);
    DialogBase::showEvent(event);
}

void BookmarkDialog::nameChanged()
{
    // Only an empty field blocks the button; blanks count as a name, since nothing is trimmed.
    m_accept->setEnabled(!m_name->text().isEmpty());
}

void BookmarkDialog::acceptClicked()
{
    // Enter comes here too, also while there is no name to confirm.
    if (!m_accept->isEnabled())
        return;
    // Stored before accept(), so that whoever reacts to the dialog closing already finds the name.
    m_bookmarkName = m_name->text();
    accept();
}

} // namespace zarvela
