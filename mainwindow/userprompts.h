#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QUrl;
class QWidget;

namespace zarvela {

/// What the main window asks or tells the user, and what it hands to the desktop. Tests
/// answer in its place.
class UserPrompts
{
public:
    enum SaveAnswer { Save, Discard, Cancel };

    virtual ~UserPrompts() = default;

    /// A plain message with the program's title and an OK button.
    virtual void inform(QWidget *parent, const QString &text);
    /// Whether to save the changes of `pageName` before they would be lost.
    virtual SaveAnswer askToSave(QWidget *parent, const QString &pageName);
    /// Opens an address in the desktop's web browser; false when the desktop has nothing to
    /// open it with. When the desktop's opener starts but fails, the window in front is told
    /// notOpenedInBrowser() once it ends.
    virtual bool openInBrowser(const QUrl &url);
    /// What the user is told when the browser could not be given `url`.
    static QString notOpenedInBrowser(const QUrl &url);
    /// Where to save the page; empty when the user cancelled.
    virtual QString chooseSaveFile(QWidget *parent, const QString &suggestion);
    /// The print dialog on `printer`; false when the user cancelled.
    virtual bool choosePrinter(QWidget *parent, QPrinter *printer);
    /// The page set-up dialog on `printer`; false when the user cancelled.
    virtual bool setUpPage(QWidget *parent, QPrinter *printer);
    /// The print preview of the pages `paint` draws, until the user closes it.
    virtual void showPrintPreview(QWidget *parent, QPrinter *printer,
                                  const std::function<void(QPrinter *)> &paint);
};

} // namespace zarvela
