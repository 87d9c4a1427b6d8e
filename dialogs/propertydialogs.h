#pragma once

#include "engine/element.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

namespace zarvela {

class Document;
class ElementSnapshot;
class PropertyDialog;

/// The property dialogs of the page objects, as the dispatch and the palette name them.
enum class PropertyKind {
    Button,      ///< Form4: button, submit, reset, file upload
    Check,       ///< Form5: check box, radio button
    Select,      ///< Form6: drop-down, list box
    TextBox,     ///< Form8: text, password, text area, hidden
    ImageButton, ///< Form10
    InlineFrame, ///< Form9
    Marquee,     ///< Form14
    Fieldset,    ///< Form15
    Table,       ///< a table's properties
    TableCell,   ///< a table cell's properties
};

/// Makes, shows and keeps the one instance of each property dialog; fills a dialog from the
/// element it is opened for and hands its confirmed plan to the design document.
///
/// The dialogs are registered by kind, so that each family of dialogs lives in its own
/// library and this host knows none of them. `SelectedElement` lives here: the element a
/// dialog was filled from, then the element its plan inserted.
class PropertyDialogs : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<PropertyDialog *(QWidget *parent)>;
    using DocumentSource = std::function<Document *()>;

    /// `document` gives the design view's current document; dialogs are owned by `owner`.
    PropertyDialogs(DocumentSource document, QWidget *owner);
    ~PropertyDialogs() override;

    void registerDialog(PropertyKind kind, Factory factory);
    bool hasDialog(PropertyKind kind) const;

    /// Opens the dialog for a new object at the design view's selection. A modeless dialog
    /// of that kind already open is brought forward instead. Returns the dialog (null when
    /// none is registered); a modal one has closed again when this returns.
    PropertyDialog *openNew(PropertyKind kind, const QString &objectKind, bool modal = true);
    /// Opens the dialog filled from `element`. False when the element could not be read or
    /// the dialog's loader failed; the dialog is then not shown.
    bool openFor(PropertyKind kind, const QString &objectKind, const Element &element,
                 bool modal = true);
    /// The same with the element's snapshot already read by the caller.
    bool openFor(PropertyKind kind, const QString &objectKind, const Element &element,
                 const ElementSnapshot &snapshot, bool modal = true);

    /// The open instance of a kind, or null.
    PropertyDialog *openDialog(PropertyKind kind) const;

    Element selectedElement() const { return m_selected; }
    void setSelectedElement(const Element &element) { m_selected = element; }

Q_SIGNALS:
    /// A dialog of `kind` has just been made (before it is filled or shown); tests and the
    /// main window hook in here.
    void dialogCreated(zarvela::PropertyKind kind, zarvela::PropertyDialog *dialog);

private:
    PropertyDialog *instance(PropertyKind kind);
    void show(PropertyDialog *dialog, bool modal);

    DocumentSource m_document;
    QWidget *m_owner;
    QHash<int, Factory> m_factories;
    QHash<int, QPointer<PropertyDialog>> m_open;
    Element m_selected;
};

} // namespace zarvela
