#include "dialogs/find/bookmarkdialog.h"

#include "app/colors.h"
#include "app/twips.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

} // namespace

BookmarkDialog::BookmarkDialog(const QString &selectionText, const QStringList &anchorNames,
                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Marcador"));
    setFixedSize(twipsToPixels(4680), twipsToPixels(3405));
    DialogLook::setWindowColor(this);
    setFont(DialogLook::formFont());
    buildControls();

    connect(m_name, &TextField::change, this, &BookmarkDialog::nameChanged);
    m_name->setText(selectionText);
    m_anchors->addItems(anchorNames);
}

void BookmarkDialog::buildControls()
{
    const auto label = [this](int index, const QString &caption, const QRect &place) {
        return DialogLook::caption(this, index, caption, place, Qt::AlignLeft | Qt::AlignBottom);
    };
    const auto button = [this](int index, const QString &caption, const QRect &place) {
        FlatButton *button = DialogLook::button(this, index, caption, place);
        connect(button, &FlatButton::clicked, this, [this, index] { buttonClicked(index); });
        return button;
    };

    QLabel *nameCaption =
        label(0, QStringLiteral("Nombre-id:"), DialogLook::twipsRect(120, 120, 4440, 255));
    m_name = new TextField(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setAccessibleName(nameCaption->text());
    m_name->setGeometry(DialogLook::twipsRect(120, 375, 4440, 375));
    nameCaption->setBuddy(m_name);

    QLabel *listCaption = label(1, QStringLiteral("Otros marcadores de esta pagina:"),
                                DialogLook::twipsRect(120, 870, 4440, 255));
    m_anchors = new QListWidget(this);
    m_anchors->setObjectName(QStringLiteral("List1"));
    m_anchors->setAccessibleName(listCaption->text());
    m_anchors->setSelectionMode(QAbstractItemView::SingleSelection);
    m_anchors->setGeometry(DialogLook::twipsRect(120, 1125, 4440, 1500));
    listCaption->setBuddy(m_anchors);

    m_accept = button(AcceptIndex, QStringLiteral("&Aceptar"),
                      DialogLook::twipsRect(1770, 2790, 1335, 495));
    m_cancel = button(CancelIndex, QStringLiteral("&Cancelar"),
                      DialogLook::twipsRect(3225, 2790, 1335, 495));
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
    QWidget *over = parentWidget() ? parentWidget()->window() : this;
    if (QScreen *screen = over->screen()) {
        QRect place = frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    QDialog::showEvent(event);
}

void BookmarkDialog::nameChanged()
{
    m_accept->setEnabled(!m_name->text().isEmpty());
}

void BookmarkDialog::buttonClicked(int index)
{
    if (index == AcceptIndex) {
        m_bookmarkName = m_name->text();
        accept();
    } else {
        reject();
    }
}

} // namespace zarvela
