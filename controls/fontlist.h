#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QListView;

namespace zarvela {

class FontListModel;

/// The main window's font name list: a box whose list of screen fonts drops down below its
/// place, each entry showing the font's picture (a small "T" logo and the font's name
/// written in that font). The box itself draws nothing, so it can stay hidden under the
/// field that shows the current choice; showPopup() opens the list all the same.
///
/// Listing the names is cheap and pictures are drawn only as their entries come into view,
/// so fillLater() from the window's load costs its first appearance nothing. filled() tells
/// when all names are listed. Choosing an entry, by a click or with Enter, closes the list
/// and emits activated() and textActivated().
///
/// Screen readers find it as a combo box whose child is the list of entries, each named by
/// its font, and can open it from there.
class FontList : public QWidget
{
    Q_OBJECT

public:
    explicit FontList(QWidget *parent = nullptr);
    ~FontList() override;

    FontListModel *model() const { return m_model; }

    /// Lists the screen fonts now; see FontListModel::fill().
    void fill();
    /// Lists them from the event loop; see FontListModel::fillLater().
    void fillLater();
    bool isFilled() const;

    int count() const;
    QString itemText(int index) const;

    /// The entry chosen last, -1 before any; the list opens with it in view and marked.
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    QString currentText() const { return itemText(m_currentIndex); }

    /// How many entries the open list shows before it scrolls.
    int maxVisibleItems() const { return m_maxVisibleItems; }
    void setMaxVisibleItems(int count);

    /// A press on `opener` while the list is open only closes the list, instead of closing
    /// and reopening it (for the button that opens it on a press).
    void setOpener(QWidget *opener) { m_opener = opener; }

    /// Opens the list below the box's place (above it when the screen has no room below),
    /// listing the fonts first if they are not listed yet.
    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;

    /// The open list's window and its view.
    QFrame *popup() const { return m_popup; }
    QListView *view() const { return m_view; }

Q_SIGNALS:
    void filled();
    void activated(int index);
    void textActivated(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int index);
    QRect popupGeometry() const;

    FontListModel *m_model = nullptr;
    QFrame *m_popup = nullptr;
    QListView *m_view = nullptr;
    QPointer<QWidget> m_opener;
    int m_currentIndex = -1;
    int m_maxVisibleItems = 10;
};

} // namespace zarvela
