#pragma once

#include "mainwindow/userprompts.h"

#include <QStringList>

namespace zarvela::test {

/// Answers the main window's questions without showing anything: every message is kept in
/// `messages` and unsaved work is discarded.
class QuietPrompts : public UserPrompts
{
public:
    void inform(QWidget *, const QString &text) override { messages << text; }
    SaveAnswer askToSave(QWidget *, const QString &) override { return Discard; }
    QStringList messages;
};

} // namespace zarvela::test
