#pragma once

#include "dialogs/dialogbase.h"

#include <QString>
#include <QStringList>

class QListWidget;

namespace zarvela {

class FlatButton;
class TextField;

/// "Marcador" (Form2): asks for the name of a bookmark to create at the design view's
/// selection and lists the names of the anchors the page already has, for information.
/// The dialog only collects the name; the owner has the engine create the bookmark.
class BookmarkDialog : public DialogBase
{
    Q_OBJECT

public:
    /// `selectionText` is the text of the design view's selection, empty when nothing is
    /// selected or it could not be read; `anchorNames` are the names of the page's anchors in
    /// document order (an anchor without a name as an empty entry).
    explicit BookmarkDialog(const QString &selectionText = {}, const QStringList &anchorNames = {},
                            QWidget *parent = nullptr);

    /// The name confirmed with "&Aceptar", exactly as typed; empty while the dialog is open
    /// and after it was cancelled. The bookmark is made from its lower-case form.
    QString bookmarkName() const { return m_bookmarkName; }

protected:
    void showEvent(QShowEvent *event) override;
    void acceptClicked() override;

private:
    void buildControls();
    void nameChanged();

    TextField *m_name = nullptr;
    QListWidget *m_anchors = nullptr;
    FlatButton *m_accept = nullptr;
    FlatButton *m_cancel = nullptr;
    QString m_bookmarkName;
};

} // namespace zarvela
