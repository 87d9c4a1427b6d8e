#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zarvela {

class BrowserView;

/// The find window of the design page: the next or previous match of a text, with whole
/// words and letter case as the user asks.
class FindWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FindWindow(BrowserView *design, QWidget *parent = nullptr);

    void setSearchText(const QString &text);
    void setMatchCase(bool on);
    void setWholeWords(bool on);

    /// Selects the next (or previous) match after (before) the selection; false when there
    /// is none, which the window also says.
    bool findNext();
    bool findPrevious();

    QString message() const;

private:
    bool find(bool backwards);
    int flags() const;

    QPointer<BrowserView> m_design;
    QLineEdit *m_text;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWords;
    QLabel *m_message;
};

} // namespace zarvela
