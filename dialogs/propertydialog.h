#pragma once

#include "app/result.h"
#include "dialogs/dialogbase.h"
#include "engine/editplan.h"
#include "engine/elementsnapshot.h"

#include <functional>

namespace zarvela {

class TextField;

class Document;

/// Hands a confirmed plan to the design document, which applies it as one undoable step;
/// gives the engine's reason when the page refused it.
using PlanApplier = std::function<Status(const EditPlan &plan)>;

/// A property dialog of a page object. It never reaches into the page: its loader fills it
/// from an element's snapshot, and "&Aceptar" describes every field as one EditPlan that the
/// applier it was given hands to the document. A plan the page refuses leaves the dialog
/// open with the reason told; a plan applied closes it.
///
/// The palette opens a dialog fresh (setKind() only); a double-click also loads it from the
/// element (setKind(), then load()). The insert of the plan replaces the element that is then
/// control-selected, which is how an element is edited.
class PropertyDialog : public DialogBase
{
    Q_OBJECT

public:
    using DialogBase::DialogBase;

    /// The kind of object the dialog is for, when it serves several: the button kind "0"–"3",
    /// the check kind ("checkbox" or anything else for a radio button), the select kind
    /// ("select-one" or else a list box), the text box kind "0"–"3". Set before load().
    virtual void setKind(const QString &kind);
    QString kind() const { return m_kind; }

    /// Fills the fields from `element`. False when a step failed: the dialog is then not shown.
    virtual bool load(const ElementSnapshot &element) = 0;
    /// After load(): reads from the page what a dialog that changes `element` in place needs
    /// beyond the snapshot, such as the handles of the children it edits. By default nothing.
    /// False when the page could not be read; the dialog is then not shown.
    virtual bool locate(const Document &document, const Element &element);

    /// What the fields describe now, in the order the object's fields are written.
    virtual EditPlan plan() const = 0;

    /// After load() and locate(): the dialog edits `element`, so that its confirm changes
    /// that element in place and only where the user changed a field.
    void editExisting(const Element &element);
    /// The dialog makes a new object at the selection.
    void editNew();
    /// What "&Aceptar" hands to the page: plan() for a new object, for an existing one the
    /// change of it (empty when the fields are as they were loaded).
    EditPlan confirmedPlan() const;

    void setApplier(PlanApplier applier) { m_applier = std::move(applier); }

    /// What "&Aceptar" does: check, describe, apply, close. False when the dialog stays open.
    bool confirm();

Q_SIGNALS:
    /// The plan was applied to the page.
    void applied();

protected:
    void acceptClicked() override { confirm(); }
    /// True when `name` holds text; otherwise "Especifique un nombre" is told and the focus
    /// goes back into the field.
    bool requireName(TextField *name);
    /// Checks the fields before anything is applied; tells the user and gives false to keep
    /// the dialog open (an empty name, for instance).
    virtual bool validate();
    /// Tells why the page refused the plan. By default a plain message with the engine's text.
    virtual void applyFailed(const QString &error);

private:
    QString m_kind;
    PlanApplier m_applier;
    Element m_edited;
    EditPlan m_loaded;
    bool m_confirming = false;
};

} // namespace zarvela
