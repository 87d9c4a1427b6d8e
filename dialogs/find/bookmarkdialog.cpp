#include "dialogs/find/bookmarkdialog.h"

#include "app/colors.h"
#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace zarvela {

namespace {

// Colour numbers, 0x00BBGGRR.
constexpr qint32 DialogBackColor = 0x00E9EEFF;
constexpr qint32 ButtonBackColor = 16744576;

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

QFont formFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

/// The dialog's own background; the text boxes and lists keep the toolkit's colours.
void setWindowColor(QWidget *dialog, qint32 color)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, Colors::fromColorNumber(color));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

QString withoutMnemonic(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

BookmarkDialog::BookmarkDialog(const QString &selectionText, const QStringList &anchorNames,
                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Marcador"));
    setFixedSize(twipsToPixels(4680), twipsToPixels(3405));
    setWindowColor(this, DialogBackColor);
    setFont(formFont());
    buildControls();

    connect(m_name, &TextField::change, this, &BookmarkDialog::nameChanged);
    m_name->setText(selectionText);
    m_anchors->addItems(anchorNames);
}

void BookmarkDialog::buildControls()
{
    const auto label = [this](int index, const QString &caption, const QRect &place) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(index));
        label->setAccessibleName(caption);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        Colors::setBackColor(label, DialogBackColor);
        label->setGeometry(place);
        return label;
    };
    const auto button = [this](int index, const QString &caption, const QRect &place) {
        auto *button = new FlatButton(caption, this);
        button->setObjectName(QStringLiteral("dcButton1_%1").arg(index));
        button->setAccessibleName(withoutMnemonic(caption));
        button->setBackColor(Colors::fromColorNumber(ButtonBackColor));
        button->setGeometry(place);
        connect(button, &FlatButton::clicked, this, [this, index] { buttonClicked(index); });
        return button;
    };

    QLabel *nameCaption = label(0, QStringLiteral("Nombre-id:"), twipsRect(120, 120, 4440, 255));
    m_name = new TextField(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setAccessibleName(nameCaption->text());
    m_name->setGeometry(twipsRect(120, 375, 4440, 375));
    nameCaption->setBuddy(m_name);

    QLabel *listCaption = label(1, QStringLiteral("Otros marcadores de esta pagina:"),
                                twipsRect(120, 870, 4440, 255));
    m_anchors = new QListWidget(this);
    m_anchors->setObjectName(QStringLiteral("List1"));
    m_anchors->setAccessibleName(listCaption->text());
    m_anchors->setSelectionMode(QAbstractItemView::SingleSelection);
    m_anchors->setGeometry(twipsRect(120, 1125, 4440, 1500));
    listCaption->setBuddy(m_anchors);

    m_accept = button(AcceptIndex, QStringLiteral("&Aceptar"), twipsRect(1770, 2790, 1335, 495));
    m_cancel = button(CancelIndex, QStringLiteral("&Cancelar"), twipsRect(3225, 2790, 1335, 495));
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
