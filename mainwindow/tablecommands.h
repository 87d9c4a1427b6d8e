#pragma once

#include "engine/element.h"
#include "engine/tableedit.h"
#include "mainwindow/commandids.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace zarvela {

class BrowserView;
class CommandRegistry;
class PropertyDialogs;
class UserPrompts;

/// The table entries of the page's context menu: rows and columns put in and taken away,
/// cells merged and split, the table's and the cell's properties. Each is a command of the
/// registry; it works on the cell the menu was opened on, or else on the selection's.
class TableCommands : public QObject
{
    Q_OBJECT

public:
    /// `showDesign` brings the design view to the front, with the focus in it.
    TableCommands(QWidget *window, CommandRegistry &registry, BrowserView *design,
                  PropertyDialogs *dialogs, UserPrompts *prompts, std::function<void()> showDesign);

    /// Adds the table entries to `menu` when `source` is in a table cell, each enabled where
    /// it applies; adds nothing elsewhere.
    void offer(QMenu *menu, const Element &source);

private:
    void add(CommandRegistry &registry, Command command, const char *text,
             std::function<void()> run);
    TableLayout layout() const;
    void edit(TableEdit edit);
    void openProperties(bool ofCell);

    QWidget *m_window;
    QPointer<BrowserView> m_design;
    PropertyDialogs *m_dialogs;
    UserPrompts *m_prompts;
    std::function<void()> m_showDesign;
    QList<QAction *> m_entries;
    Element m_source;
};

} // namespace zarvela
