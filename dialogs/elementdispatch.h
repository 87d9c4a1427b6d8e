#pragma once

#include "dialogs/propertydialogs.h"
#include "engine/element.h"

#include <QString>

#include <functional>

namespace zarvela {

class Document;
class ElementSnapshot;

/// What a double-click on an element opens.
struct DispatchTarget
{
    enum class Action {
        Nothing, ///< not an object of ours: a paragraph, a cell, an INPUT of type "button"
        Dialog,  ///< the property dialog `kind`, loaded as `objectKind`
        Picture, ///< a picture: the toolbar's "Insertar imagen" on it
    };

    Action action = Action::Nothing;
    PropertyKind kind = PropertyKind::Button;
    /// The kind the dialog takes (setKind): "0"–"3" for buttons and text boxes, the element's
    /// type for check boxes and selections.
    QString objectKind;

    /// The button and check dialogs stay beside the page; the others are modal.
    bool isModeless() const;

    bool operator==(const DispatchTarget &other) const;
};

/// The target for an element by its tag name (upper case) and type (lower case), compared
/// exactly: the first row of the table that fits decides.
DispatchTarget dispatchTarget(const QString &tagName, const QString &type);
DispatchTarget dispatchTarget(const ElementSnapshot &element);

/// Opens the dialog that fits the element the user double-clicked (or chose "Propiedades"
/// for), filled from it.
class ElementDispatch
{
public:
    using DocumentSource = std::function<Document *()>;

    /// `pictureCommand` runs the toolbar's "Insertar imagen" on the selected picture.
    ElementDispatch(PropertyDialogs &dialogs, DocumentSource document,
                    std::function<void()> pictureCommand);

    /// True when it ran to its end, whether a dialog opened or not (none opens for an
    /// element that is no object of ours, nor for one whose dialog is not there). False when
    /// there is no element, it could not be read, or the dialog could not be filled from it;
    /// the caller then opens the page's properties.
    bool dispatch(const Element &element);

private:
    PropertyDialogs &m_dialogs;
    DocumentSource m_document;
    std::function<void()> m_pictureCommand;
};

} // namespace zarvela
