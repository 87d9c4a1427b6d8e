#include "engine/commandkeys.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zarvela {

namespace {

/// A symbol typed with Shift held (Ctrl++ on many layouts is Ctrl+Shift+=) still names the
/// key without it, as the window's shortcuts see it.
bool isShiftedSymbol(int key)
{
    const bool printable = key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde;
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    return printable && !letter;
}

} // namespace

CommandKeys::CommandKeys(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    view->installEventFilter(this);
    for (QObject *child : view->children())
        child->installEventFilter(this);
}

bool CommandKeys::holds(const QKeyEvent *event) const
{
    return !heldKey(event).isEmpty();
}

QKeySequence CommandKeys::heldKey(const QKeyEvent *event) const
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const auto key = Qt::Key(event->key());
    if (holds(QKeyCombination(modifiers, key)))
        return QKeySequence(QKeyCombination(modifiers, key));
    const QKeyCombination unshifted(modifiers & ~Qt::ShiftModifier, key);
    if (modifiers.testFlag(Qt::ShiftModifier) && isShiftedSymbol(key) && holds(unshifted))
        return QKeySequence(unshifted);
    return {};
}

bool CommandKeys::holds(QKeyCombination combination) const
{
    for (const QKeySequence &sequence : m_keys) {
        if (sequence.count() == 1 && sequence[0] == combination)
            return true;
    }
    return false;
}

bool CommandKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        // The engine draws each page into a widget it makes as the view's child.
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        return false;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Not claimed by the page, the key goes to the window's command.
        if (holds(static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        // Only a command that cannot run now leaves its key to come this far.
        const QKeySequence key = heldKey(static_cast<QKeyEvent *>(event));
        if (key.isEmpty())
            return false;
        Q_EMIT keyNotTaken(key);
        return true;
    }
    default:
        return false;
    }
}

} // namespace zarvela
