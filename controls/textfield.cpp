#include "controls/textfield.h"

#include "app/twips.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <limits>

#include <algorithm>
#include <cmath>

namespace zarvela {

namespace {

constexpr int TextBoxInset = 10;
constexpr int OutlineShort = 10;
constexpr int TextBoxShort = 40;

bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (QChar ch : text) {
        if (isDigit(ch))
            digits.append(ch);
    }
    return digits;
}

bool isLineBreak(QChar ch)
{
    return ch == u'\n' || ch == u'\r' || ch == u'\u0085' || ch == QChar::LineSeparator ||
           ch == QChar::ParagraphSeparator;
}

/// Text for a single line, as the user brings it in: control characters would end up in the
/// page (a NUL makes its file read as binary), so they are left out, all but the tab; each
/// run of line breaks between words becomes one space.
QString singleLineText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    bool lineBroken = false;
    for (QChar ch : text) {
        if (isLineBreak(ch)) {
            lineBroken = !kept.isEmpty();
            continue;
        }
        if (ch.category() == QChar::Other_Control && ch != u'\t')
            continue;
        if (lineBroken)
            kept.append(u' ');
        lineBroken = false;
        kept.append(ch);
    }
    return kept;
}

/// Whether the line edit would insert the text of a key press rather than take the key as a
/// command: the rule Qt's own text controls follow (Ctrl and Ctrl+Shift are shortcuts,
/// AltGr types). The modifiers are compared whole, as the line edit compares them: with the
/// keypad's flag among them, Ctrl+keypad "+" types a "+".
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

/// The "Paste" entry of a line edit's standard context menu, found by its caption.
QAction *pasteAction(const QMenu *menu)
{
    const QString caption = QLineEdit::tr("&Paste");
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    }
    return nullptr;
}

int roundedPixels(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixel));
}

} // namespace

/// The text box of a TextField. It lets through from the keyboard, the input method, the
/// clipboard and drops no control character but the tab, and digits only, only the digits 0–9.
class DigitsLineEdit : public QLineEdit
{
public:
    explicit DigitsLineEdit(QWidget *parent)
        : QLineEdit(parent)
    {
    }

    bool digitsOnly = false;

    /// What of `text` brought in by the user goes into the field.
    QString admitted(const QString &text) const
    {
        return digitsOnly ? digitsOf(text) : singleLineText(text);
    }

    /// Whether the line edit would take in `text` other than the field does.
    bool needsFiltering(const QString &text) const { return admitted(text) != text; }

    /// Inserts what the field admits of the clipboard at the cursor, in place of the
    /// selection.
    void pasteAdmitted(QClipboard::Mode mode)
    {
        if (isReadOnly())
            return;
        const QString text = admitted(QGuiApplication::clipboard()->text(mode));
        keepSelectionInText();
        if (!text.isEmpty())
            insert(text);
    }

    bool clipboardNeedsFiltering(QClipboard::Mode mode) const
    {
        return digitsOnly || needsFiltering(QGuiApplication::clipboard()->text(mode));
    }

    /// Some key combinations (Ctrl+keypad Delete with the group switch, for one) leave the
    /// line edit's cursor past the end of its text, and it then fills the gap with spaces on
    /// the next insertion. Redoing the removal of a selection the cursor was at the start of
    /// or inside leaves a selection from before the first character: the next insertion then
    /// takes out the wrong characters and pads with spaces. Called before the line edit
    /// edits, since undo and redo also come from its context menu and its slots.
    void keepSelectionInText()
    {
        const int size = int(text().size());
        if (hasSelectedText() && (selectionStart() < 0 || selectionEnd() > size))
            deselect();
        const int cursor = cursorPosition();
        if (cursor < 0 || cursor > size)
            setCursorPosition(std::clamp(cursor, 0, size));
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keepSelectionInText();
        if (event == QKeySequence::Paste && clipboardNeedsFiltering(QClipboard::Clipboard)) {
            pasteAdmitted(QClipboard::Clipboard);
            event->accept();
            return;
        }
        if (typesText(event) && needsFiltering(event->text())) {
            // A refused letter is swallowed here, so that it does not travel on to the dialog.
            if (digitsOnly)
                event->accept();
            else
                typeAdmitted(event);
            return;
        }
        QLineEdit::keyPressEvent(event);
        keepSelectionInText();
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        // The line edit pads the text with spaces up to a replacement that starts past its
        // end, so the replacement is kept inside the text, as it is once the line edit has
        // taken out the selection.
        keepSelectionInText();
        const int selected = int(selectedText().size());
        const int at = selected > 0 ? selectionStart() : cursorPosition();
        const int size = int(text().size()) - selected;
        const int start = std::clamp(event->replacementStart(), -at, size - at);
        const int length = std::clamp(event->replacementLength(), 0, size - at - start);
        const QString commit = admitted(event->commitString());
        if (start != event->replacementStart() || length != event->replacementLength() ||
            commit != event->commitString())
            event->setCommitString(commit, start, length);
        QLineEdit::inputMethodEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        keepSelectionInText();
        QMenu *menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction *paste = pasteAction(menu)) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] {
                if (clipboardNeedsFiltering(QClipboard::Clipboard))
                    pasteAdmitted(QClipboard::Clipboard);
                else
                    QLineEdit::paste();
            });
        }
        menu->popup(event->globalPos());
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        keepSelectionInText();
        // The middle button pastes the primary selection where the desktop has one.
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() &&
            clipboardNeedsFiltering(QClipboard::Selection)) {
            deselect();
            pasteAdmitted(QClipboard::Selection);
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void dropEvent(QDropEvent *event) override
    {
        keepSelectionInText();
        // A move inside the field brings in nothing new and goes through as it is.
        if (event->source() == this || !event->mimeData()->hasText() ||
            (!digitsOnly && !needsFiltering(event->mimeData()->text()))) {
            QLineEdit::dropEvent(event);
            return;
        }
        const QString text = admitted(event->mimeData()->text());
        if (text.isEmpty() || isReadOnly()) {
            event->ignore();
            return;
        }
        // Placed here rather than by the line edit, which while the input method composes
        // may place a drop past the end of the text and fill up to it with spaces.
        const int at =
            std::min(cursorPositionAt(event->position().toPoint()), int(this->text().size()));
        deselect();
        setCursorPosition(at);
        insert(text);
        setSelection(at, int(text.size()));
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }

private:
    /// A key whose text holds control characters types the rest of it.
    void typeAdmitted(QKeyEvent *event)
    {
        event->accept();
        const QString text = admitted(event->text());
        if (text.isEmpty())
            return;
        QKeyEvent admittedKey(event->type(), event->key(), event->modifiers(),
                              event->nativeScanCode(), event->nativeVirtualKey(),
                              event->nativeModifiers(), text, event->isAutoRepeat(),
                              event->count());
        QLineEdit::keyPressEvent(&admittedKey);
        keepSelectionInText();
    }
};

const QColor TextField::OutlineColor(192, 192, 255);

TextField::Layout TextField::layoutFor(const QSize &twips)
{
    Layout layout;
    layout.outline = QRect(0, 0, twips.width() - OutlineShort, twips.height() - OutlineShort);
    layout.textBox = QRect(TextBoxInset, TextBoxInset, twips.width() - TextBoxShort,
                           twips.height() - TextBoxShort);
    return layout;
}

QRect TextField::toPixels(const QRect &twips)
{
    const int left = roundedPixels(twips.x());
    const int top = roundedPixels(twips.y());
    const int right = roundedPixels(twips.x() + twips.width());
    const int bottom = roundedPixels(twips.y() + twips.height());
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QString TextField::booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> TextField::parseBoolean(const QString &text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        word.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        word.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = word.toDouble(&isNumber);
    if (isNumber && std::isfinite(number))
        return number != 0.0;
    return std::nullopt;
}

TextField::TextField(QWidget *parent)
    : QWidget(parent)
    , m_edit(new DigitsLineEdit(this))
{
    m_edit->setObjectName(QStringLiteral("Text1"));
    m_edit->setFrame(false);
    // A line edit cuts its text at 32 767 characters without a word; an address or a name
    // is taken whole.
    m_edit->setMaxLength(std::numeric_limits<int>::max());
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(12);
    m_edit->setFont(font);
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    connect(m_edit, &QLineEdit::textChanged, this, &TextField::change);
    layOut();
}

void TextField::soloNumeros()
{
    m_edit->digitsOnly = true;
}

bool TextField::isDigitsOnly() const
{
    return m_edit->digitsOnly;
}

void TextField::estiloValue()
{
    m_edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

Qt::Alignment TextField::alignment() const
{
    return m_edit->alignment();
}

QString TextField::text() const
{
    return m_edit->text();
}

void TextField::setText(const QString &text)
{
    m_edit->setText(text);
}

QString TextField::enabledText() const
{
    return booleanText(isTextBoxEnabled());
}

bool TextField::setEnabledText(const QString &value)
{
    const std::optional<bool> flag = parseBoolean(value);
    if (!flag)
        return false;
    setTextBoxEnabled(*flag);
    return true;
}

bool TextField::isTextBoxEnabled() const
{
    return m_edit->isEnabled();
}

void TextField::setTextBoxEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
}

void TextField::setAccessibleName(const QString &name)
{
    QWidget::setAccessibleName(name);
    m_edit->setAccessibleName(name);
}

QLineEdit *TextField::textBox() const
{
    return m_edit;
}

QSize TextField::sizeHint() const
{
    // The text box's own hint with the 40 twips of the outline around it, rounded up.
    const int extra = (TextBoxShort + TwipsPerPixel - 1) / TwipsPerPixel;
    return m_edit->sizeHint() + QSize(extra, extra);
}

void TextField::paintEvent(QPaintEvent *)
{
    const QRect outline = toPixels(layoutFor(size() * TwipsPerPixel).outline);
    if (outline.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(OutlineColor);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
}

void TextField::resizeEvent(QResizeEvent *)
{
    layOut();
}

void TextField::layOut()
{
    m_edit->setGeometry(toPixels(layoutFor(size() * TwipsPerPixel).textBox));
}

} // namespace zarvela
