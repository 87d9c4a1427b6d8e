/*
 * Searches the design page from the current selection and selects the match it finds. Both buttons
 * and the public find functions end in find(), which differs only by direction. The selection in
 * the document is the sole memory of the position, so repeated searches walk from match to match,
 * and a selection moved by the user becomes the new starting point.
 */
#include "dialogs/find/findwindow.h"

#include "engine/browserview.h"
#include "engine/document.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zarvela {

namespace {

// Separate bits, so that flags() can join them: both boxes checked give 6, neither gives 0.
constexpr int WholeWordFlag = 2;
constexpr int MatchCaseFlag = 4;

} // namespace

FindWindow::FindWindow(BrowserView *design, QWidget *parent)
    : QDialog(parent)
    , m_design(design)
    , m_text(new QLineEdit(this))
    , m_matchCase(new QCheckBox(QStringLiteral("&Mayúsculas y minúsculas"), this))
    , m_wholeWords(new QCheckBox(QStringLiteral("Solo palabras &completas"), this))
    , m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("FindWindow"));
    setWindowTitle(QStringLiteral("Buscar"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *label = new QLabel(QStringLiteral("&Buscar:"), this);
    label->setBuddy(m_text);
    m_text->setObjectName(QStringLiteral("searchText"));
    m_text->setAccessibleName(QStringLiteral("Buscar"));
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_wholeWords->setObjectName(QStringLiteral("wholeWords"));
    auto *next = new QPushButton(QStringLiteral("&Siguiente"), this);
    auto *previous = new QPushButton(QStringLiteral("&Anterior"), this);
    auto *close = new QPushButton(QStringLiteral("C&errar"), this);
    next->setObjectName(QStringLiteral("next"));
    previous->setObjectName(QStringLiteral("previous"));
    // Enter in the search field thereby presses this button and looks for the next match.
    next->setDefault(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(next, 0, 2);
    grid->addWidget(m_matchCase, 1, 1);
    grid->addWidget(previous, 1, 2);
    grid->addWidget(m_wholeWords, 2, 1);
    grid->addWidget(close, 2, 2);
    grid->addWidget(m_message, 3, 0, 1, 3);
    connect(next, &QPushButton::clicked, this, &FindWindow::findNext);
    connect(previous, &QPushButton::clicked, this, &FindWindow::findPrevious);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The hint is taken once the grid is filled, since it has to cover all the rows.
    setFixedSize(sizeHint());
}

void FindWindow::setSearchText(const QString &text)
{
    m_text->setText(text);
}

void FindWindow::setMatchCase(bool on)
{
    m_matchCase->setChecked(on);
}

void FindWindow::setWholeWords(bool on)
{
    m_wholeWords->setChecked(on);
}

QString FindWindow::message() const
{
    return m_message->text();
}

int FindWindow::flags() const
{
    return (m_matchCase->isChecked() ? MatchCaseFlag : 0) |
           (m_wholeWords->isChecked() ? WholeWordFlag : 0);
}

bool FindWindow::findNext()
{
    return find(false);
}

bool FindWindow::findPrevious()
{
    return find(true);
}

bool FindWindow::find(bool backwards)
{
    // Cleared first, so that a message from the previous search does not outlast a later success.
    m_message->clear();
    // m_design is a QPointer and turns null when the view is destroyed, so the window may outlive
    // it. Without a document or a search text the search ends with no message.
    Document *document = m_design ? m_design->document() : nullptr;
    const QString wanted = m_text->text();
    if (!document || wanted.isEmpty())
        return false;
    const Result<TextRange> range = document->selectionRange();
    if (!range)
        return false;
    // From the end of the selection forwards, or from its start backwards.
    document->collapse(*range, backwards);
    // The range goes in as the starting point and comes back as the match. With characters 5 to 8
    // selected, a forward search starts at 8 and a backward one at 5, so the current match is not
    // found again.
    const Result<bool> found = document->findText(*range, wanted, backwards ? -1 : 1, flags());
    // A search that failed and one that found nothing give the same message.
    if (!found || !*found) {
        m_message->setText(QStringLiteral("No se encontró «%1».").arg(wanted));
        return false;
    }
    document->selectRange(*range);
    return true;
}

} // namespace zarvela
