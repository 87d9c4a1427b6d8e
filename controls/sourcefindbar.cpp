/*
 * Builds the row of widgets used to search the source view, without doing any searching. Buttons
 * and keys end in the same three signals, for next, previous and close; whoever receives them
 * reads needle() and matchCase() and can report a failed search through showNotFound(). That
 * message stays until the user edits the field or the check box changes. Keys pressed in the field
 * pass through an event filter, which sees them before the field does.
 */
#include "controls/sourcefindbar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace zarvela {

namespace {

enum class BarKey { None, Next, Previous, Close, Find };

// Maps a key event to the bar's action, or None for keys the field should handle itself. Enter is
// tested by key code because Shift picks the direction: Enter gives Next, Shift+Enter gives
// Previous. The find shortcuts go through matches(), so they follow the platform's bindings.
BarKey barKey(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return shift ? BarKey::Previous : BarKey::Next;
    if (event->key() == Qt::Key_Escape)
        return BarKey::Close;
    if (event->matches(QKeySequence::FindNext))
        return BarKey::Next;
    if (event->matches(QKeySequence::FindPrevious))
        return BarKey::Previous;
    if (event->matches(QKeySequence::Find))
        return BarKey::Find;
    return BarKey::None;
}

} // namespace

SourceFindBar::SourceFindBar(QWidget *parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_next(new QPushButton(QStringLiteral("Siguiente"), this))
    , m_previous(new QPushButton(QStringLiteral("Anterior"), this))
    , m_matchCase(new QCheckBox(QStringLiteral("Mayúsculas y minúsculas"), this))
    , m_message(new QLabel(this))
{
    setAutoFillBackground(true);
    // Giving focus to the bar puts it in the field.
    setFocusProxy(m_field);

    auto *caption = new QLabel(QStringLiteral("Buscar:"), this);
    caption->setBuddy(m_field);
    m_field->setObjectName(QStringLiteral("findField"));
    m_field->setMinimumWidth(100);
    m_field->installEventFilter(this);
    m_next->setObjectName(QStringLiteral("findNext"));
    m_previous->setObjectName(QStringLiteral("findPrevious"));
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_message->setObjectName(QStringLiteral("findMessage"));
    QPalette messagePalette = m_message->palette();
    messagePalette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    m_message->setPalette(messagePalette);
    // When room is short the field gives way; the check box and the message keep their text.
    m_matchCase->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (QPushButton *button : {m_next, m_previous}) {
        // In a dialog, an auto-default button could be set off by Enter.
        button->setAutoDefault(false);
        // Reachable with Tab, but a click leaves the focus in the field, so typing can go on.
        button->setFocusPolicy(Qt::TabFocus);
    }
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeFind"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 3, 3);
    layout->addWidget(caption);
    layout->addWidget(m_field);
    layout->addWidget(m_next);
    layout->addWidget(m_previous);
    layout->addWidget(m_matchCase);
    // The only stretch factor in the row, so spare width goes to the message and the close button
    // stays at the end.
    layout->addWidget(m_message, 1);
    layout->addWidget(close);

    connect(m_next, &QPushButton::clicked, this, &SourceFindBar::findNextRequested);
    connect(m_previous, &QPushButton::clicked, this, &SourceFindBar::findPreviousRequested);
    connect(close, &QToolButton::clicked, this, &SourceFindBar::closeRequested);
    // textEdited comes from user edits only, so setNeedle() leaves a message standing.
    connect(m_field, &QLineEdit::textEdited, this, &SourceFindBar::clearMessage);
    connect(m_matchCase, &QCheckBox::toggled, this, &SourceFindBar::clearMessage);
}

QString SourceFindBar::needle() const
{
    return m_field->text();
}

void SourceFindBar::setNeedle(const QString &needle)
{
    m_field->setText(needle);
}

bool SourceFindBar::matchCase() const
{
    return m_matchCase->isChecked();
}

void SourceFindBar::setMatchCase(bool matchCase)
{
    // Clears the message through toggled, but only if the state really changes.
    m_matchCase->setChecked(matchCase);
}

void SourceFindBar::focusField()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void SourceFindBar::showNotFound(const QString &needle)
{
    m_message->setText(QStringLiteral("No se encontró «%1».").arg(needle));
}

void SourceFindBar::clearMessage()
{
    m_message->clear();
}

QString SourceFindBar::message() const
{
    return m_message->text();
}

void SourceFindBar::paintEvent(QPaintEvent *)
{
    // The background is already filled by then; the line takes the top pixel row, inside the
    // layout's 4-pixel top margin.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width() - 1, 0);
}

bool SourceFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const BarKey action = barKey(key);
    if (action == BarKey::None)
        return false;
    // Taken before the window's shortcuts see them.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which comes
        // back through this filter and reaches the switch below. Acting here as well would run the
        // action twice.
        event->accept();
        return true;
    }
    switch (action) {
    case BarKey::Next:
        Q_EMIT findNextRequested();
        break;
    case BarKey::Previous:
        Q_EMIT findPreviousRequested();
        break;
    case BarKey::Close:
        Q_EMIT closeRequested();
        break;
    case BarKey::Find:
        m_field->selectAll();
        break;
    case BarKey::None:
        break;
    }
    // Consumes the key, so the field does not handle it too.
    return true;
}

} // namespace zarvela
