#pragma once

#include "mainwindow/viewswitcher.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAction;

namespace zarvela {

class CommandRegistry;
class Document;

/// Enables Undo, Redo, Cut, Copy and "Eliminar Ancla/Hipervinculo" (their menu entries, their
/// toolbar buttons and their keys) from what the design page allows: its history and its
/// selection, as the page tells them with every answer and every change (Document::
/// commandState), so that nothing is asked per key. While the source view is in front they
/// all stay enabled: its editor keeps a history and a selection of its own, and going back to
/// the design view takes its edits into the page.
///
/// A key of a disabled command reaches neither the command nor the page (CommandKeys), save
/// the keys of these: the page tells its state once it has been drawn, so a key typed hard on
/// a load, an edit or a move of the selection may come before it. Such a key runs its command
/// as it always did, which finds nothing to do where the state was right; but only once the
/// page has told its next state (or after a moment when none comes), so that what was typed
/// before the key has reached the page first.
class CommandAvailability : public QObject
{
    Q_OBJECT

public:
    CommandAvailability(const CommandRegistry &registry, Document *design, ViewSwitcher *switcher,
                        QObject *parent = nullptr);

    void refresh();
    /// `key` was typed into the design page while its command was disabled.
    void takeKey(const QKeySequence &key);

private:
    void runHeldKeys();

    const CommandRegistry &m_registry;
    QList<QPointer<QAction>> m_held;
    QTimer m_heldLimit;
    QPointer<Document> m_design;
    ViewSwitcher *m_switcher;
};

} // namespace zarvela
