#pragma once

#include "app/result.h"

#include <QString>

#include <functional>

namespace zarvela {

class Document;
class PropertyDialogs;
enum class PropertyKind;

/// The actions of the palette's eleven buttons, top to bottom: each inserts a new object,
/// most through its property dialog opened modal.
class ControlPalette
{
public:
    using DocumentSource = std::function<Document *()>;
    using Teller = std::function<void(const QString &text)>;

    static constexpr int ButtonCount = 11;
    static QString caption(int index);

    /// `selectView` brings the design view to the front, as the tab "Normal" does; `tell`
    /// shows a message with an OK button.
    ControlPalette(PropertyDialogs &dialogs, DocumentSource document,
                   std::function<void()> selectView, Teller tell);

    /// The click of button `index` (0–10); any other index does nothing.
    void click(int index);

    /// Appends an empty form posting to the page itself as the body's last child, as one
    /// undoable step.
    Status appendForm();

private:
    /// A palette button of a dialog that is open modeless brings that one forward, still
    /// working on the object it was opened for.
    bool isOpenModeless(PropertyKind kind) const;
    /// The palette adds an object: a selected one stays, the new one goes right after it.
    void placeCaretAfterSelectedObject();

    PropertyDialogs &m_dialogs;
    DocumentSource m_document;
    std::function<void()> m_selectView;
    Teller m_tell;
};

} // namespace zarvela
