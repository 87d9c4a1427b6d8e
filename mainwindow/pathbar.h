#pragma once

#include "engine/document.h"
#include "engine/element.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QToolButton;

namespace zarvela {

class BrowserView;

/// The caret's elements from the body down, one button each, read again whenever the design
/// page's selection changes. A click selects the element in the page; a right-click offers
/// its properties and taking its tag away with its content kept.
class PathBar : public QWidget
{
    Q_OBJECT

public:
    using ElementHandler = std::function<void(const Element &)>;
    using MessageHandler = std::function<void(const QString &)>;

    PathBar(BrowserView *design, QWidget *parent = nullptr);

    /// What "Propiedades" does with the element: the double-click's dialog of its kind.
    void setPropertiesHandler(ElementHandler handler) { m_properties = std::move(handler); }
    /// Tells the user why taking a tag away failed.
    void setMessageHandler(MessageHandler handler) { m_message = std::move(handler); }

    /// Reads the caret's place again, without waiting; asked again while a read is under way,
    /// it reads once more after it.
    void refresh();

    QStringList tags() const { return m_tags; }
    ElementList path() const { return m_path; }
    /// The entry of the element the selection is on, −1 when none is shown.
    int current() const { return m_current; }
    /// The button of entry `index` ("PathBar_<index>").
    QToolButton *button(int index) const { return m_buttons.value(index); }

Q_SIGNALS:
    /// The kind of the caret's block, as the page last said ("p", "h1" …, or empty).
    void blockChanged(const QString &block);

private:
    Document *document() const;
    void showPlace(const CaretPlace &place);
    void rebuild();
    void choose(int index);
    void offerMenu(int index, const QPoint &global);
    void removeTag(const Element &element, const QString &tag);
    void focusPage();

    QPointer<BrowserView> m_design;
    QHBoxLayout *m_layout;
    QList<QToolButton *> m_buttons;
    QList<QWidget *> m_separators;
    ElementList m_path;
    QStringList m_tags;
    int m_current = -1;
    /// The element a click in the bar selected: while the selection stays on it, the
    /// elements below it stay shown.
    Element m_chosen;
    bool m_reading = false;
    bool m_readAgain = false;
    // Counts the user's choices, so that a place read before one is read again after it.
    int m_choices = 0;
    ElementHandler m_properties;
    MessageHandler m_message;
};

} // namespace zarvela
