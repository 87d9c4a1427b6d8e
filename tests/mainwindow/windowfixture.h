#pragma once

#include "mainwindow/mainwindow.h"

#include "app/apppaths.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/testfiles.h"
#include "mainwindow/filecommands.h"
#include "quietprompts.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace zarvela::test {

/// Waits until the design view of `window` shows its page, loaded and editable.
inline void waitUntilReady(MainWindow *window)
{
    QTRY_COMPARE_WITH_TIMEOUT(window->view(0)->readyState(), int(BrowserView::Complete), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(window->view(0)->document(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(window->view(0)->document()->designMode(), QStringLiteral("On"),
                              20000);
}

/// Waits until the design view of `window` shows the page of `path`, ready.
inline void waitUntilReady(MainWindow *window, const QString &path)
{
    QTRY_COMPARE_WITH_TIMEOUT(window->view(0)->filePath(), path, 20000);
    waitUntilReady(window);
}

/// A main window in a folder of its own whose questions `Prompts` answers, as a test class
/// inherits it: the test calls openWindow() or openPage() (in init() or in a case) and
/// dropWindow() or closeWindow() in cleanup(). The window goes before its prompts and its folder.
template <class Prompts = QuietPrompts> class WindowFixture
{
protected:
    /// A new folder and new prompts for the next window; an earlier window goes first.
    void freshFolder()
    {
        m_window.reset();
        m_prompts = std::make_unique<Prompts>();
        m_folder = std::make_unique<QTemporaryDir>();
    }

    /// `html` written as `name` in the window's folder; its path.
    QString writePage(const QString &name, const QByteArray &html)
    {
        if (!m_folder)
            freshFolder();
        const QString path = m_folder->filePath(name);
        writeFile(path, html);
        return path;
    }

    /// The window, made (not loaded) in the folder, with the prompts.
    MainWindow *makeWindow()
    {
        if (!m_folder)
            freshFolder();
        m_window = std::make_unique<MainWindow>(AppPaths(m_folder->path()), m_prompts.get());
        return m_window.get();
    }

    /// Loads `startPath` (a new page when empty) into the window, made first when there is
    /// none, and waits until the page is ready.
    void openWindow(const QString &startPath = {})
    {
        if (!m_window)
            makeWindow();
        m_window->load(startPath);
        waitUntilReady(m_window.get());
    }

    /// Starts the window on `html`, saved as `name` in its folder; the page's path.
    QString openPage(const QString &name, const QByteArray &html)
    {
        const QString path = writePage(name, html);
        openWindow(path);
        return path;
    }

    /// Opens `path` in the running window as "Abrir" does and waits until it is ready.
    void openPath(const QString &path)
    {
        QVERIFY(m_window->fileCommands()->openPath(path));
        waitUntilReady(m_window.get(), path);
    }

    /// Lets the window, the prompts and the folder go, the window first.
    void dropWindow()
    {
        m_window.reset();
        m_prompts.reset();
        m_folder.reset();
    }

    /// Closes the window as the user does (its questions to the prompts), then drops it.
    void closeWindow()
    {
        if (m_window)
            m_window->close();
        dropWindow();
    }

    BrowserView *design() const { return m_window->view(0); }
    Document *doc() const { return m_window->view(0)->document(); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace zarvela::test
