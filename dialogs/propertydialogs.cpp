#include "dialogs/propertydialogs.h"

#include "dialogs/propertydialog.h"
#include "engine/document.h"
#include "engine/elementsnapshot.h"

namespace zarvela {

PropertyDialogs::PropertyDialogs(DocumentSource document, QWidget *owner)
    : QObject(owner)
    , m_document(std::move(document))
    , m_owner(owner)
{
}

PropertyDialogs::~PropertyDialogs() = default;

void PropertyDialogs::registerDialog(PropertyKind kind, Factory factory)
{
    // Registering a kind again replaces its factory; a dialog already open stays as it is.
    m_factories.insert(int(kind), std::move(factory));
}

bool PropertyDialogs::hasDialog(PropertyKind kind) const
{
    return m_factories.contains(int(kind));
}

PropertyDialog *PropertyDialogs::openDialog(PropertyKind kind) const
{
    // The QPointer clears itself when the dialog is deleted, so a closed kind and one never opened
    // both give null.
    return m_open.value(int(kind)).data();
}

PropertyDialog *PropertyDialogs::instance(PropertyKind kind)
{
    if (PropertyDialog *open = openDialog(kind))
        return open;
    const Factory factory = m_factories.value(int(kind));
    // An unregistered kind yields an empty function, which would throw if called.
    PropertyDialog *dialog = factory ? factory(m_owner) : nullptr;
    if (!dialog)
        return nullptr;
    // Every opening starts from the dialog's designed state.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setApplier([this](const EditPlan &plan) {
        // Looked up at confirm time, so the plan goes to the document current then, not the one at
        // opening.
        Document *document = m_document ? m_document() : nullptr;
        if (!document)
            return Status::failure(QStringLiteral("No hay ninguna página abierta."));
        const Result<Element> inserted = document->apply(plan);
        if (inserted && !inserted->isNull())
            m_selected = *inserted;
        return Status::from(inserted);
    });
    m_open.insert(int(kind), dialog);
    Q_EMIT dialogCreated(kind, dialog);
    return dialog;
}

PropertyDialog *PropertyDialogs::openNew(PropertyKind kind, const QString &objectKind, bool modal)
{
    if (PropertyDialog *open = openDialog(kind); open && !open->isModal() && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    PropertyDialog *dialog = instance(kind);
    if (!dialog)
        return nullptr;
    dialog->setKind(objectKind);
    dialog->editNew();
    QPointer<PropertyDialog> alive = dialog;
    show(dialog, modal);
    return alive.data();
}

bool PropertyDialogs::openFor(PropertyKind kind, const QString &objectKind, const Element &element,
                              bool modal)
{
    Document *document = m_document ? m_document() : nullptr;
    if (!document)
        return false;
    const Result<ElementSnapshot> snapshot = document->snapshot(element);
    return snapshot && openFor(kind, objectKind, element, *snapshot, modal);
}

bool PropertyDialogs::openFor(PropertyKind kind, const QString &objectKind, const Element &element,
                              const ElementSnapshot &snapshot, bool modal)
{
    Document *document = m_document ? m_document() : nullptr;
    if (!document)
        return false;
    m_selected = element;
    const bool wasOpen = openDialog(kind) != nullptr;
    PropertyDialog *dialog = instance(kind);
    if (!dialog)
        return false;
    dialog->setKind(objectKind);
    if (!dialog->load(snapshot) || !dialog->locate(*document, element)) {
        if (!wasOpen)
            dialog->deleteLater();
        return false;
    }
    dialog->editExisting(element);
    if (dialog->isVisible() && !dialog->isModal()) {
        dialog->raise();
        dialog->activateWindow();
        return true;
    }
    show(dialog, modal);
    return true;
}

void PropertyDialogs::show(PropertyDialog *dialog, bool modal)
{
    if (!modal) {
        dialog->setModal(false);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    // Modality has to be set before the dialog is shown; exec() then blocks until it closes.
    dialog->setModal(true);
    dialog->exec();
}

} // namespace zarvela
