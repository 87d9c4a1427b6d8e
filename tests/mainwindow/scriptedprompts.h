/*
 * Stands in for the user in window tests: a question is noted in `asked` under a short fixed word
 * and answered at once from a public field that the test can set beforehand. An answer stays until
 * the test changes it, so a repeated question gets the same one. Messages go to a list of their
 * own, so their order among the questions is not kept.
 */
#pragma once

#include "mainwindow/userprompts.h"

#include <QDateTime>
#include <QStringList>

namespace zarvela::test {

/// Answers the window's questions as a test says and records each one asked.
class ScriptedPrompts : public UserPrompts
{
public:
    void inform(QWidget *, const QString &text) override { messages << text; }
    SaveAnswer askToSave(QWidget *, const QString &) override
    {
        asked << QStringLiteral("save");
        return saveAnswer;
    }
    bool askToReload(QWidget *, const QString &) override
    {
        asked << QStringLiteral("reload");
        return reload;
    }
    DiskAnswer askKeepOrLoad(QWidget *, const QString &) override
    {
        asked << QStringLiteral("keepOrLoad");
        return diskAnswer;
    }
    bool askToOverwriteNewer(QWidget *, const QString &) override
    {
        asked << QStringLiteral("overwrite");
        return overwrite;
    }
    RecoveryAnswer askToRestore(QWidget *, const QString &pageName,
                                const QDateTime &copiedAt) override
    {
        // The page name belongs to the entry: for `a.html` the list gains `restore a.html`.
        asked << QStringLiteral("restore ") + pageName;
        copied = copiedAt;
        return recoveryAnswer;
    }
    QString chooseSaveFile(QWidget *, const QString &suggestion) override
    {
        asked << QStringLiteral("chooseFile");
        return saveTo.isEmpty() ? suggestion : saveTo;
    }

    SaveAnswer saveAnswer = Discard;
    bool reload = true;
    DiskAnswer diskAnswer = KeepEdits;
    bool overwrite = false;
    RecoveryAnswer recoveryAnswer = Restore;
    QString saveTo;
    QDateTime copied;
    QStringList messages;
    QStringList asked;
};

} // namespace zarvela::test
