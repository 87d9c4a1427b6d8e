#pragma once

#include <QString>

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
    /// Opens an address in the desktop's web browser.
    virtual bool openInBrowser(const QUrl &url);
};

} // namespace zarvela
