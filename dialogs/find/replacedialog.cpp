/*
 * Replaces text in the design page, once or throughout, from a dialog that stays open. The
 * selection is read once at opening, to fill the search field and to decide whether the option to
 * stay within the selection is offered. After that each replacement asks for the document and its
 * ranges anew, so it follows the user's edits. The option boxes are read at the moment of a
 * replacement, in two forms: searchFlags() for the dialog's own numbering and engineFlags() for
 * the engine's bits.
 */
#include "dialogs/find/replacedialog.h"

#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "engine/document.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QRegularExpression>

namespace zarvela {

namespace {

// The engine's find flags.
constexpr int WholeWordFlag = 2;
// These two are combined as bits, so both options together give 6, where searchFlags() answers 3.
constexpr int MatchCaseFlag = 4;

} // namespace

ReplaceDialog::ReplaceDialog(DocumentSource design, const QPixmap &icon, QWidget *parent)
    : DialogBase(QStringLiteral("Form11"), QStringLiteral("Remplazar"), QSize(5295, 2820), parent)
    , m_design(std::move(design))
{
    setWindowIcon(QIcon(icon));
    buildControls();
    openCentredOnScreen();
    setConfirmButtons(ReplaceButton, CancelButton);
    connect(m_search, &TextField::change, this, &ReplaceDialog::searchTextChanged);
    connect(m_replacement, &TextField::change, this, &ReplaceDialog::searchTextChanged);
    // Sets the buttons for the empty field, in case readSelection() leaves it as it is.
    searchTextChanged();
    // Comes last, because it writes into controls that must exist and be connected.
    readSelection();
}

void ReplaceDialog::buildControls()
{
    QLabel *searchCaption = addCaption(0, QStringLiteral("Buscar:"), QRect(120, 180, 1335, 255));
    m_search = addField(QStringLiteral("Text1_0"), searchCaption, QRect(1500, 120, 3675, 375));
    QLabel *replacementCaption =
        addCaption(1, QStringLiteral("Remplazar con:"), QRect(120, 660, 1335, 255));
    m_replacement =
        addField(QStringLiteral("Text1_1"), replacementCaption, QRect(1500, 600, 3675, 375));
    m_wholeWords = addCheck(QStringLiteral("Check1_0"), QStringLiteral("Sólo palabras completas"),
                            QRect(120, 1110, 5055, 255));
    m_matchCase =
        addCheck(QStringLiteral("Check1_1"), QStringLiteral("Coincidir mayúsculas y minúsculas"),
                 QRect(120, 1410, 5055, 255));
    m_inSelection = addCheck(QStringLiteral("Check1_2"), QStringLiteral("Texto selecionado"),
                             QRect(120, 1710, 5055, 255));
    // This state stands when there is no document or its selection cannot be read: the box then
    // stays visible and ticked.
    m_inSelection->setChecked(true);
    m_replace = addButton(ReplaceButton, QStringLiteral("&Remplazar"), QRect(120, 2160, 1605, 495));
    m_replaceAll = addButton(ReplaceAllButton, QStringLiteral("&Remplazar todo"),
                             QRect(1845, 2160, 1605, 495));
    addButton(CancelButton, QStringLiteral("&Cancelar"), QRect(3570, 2160, 1605, 495));
    setTabOrder(m_search, m_replacement);
    setTabOrder(m_replacement, m_wholeWords);
    setTabOrder(m_wholeWords, m_matchCase);
    setTabOrder(m_matchCase, m_inSelection);
    m_search->setFocus();
}

void ReplaceDialog::readSelection()
{
    Document *document = m_design ? m_design() : nullptr;
    if (!document)
        return;
    const Result<QString> selected = document->selectionText();
    if (!selected)
        return;
    // The engine ends lines with a line feed where other systems put CR LF; either ends one.
    m_selectionLines = selected->isEmpty()
                           ? QStringList()
                           : selected->split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // An empty list gives an empty search text. "uno\r\ndos" gives two lines, since the pattern
    // tries CR LF before the single characters; the field then gets "uno" and the box is shown and
    // ticked.
    m_search->setText(m_selectionLines.value(0));
    const bool severalLines = m_selectionLines.size() > 1;
    // With one line or none the box is hidden and unticked, so a search covers the whole body.
    m_inSelection->setChecked(severalLines);
    m_inSelection->setVisible(severalLines);
}

void ReplaceDialog::searchTextChanged()
{
    const bool searchable = !m_search->text().isEmpty();
    m_replace->setEnabled(searchable);
    m_replaceAll->setEnabled(searchable);
}

int ReplaceDialog::searchFlags() const
{
    const bool whole = m_wholeWords->isChecked();
    const bool matchCase = m_matchCase->isChecked();
    // Both options give 3, which is not the sum of 2 and 4; callers compare with it and must not
    // test it as bits.
    if (whole && matchCase)
        return 3;
    return whole ? 2 : matchCase ? 4 : 1;
}

int ReplaceDialog::engineFlags() const
{
    return (m_wholeWords->isChecked() ? WholeWordFlag : 0) |
           (m_matchCase->isChecked() ? MatchCaseFlag : 0);
}

// Texts that differ only in letter case count as the same, so replacing "casa" with "Casa" does
// nothing, even with the letter case option on.
bool ReplaceDialog::sameTextsIgnoringCase() const
{
    return m_search->text().compare(m_replacement->text(), Qt::CaseInsensitive) == 0;
}

void ReplaceDialog::acceptClicked()
{
    // Enter arrives here whatever the button's state, so the state is checked.
    if (m_replace->isEnabled())
        replaceOnce();
}

void ReplaceDialog::buttonClicked(int index)
{
    switch (index) {
    case ReplaceButton:
        replaceOnce();
        break;
    case ReplaceAllButton:
        replaceAll();
        break;
    case CancelButton:
        close();
        break;
    default:
        break;
    }
}

bool ReplaceDialog::replaceOnce()
{
    Document *document = m_design ? m_design() : nullptr;
    if (!document || sameTextsIgnoringCase())
        return false;
    const QString replacement = m_replacement->text();
    // Opened on a selection whose first line has text, the dialog writes over the present
    // selection without searching. An empty first line, as when nothing was selected, leads on to
    // the search.
    if (!m_selectionLines.value(0).isEmpty()) {
        // The text the dialog was opened on is replaced where the selection now is.
        const Result<TextRange> selection = document->selectionRange();
        return selection && document->setRangeText(*selection, replacement);
    }
    const Result<TextRange> range =
        m_inSelection->isChecked() ? document->selectionRange() : document->bodyTextRange();
    if (!range)
        return false;
    const QString wanted = m_search->text();
    // Both options: a match in another letter case is found but left as it is.
    const int flags = searchFlags() == 3 ? WholeWordFlag : engineFlags();
    // The lines below rely on findText() leaving the range on the match it found.
    const Result<bool> found = document->findText(*range, wanted, 1, flags);
    if (!found || !*found)
        return false;
    // With both options the search ran without regard to case. Looking for "casa" and meeting
    // "Casa" ends here with nothing replaced, and no later match is tried.
    if (searchFlags() == 3 && document->rangeText(*range).value() != wanted)
        return false;
    return bool(document->setRangeText(*range, replacement));
}

int ReplaceDialog::replaceAll()
{
    Document *document = m_design ? m_design() : nullptr;
    if (!document || sameTextsIgnoringCase())
        return 0;
    TextRange within;
    // With the box unticked `within` is passed on just as it was constructed.
    if (m_inSelection->isChecked()) {
        const Result<TextRange> selection = document->selectionRange();
        if (!selection)
            return 0;
        within = *selection;
    }
    // With both options only the matches in the same letter case are replaced; each pass
    // goes on after the match it handled, so a replacement holding the search text ends.
    const Result<int> replaced =
        document->replaceAll(m_search->text(), m_replacement->text(), engineFlags(), within);
    // A failed call is reported as 0, the same as no match.
    return replaced ? *replaced : 0;
}

} // namespace zarvela
