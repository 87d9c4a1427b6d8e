#pragma once

#include "dialogs/dialogbase.h"

#include <QPixmap>
#include <QStringList>

#include <functional>

class QCheckBox;

namespace zarvela {

class Document;
class FlatButton;
class TextField;

/// "Remplazar" (Form11): replaces text of the design page once or throughout, with whole
/// words and letter case as the user asks. Modeless: the user goes on editing meanwhile, and
/// every click works on the page as it is then.
class ReplaceDialog : public DialogBase
{
    Q_OBJECT

public:
    using DocumentSource = std::function<Document *()>;

    enum Button { ReplaceButton = 0, ReplaceAllButton = 1, CancelButton = 2 };

    /// `icon` is the picture of toolbar button 36. The selection of the design page is read
    /// once, here.
    explicit ReplaceDialog(DocumentSource design, const QPixmap &icon = {},
                           QWidget *parent = nullptr);

    /// The flag word of the two option boxes: 1 neither, 2 whole words, 4 letter case,
    /// 3 both.
    int searchFlags() const;
    /// The selection's text when the dialog opened, one entry per line.
    QStringList selectionLines() const { return m_selectionLines; }

    /// "&Remplazar": false when nothing was replaced.
    bool replaceOnce();
    /// "&Remplazar todo": how many occurrences were replaced.
    int replaceAll();

protected:
    /// Enter: "&Remplazar", the window's first button, when it is enabled.
    void acceptClicked() override;
    void buttonClicked(int index) override;

private:
    void buildControls();
    void readSelection();
    void searchTextChanged();
    bool sameTextsIgnoringCase() const;
    int engineFlags() const;

    DocumentSource m_design;
    QStringList m_selectionLines;
    TextField *m_search = nullptr;
    TextField *m_replacement = nullptr;
    QCheckBox *m_wholeWords = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_inSelection = nullptr;
    FlatButton *m_replace = nullptr;
    FlatButton *m_replaceAll = nullptr;
};

} // namespace zarvela
