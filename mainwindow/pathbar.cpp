/*
 * Shows the caret's place in the design page as a row of element buttons and lets the user act on
 * an element from there. A selection change starts a read of the caret's place, whose answer
 * updates path, tags and bold button and rebuilds the row only when the path differs. Clicks and
 * menu picks go back to the page. Reads and clicks can overlap, so two flags and a counter decide
 * whether an answer still counts.
 */
#include "mainwindow/pathbar.h"

#include "engine/browserview.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace zarvela {

namespace {

// Between two entries of the path.
const QString Separator = QStringLiteral("›");

} // namespace

PathBar::PathBar(BrowserView *design, QWidget *parent)
    : QWidget(parent)
    , m_design(design)
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("PathBar"));
    setAccessibleName(QStringLiteral("Ruta del elemento"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
    // The design document stays the same object from one page to the next.
    if (Document *events = design->findChild<Document *>())
        connect(events, &Document::selectionChange, this, &PathBar::refresh);
}

Document *PathBar::document() const
{
    return m_design ? m_design->document() : nullptr;
}

void PathBar::refresh()
{
    // One read runs at a time: however many selection changes arrive during it, they lead to a
    // single further read.
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    Document *page = document();
    if (!page)
        return;
    m_reading = true;
    // The answer may come after the bar is gone, so the callback holds a guarded pointer instead
    // of `this`.
    const QPointer<PathBar> self(this);
    const int choicesBefore = m_choices;
    page->caretPlace([self, choicesBefore](const Result<CaretPlace> &place) {
        if (!self)
            return;
        self->m_reading = false;
        // A click during the read outdates its answer: if m_choices went from 4 to 5 meanwhile,
        // the place is dropped and read anew.
        if (choicesBefore != self->m_choices)
            self->m_readAgain = true;
        else
            self->showPlace(place ? *place : CaretPlace());
        if (self->m_readAgain) {
            self->m_readAgain = false;
            self->refresh();
        }
    });
}

void PathBar::showPlace(const CaretPlace &place)
{
    const bool onChosen = !m_chosen.isNull() && !place.path.isEmpty() &&
                          place.path.last() == m_chosen &&
                          m_path.mid(0, place.path.size()) == place.path;
    // After a click on div in body › div › p the page reports body › div. Its last entry is the
    // chosen element and the first two entries of m_path match, so all three buttons stay and
    // m_current becomes 1.
    if (onChosen) {
        m_current = int(place.path.size()) - 1;
    } else {
        m_chosen = Element();
        const bool same = place.path == m_path;
        m_path = place.path;
        m_tags = place.tags;
        m_current = int(m_path.size()) - 1;
        if (!same)
            rebuild();
    }
    for (int i = 0; i < m_buttons.size(); ++i) {
        QFont font = m_buttons[i]->font();
        font.setBold(i == m_current);
        m_buttons[i]->setFont(font);
    }
    Q_EMIT blockChanged(place.block);
}

void PathBar::rebuild()
{
    // A button's own click may have brought the new path.
    QList<QWidget *> old = m_separators;
    for (QToolButton *button : qAsConst(m_buttons))
        old.append(button);
    for (QWidget *widget : qAsConst(old)) {
        // Hidden at once, because deleteLater() removes the widget only when control is back in
        // the event loop.
        widget->hide();
        widget->deleteLater();
    }
    m_buttons.clear();
    m_separators.clear();
    for (int i = 0; i < m_tags.size(); ++i) {
        if (i > 0) {
            auto *separator = new QLabel(Separator, this);
            separator->setAccessibleName(QStringLiteral("Separador"));
            // The stretch added in the constructor has to stay last, so each widget goes in just
            // before it, at count() - 1.
            m_layout->insertWidget(m_layout->count() - 1, separator);
            m_separators.append(separator);
        }
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("PathBar_%1").arg(i));
        button->setText(m_tags[i]);
        button->setAccessibleName(QStringLiteral("Elemento %1").arg(m_tags[i]));
        button->setToolTip(
            QStringLiteral("Seleccionar «%1»; el botón derecho ofrece más").arg(m_tags[i]));
        button->setAutoRaise(true);
        // The keys stay in the page.
        button->setFocusPolicy(Qt::NoFocus);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QToolButton::clicked, this, [this, i] { choose(i); });
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, i, button](const QPoint &at) { offerMenu(i, button->mapToGlobal(at)); });
        m_layout->insertWidget(m_layout->count() - 1, button);
        m_buttons.append(button);
    }
}

void PathBar::choose(int index)
{
    Document *page = document();
    const Element element = m_path.value(index);
    if (page && !element.isNull() && page->selectElement(element)) {
        // Remembered only once the page has accepted the selection; showPlace() then keeps the
        // lower entries, and the counter marks any read under way as older than this click.
        m_chosen = element;
        ++m_choices;
    }
    focusPage();
}

void PathBar::offerMenu(int index, const QPoint &global)
{
    // The path may change while the menu is open.
    const Element element = m_path.value(index);
    const QString tag = m_tags.value(index);
    if (element.isNull())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PathBarMenu"));
    QAction *properties = menu.addAction(QStringLiteral("Propiedades"));
    QAction *remove = menu.addAction(QStringLiteral("Quitar etiqueta"));
    remove->setEnabled(tag != QLatin1String("body"));
    QAction *chosen = menu.exec(global);
    // A dismissed menu returns null, which matches neither action, so the keys go back to the
    // page. After the properties handler the focus is left where the handler put it.
    if (chosen == properties && m_properties) {
        m_properties(element);
    } else if (chosen == remove) {
        removeTag(element, tag);
        focusPage();
    } else {
        focusPage();
    }
}

void PathBar::removeTag(const Element &element, const QString &tag)
{
    Document *page = document();
    if (!page)
        return;
    const Status removed = page->removeTag(element);
    if (!removed && m_message)
        m_message(QStringLiteral("No se ha podido quitar la etiqueta «%1»: %2")
                      .arg(tag, removed.error()));
    // Read again after a failure too, so that the row follows what the page really holds.
    refresh();
}

void PathBar::focusPage()
{
    if (m_design)
        m_design->setFocus();
}

} // namespace zarvela
