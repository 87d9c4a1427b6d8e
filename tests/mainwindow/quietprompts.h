#pragma once

#include "mainwindow/userprompts.h"

namespace zarvela::test {

/// Answers the main window's questions without showing anything: every message is dropped
/// and unsaved work is discarded.
class QuietPrompts : public UserPrompts
{
public:
    void inform(QWidget *, const QString &) override {}
    SaveAnswer askToSave(QWidget *, const QString &) override { return Discard; }
};

} // namespace zarvela::test
