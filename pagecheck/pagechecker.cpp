/*
 * Runs a page's markup through the tidy library and turns its reports, plus two checks made here,
 * into Spanish findings that the source view can select. During parsing and diagnostics
 * collectMessage only gathers raw messages. Afterwards a MarkupIndex of the same markup turns
 * their lines and columns into offsets and start tags. The checks made here add paragraphs left
 * open and form controls without a label, and the whole list is then sorted by place. A doctype
 * reaches the library as an extra first line, so its line numbers are shifted back before they
 * meet the index, which knows only the markup.
 */
#include "pagecheck/pagechecker.h"

#include "controls/htmllexer.h"
#include "pagecheck/findingtexts.h"

#include <QSet>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace zarvela {

namespace {

// In UTF-16 units, the ellipsis included: a tag of 201 units is shown as its first 199 and "…".
constexpr int LongestStartTag = 200;

/// A message as the library reported it.
struct RawMessage
{
    TidyReportLevel level;
    uint code;
    int line;
    int column;
    // One entry for each argument, empty ones too, so that the positions match %1, %2 … of the
    // Spanish text.
    QStringList arguments;
    QString english;
};

// A start tag by its UTF-16 offsets. The index keeps them in order of `start`, which the binary
// search in tagAt() relies on.
struct StartTag
{
    int start;
    /// Just past its ">"; -1 when the markup ends first.
    int end;
    QString name;
    // How many start tags of this name come before it: in p, b, p the second p has 1.
    int index;
};

// Replaces control characters one for one, line breaks and tabs included, so the text fits on one
// line and keeps its length.
QString printable(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

// Colon, underscore and dot count too, so "o:p" is read as one name and not as "o".
bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char(':') ||
           c == QLatin1Char('_') || c == QLatin1Char('.');
}

/// Where things are in the checked markup: its lines and its start tags, read the way the
/// source view reads them (comments and script text hold no tags).
class MarkupIndex
{
public:
    explicit MarkupIndex(const QString &markup);

    /// The offset of a 1-based line and column as the library counts them (characters, a tab
    /// one), or -1.
    int offsetOf(int line, int column) const;
    /// The 1-based line and column of `offset`.
    QPair<int, int> placeOf(int offset) const;
    /// The start tag that holds `offset`, or ends right before it; null when none does.
    const StartTag *tagAt(int offset) const;
    /// The start tags of paragraphs that no end tag closes before the next paragraph starts.
    const QList<int> &unclosedParagraphs() const { return m_unclosedParagraphs; }
    QString startTagText(const StartTag &tag) const;
    /// The line (from 1) of `offset` and its distance from the line's start.
    QPair<int, int> lineAndDistance(int offset) const;
    int lineEnd(int line) const;

private:
    void readTags();
    void readTagSpan(int start, int length, QHash<QString, int> &counts, int &openParagraph);

    // A reference, not a copy: the string must outlive the index and stay unchanged, as the
    // offsets below point into it.
    const QString &m_markup;
    // The offset of each line's first character. The first entry is 0 even for empty markup, so
    // there is at least one line.
    QList<int> m_lineStarts;
    QList<StartTag> m_tags;
    QList<int> m_unclosedParagraphs;
};

MarkupIndex::MarkupIndex(const QString &markup)
    : m_markup(markup)
{
    m_lineStarts.append(0);
    for (int i = 0; i < markup.size(); ++i) {
        if (markup.at(i) == QLatin1Char('\n'))
            m_lineStarts.append(i + 1);
    }
    readTags();
}

// The counts and the open paragraph are kept here, across the spans, because the tags of one page
// come in many spans.
void MarkupIndex::readTags()
{
    QList<HtmlLexer::Span> spans;
    HtmlLexer::scan(m_markup, HtmlLexer::InitialState, false, &spans);
    QHash<QString, int> counts;
    int openParagraph = -1;
    for (const HtmlLexer::Span &span : qAsConst(spans)) {
        if (span.syntax == HtmlSyntax::Tag)
            readTagSpan(span.start, span.length, counts, openParagraph);
    }
    // A paragraph still open at the end of the markup has no next one to reveal it, so it is added
    // here.
    if (openParagraph >= 0)
        m_unclosedParagraphs.append(openParagraph);
}

// Records the start tags of one span and follows the open paragraph. For a p without attributes at
// offset 0, the name ends at 2 and the ">" there sets `end` to 3.
void MarkupIndex::readTagSpan(int start, int length, QHash<QString, int> &counts,
                              int &openParagraph)
{
    // A tag span holds only brackets and names; adjacent tags come as one span.
    const int end = start + length;
    for (int i = start; i < end; ++i) {
        const QChar c = m_markup.at(i);
        // Attributes lie outside tag spans, so the ">" may come in a later span than the name. It
        // goes to the last start tag if that one has no end yet; after an end tag the last start
        // tag normally has its end already, and nothing changes.
        if (c == QLatin1Char('>')) {
            if (!m_tags.isEmpty() && m_tags.last().end < 0)
                m_tags.last().end = i + 1;
            continue;
        }
        if (c != QLatin1Char('<'))
            continue;
        const bool endTag = i + 1 < end && m_markup.at(i + 1) == QLatin1Char('/');
        int nameEnd = i + (endTag ? 2 : 1);
        while (nameEnd < end && isNameCharacter(m_markup.at(nameEnd)))
            ++nameEnd;
        const int nameStart = i + (endTag ? 2 : 1);
        const QString name = m_markup.mid(nameStart, nameEnd - nameStart).toLower();
        // A "<" with no name after it is no tag; the loop goes on with the next character.
        if (name.isEmpty())
            continue;
        const bool paragraph = name == QLatin1String("p");
        // Only the end tag of p closes a paragraph here. One that ends merely because its parent's
        // end tag comes still counts as open.
        if (endTag) {
            if (paragraph)
                openParagraph = -1;
        } else {
            // The earlier paragraph must be noted before its offset is overwritten below.
            if (paragraph && openParagraph >= 0)
                m_unclosedParagraphs.append(openParagraph);
            if (paragraph)
                openParagraph = i;
            // A name not seen before starts at 0 in the hash, and the increment comes after the
            // value is taken, so the first tag of a name gets index 0.
            m_tags.append({i, -1, name, counts[name]++});
        }
        // The loop's own increment then lands on the first character after the name.
        i = nameEnd - 1;
    }
}

// Walks the line one character per column, a surrogate pair being one column but two units: with a
// pair at the start of a line, column 2 is at distance 2.
int MarkupIndex::offsetOf(int line, int column) const
{
    if (line < 1 || line > m_lineStarts.size() || column < 1)
        return -1;
    const int lineEnd = line < m_lineStarts.size() ? m_lineStarts[line] : m_markup.size();
    int offset = m_lineStarts[line - 1];
    for (int counted = 1; counted < column && offset < lineEnd; ++counted)
        offset += m_markup.at(offset).isHighSurrogate() && offset + 1 < lineEnd ? 2 : 1;
    return offset;
}

QPair<int, int> MarkupIndex::placeOf(int offset) const
{
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    const int line = int(after - m_lineStarts.cbegin());
    int column = 1;
    for (int i = m_lineStarts[line - 1]; i < offset; ++i)
        column += m_markup.at(i).isLowSurrogate() ? 0 : 1;
    return {line, column};
}

// Looks at the last tag starting at or before the offset. For a tag from 0 to 3, offset 3 still
// finds it, unless another tag starts at 3, which then wins. A tag without an end takes every
// offset up to the next tag.
const StartTag *MarkupIndex::tagAt(int offset) const
{
    if (offset < 0)
        return nullptr;
    const auto after = std::upper_bound(m_tags.cbegin(), m_tags.cend(), offset,
                                        [](int at, const StartTag &tag) { return at < tag.start; });
    if (after == m_tags.cbegin())
        return nullptr;
    const StartTag &tag = *(after - 1);
    // The library places some findings on the start of the tag, others just past its end.
    return tag.end < 0 || offset <= tag.end ? &tag : nullptr;
}

// Unlike placeOf(), the distance counts UTF-16 units from 0, as the selection fields of a finding
// do.
QPair<int, int> MarkupIndex::lineAndDistance(int offset) const
{
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    const int line = int(after - m_lineStarts.cbegin());
    return {line, offset - m_lineStarts[line - 1]};
}

// The offset of the newline itself, so that a length measured up to it leaves the newline out; the
// last line ends with the markup.
int MarkupIndex::lineEnd(int line) const
{
    return line < m_lineStarts.size() ? m_lineStarts[line] - 1 : int(m_markup.size());
}

// A tag that never closes runs to the end of the markup, so the length limit matters most for it.
QString MarkupIndex::startTagText(const StartTag &tag) const
{
    const int end = tag.end < 0 ? m_markup.size() : tag.end;
    const int length = end - tag.start;
    if (length <= LongestStartTag)
        return printable(m_markup.mid(tag.start, length));
    return printable(m_markup.mid(tag.start, LongestStartTag - 1)) + QChar(0x2026);
}

// Argument types other than these four give an empty string, which still takes its place among the
// arguments.
QString argumentText(TidyMessage message, TidyMessageArgument *argument)
{
    switch (tidyGetArgType(message, argument)) {
    case tidyFormatType_STRING: {
        const char *value = tidyGetArgValueString(message, argument);
        return value ? QString::fromUtf8(value) : QString();
    }
    case tidyFormatType_UINT:
    case tidyFormatType_INT: {
        const char *format = tidyGetArgFormat(message, argument);
        // An "X" in the library's format marks a value to show in hexadecimal, padded to four
        // digits: 233 becomes 00E9.
        const bool hex = format && std::strchr(format, 'X');
        // Signed and unsigned arguments have separate getters; long long holds the values of both.
        const long long value = tidyGetArgType(message, argument) == tidyFormatType_UINT
                                    ? (long long)(tidyGetArgValueUInt(message, argument))
                                    : (long long)(tidyGetArgValueInt(message, argument));
        return hex ? QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper()
                   : QString::number(value);
    }
    case tidyFormatType_DOUBLE:
        return QString::number(tidyGetArgValueDouble(message, argument));
    default:
        break;
    }
    return QString();
}

// The library calls this for each message while it parses and while it runs the diagnostics.
// Levels other than these five, such as plain information, are dropped.
Bool TIDY_CALL collectMessage(TidyMessage message)
{
    // The cast must name the very type that preparedDoc() stored as application data.
    auto *messages = static_cast<QList<RawMessage> *>(tidyGetAppData(tidyGetMessageDoc(message)));
    const TidyReportLevel level = tidyGetMessageLevel(message);
    if (level != TidyWarning && level != TidyAccess && level != TidyError &&
        level != TidyBadDocument && level != TidyFatal)
        return no;
    RawMessage raw{level,
                   tidyGetMessageCode(message),
                   tidyGetMessageLine(message),
                   tidyGetMessageColumn(message),
                   {},
                   {}};
    // Fetching an argument also moves the iterator on; it becomes null after the last one.
    TidyIterator position = tidyGetMessageArguments(message);
    while (position) {
        TidyMessageArgument argument = tidyGetNextMessageArgument(message, &position);
        raw.arguments.append(printable(argumentText(message, &argument)));
    }
    const char *english = tidyGetMessageDefault(message);
    raw.english = printable(QString::fromUtf8(english ? english : "").trimmed());
    messages->append(raw);
    // Nothing goes to the library's own output.
    return no;
}

// Errors, bad documents and fatal failures all become Error; collectMessage() has already dropped
// the levels that fit none of the kinds.
PageFinding::Kind kindOf(TidyReportLevel level)
{
    switch (level) {
    case TidyWarning:
        return PageFinding::Kind::Warning;
    case TidyAccess:
        return PageFinding::Kind::Accessibility;
    default:
        break;
    }
    return PageFinding::Kind::Error;
}

// The findings made here pass an empty `english`, so they depend on their keys having a Spanish
// text.
QString messageText(const QByteArray &key, const QStringList &arguments, const QString &english)
{
    if (const std::optional<QString> format = FindingTexts::spanishFormat(key))
        return FindingTexts::fill(*format, arguments);
    return FindingTexts::inEnglish(english);
}

// TidyDoc is itself a pointer type, so the owner below is declared over the type it points to.
struct TidyDocDeleter
{
    void operator()(TidyDoc doc) const { tidyRelease(doc); }
};
using OwnTidyDoc = std::unique_ptr<std::remove_pointer_t<TidyDoc>, TidyDocDeleter>;

// Everything is set before the caller parses, since messages come from the parse on. The document
// keeps the `messages` pointer, so the list must live as long as the document is used.
OwnTidyDoc preparedDoc(int level, QList<RawMessage> *messages)
{
    OwnTidyDoc doc(tidyCreate());
    tidySetAppData(doc.get(), messages);
    tidySetMessageCallback(doc.get(), collectMessage);
    // Out-of-range levels are brought to the nearest valid one: 0 is checked as 1, 9 as 3.
    tidyOptSetInt(doc.get(), TidyAccessibilityCheckLevel,
                  ulong(qBound(PageChecker::MinimumLevel, level, PageChecker::MaximumLevel)));
    // The library stops showing errors past a limit; this one is high enough that a page hardly
    // reaches it.
    tidyOptSetInt(doc.get(), TidyShowErrors, 1000000);
    tidyOptSetBool(doc.get(), TidyShowWarnings, yes);
    tidyOptSetBool(doc.get(), TidyShowInfo, no);
    tidyOptSetBool(doc.get(), TidyQuiet, yes);
    // Columns as the source view counts them: a tab is one character.
    tidyOptSetInt(doc.get(), TidyTabSize, 1);
    // Must match the UTF-8 bytes that check() hands over.
    tidySetInCharEncoding(doc.get(), "utf8");
    return doc;
}

// Names are compared without regard to case and the value is trimmed, so a missing attribute, one
// without a value and one of blanks all give an empty string.
QString attributeValue(TidyNode node, const char *name, bool *present = nullptr)
{
    for (TidyAttr attribute = tidyAttrFirst(node); attribute; attribute = tidyAttrNext(attribute)) {
        const char *attributeName = tidyAttrName(attribute);
        if (attributeName && qstricmp(attributeName, name) == 0) {
            if (present)
                *present = true;
            const char *value = tidyAttrValue(attribute);
            return value ? QString::fromUtf8(value).trimmed() : QString();
        }
    }
    if (present)
        *present = false;
    return QString();
}

// Inputs need a label unless their type is in the list: one without a type is a text field, its
// empty type matches nothing, and so it needs one.
bool needsLabel(TidyNode node)
{
    switch (tidyNodeGetId(node)) {
    case TidyTag_SELECT:
    case TidyTag_TEXTAREA:
        return true;
    case TidyTag_INPUT: {
        // The exceptions: hidden fields are not shown, and buttons are named by their own text or
        // picture.
        static const char *const Labelled[] = {"hidden", "submit", "reset", "button", "image"};
        const QString type = attributeValue(node, "type").toLower();
        return std::none_of(std::begin(Labelled), std::end(Labelled),
                            [&type](const char *name) { return type == QLatin1String(name); });
    }
    default:
        break;
    }
    return false;
}

bool namedOtherwise(TidyNode node)
{
    for (const char *name : {"aria-label", "aria-labelledby", "title"}) {
        if (!attributeValue(node, name).isEmpty())
            return true;
    }
    return false;
}

/// The form controls that no label names: none holds them, none points at their id, and they
/// carry no name of their own for assistive technology. The library only notices a label
/// that is there but not tied to its control.
QList<QPair<int, int>> unlabelledControls(TidyDoc doc)
{
    // Ids that some label's "for" names. A label may come after its control, so controls are
    // gathered first and judged only when the walk is over.
    QSet<QString> labelled;
    QList<QPair<TidyNode, QString>> controls;
    // Depths of the labels around the current node, innermost last; while it is not empty, a label
    // holds the node.
    QList<int> labelDepths;
    int depth = 0;
    TidyNode node = tidyGetRoot(doc);
    while (node) {
        const TidyTagId tag = tidyNodeGetId(node);
        if (tag == TidyTag_LABEL) {
            const QString target = attributeValue(node, "for");
            if (!target.isEmpty())
                labelled.insert(target);
        } else if (needsLabel(node) && labelDepths.isEmpty() && !namedOtherwise(node)) {
            controls.append({node, attributeValue(node, "id")});
        }
        // Depth first, without recursion: pages nest deeply.
        if (TidyNode child = tidyGetChild(node)) {
            // Only a label with children is noted, since the entry is removed on the way back up
            // from them.
            if (tag == TidyTag_LABEL)
                labelDepths.append(depth);
            ++depth;
            node = child;
            continue;
        }
        // Climbs to the nearest node with a next sibling. A label noted at depth 3 is dropped when
        // the climb is back at 3, before its sibling is visited, so a control after the label does
        // not count as held. Past the root the node is null and the walk ends.
        while (node && !tidyGetNext(node)) {
            node = tidyGetParent(node);
            --depth;
            if (!labelDepths.isEmpty() && labelDepths.last() == depth)
                labelDepths.removeLast();
        }
        if (node)
            node = tidyGetNext(node);
    }
    QList<QPair<int, int>> places;
    for (const auto &[control, id] : qAsConst(controls)) {
        // Without an id no "for" can point at the control.
        if (id.isEmpty() || !labelled.contains(id))
            places.append({int(tidyNodeLine(control)), int(tidyNodeColumn(control))});
    }
    return places;
}

// Selects the rest of the line first, then replaces that with the whole start tag if there is one
// at the offset. A negative offset leaves the finding with nothing to select.
void nameElement(PageFinding &finding, const MarkupIndex &index, int offset)
{
    if (offset < 0)
        return;
    const QPair<int, int> place = index.lineAndDistance(offset);
    finding.selectionLine = place.first;
    finding.selectionColumn = place.second;
    // At least 1, as a finding right at the line's end would otherwise select nothing.
    finding.selectionLength = qMax(1, index.lineEnd(place.first) - offset);
    if (const StartTag *tag = index.tagAt(offset)) {
        finding.startTag = index.startTagText(*tag);
        finding.tagName = tag->name;
        finding.tagIndex = tag->index;
        const QPair<int, int> tagPlace = index.lineAndDistance(tag->start);
        finding.selectionLine = tagPlace.first;
        finding.selectionColumn = tagPlace.second;
        // A closed tag is selected whole, even over several lines; an unclosed one only to the end
        // of its first line.
        finding.selectionLength =
            (tag->end < 0 ? index.lineEnd(tagPlace.first) : tag->end) - tag->start;
    }
}

PageFinding findingOf(const RawMessage &raw, const MarkupIndex &index, int lineShift)
{
    PageFinding finding;
    finding.kind = kindOf(raw.level);
    finding.code = raw.code;
    finding.key = QByteArray(tidyErrorCodeAsKey(raw.code));
    finding.text = messageText(finding.key, raw.arguments, raw.english);
    const int line = raw.line - lineShift;
    if (line >= 1 && raw.column >= 1) {
        finding.line = line;
        finding.column = raw.column;
        nameElement(finding, index, index.offsetOf(line, raw.column));
    }
    return finding;
}

// Uses one of the library's message names, so that code and text come out as for its own messages,
// and counts columns as it does, so that the findings sort together.
PageFinding ownFinding(PageFinding::Kind kind, const char *key, const QStringList &arguments,
                       const MarkupIndex &index, int offset)
{
    PageFinding finding;
    finding.kind = kind;
    finding.key = QByteArray(key);
    finding.code = tidyErrorCodeFromKey(key);
    finding.text = messageText(finding.key, arguments, QString());
    const QPair<int, int> place = index.placeOf(offset);
    finding.line = place.first;
    finding.column = place.second;
    nameElement(finding, index, offset);
    return finding;
}

// Compares the beginning only, so longer message names that start this way count too.
bool isLabelFinding(const PageFinding &finding)
{
    return finding.key.startsWith("ASSOCIATE_LABELS_EXPLICITLY");
}

// The library's findings must be in `result` already: they tell which controls have been reported.
void addOwnFindings(PageCheckResult &result, TidyDoc doc, const MarkupIndex &index, int lineShift)
{
    for (int paragraph : index.unclosedParagraphs())
        result.findings.append(ownFinding(PageFinding::Kind::Warning, "MISSING_ENDTAG_OPTIONAL",
                                          {QStringLiteral("p")}, index, paragraph));
    // Elements that already have a label finding, by tag name and index, so that a control is not
    // reported twice.
    QSet<QPair<QString, int>> named;
    for (const PageFinding &finding : qAsConst(result.findings)) {
        if (isLabelFinding(finding))
            named.insert({finding.tagName, finding.tagIndex});
    }
    for (const auto &[line, column] : unlabelledControls(doc)) {
        // The controls' places come from the library and so include the doctype's line.
        const int offset = index.offsetOf(line - lineShift, column);
        if (offset < 0)
            continue;
        PageFinding finding = ownFinding(PageFinding::Kind::Accessibility,
                                         "ASSOCIATE_LABELS_EXPLICITLY", {}, index, offset);
        // Can be asked only now, because ownFinding() is what works out the tag's name and index.
        if (!named.contains({finding.tagName, finding.tagIndex}))
            result.findings.append(finding);
    }
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const PageFinding &a, const PageFinding &b) {
                         return std::make_pair(a.line, a.column) < std::make_pair(b.line, b.column);
                     });
}

} // namespace

PageCheckResult PageChecker::check(const QString &markup, int level, const QString &doctype)
{
    // Declared before the document, so it is destroyed after the document that points to it.
    QList<RawMessage> messages;
    OwnTidyDoc doc = preparedDoc(level, &messages);
    // Counts the doctype as a single line, followed by the newline added below.
    const int lineShift = doctype.isEmpty() ? 0 : 1;
    QByteArray bytes =
        doctype.isEmpty() ? markup.toUtf8() : (doctype + QLatin1Char('\n') + markup).toUtf8();
    TidyBuffer input;
    tidyBufInit(&input);
    // The buffer borrows the bytes without copying them, so `bytes` must stay unchanged until the
    // detach.
    tidyBufAttach(&input, reinterpret_cast<byte *>(bytes.data()), uint(bytes.size()));
    // A negative result means that the parse failed; the diagnostics need a parsed document and
    // add messages of their own through the callback.
    const int parsed = tidyParseBuffer(doc.get(), &input);
    if (parsed >= 0)
        tidyRunDiagnostics(doc.get());
    // Detached, not freed: the memory belongs to `bytes`.
    tidyBufDetach(&input);

    const MarkupIndex index(markup);
    PageCheckResult result;
    for (const RawMessage &raw : qAsConst(messages))
        result.findings.append(findingOf(raw, index, lineShift));
    // The findings so far are kept and the first error among them gives the reason. The checks
    // made here are left out.
    if (parsed < 0) {
        const auto error = std::find_if(
            result.findings.cbegin(), result.findings.cend(),
            [](const PageFinding &finding) { return finding.kind == PageFinding::Kind::Error; });
        result.failure = error != result.findings.cend()
                             ? QStringLiteral("No se pudo leer la página: %1").arg(error->text)
                             : QStringLiteral("No se pudo leer la página.");
        return result;
    }
    addOwnFindings(result, doc.get(), index, lineShift);
    return result;
}

// Walks the library's whole list of codes and keeps two ranges, so it depends on the order in
// which the library numbers them.
QByteArrayList PageChecker::messageKeys()
{
    QByteArrayList keys;
    TidyIterator position = getErrorCodeList();
    while (position) {
        const uint code = getNextErrorCode(&position);
        // Both bounds are mere markers and left out, while the upper bound of the next range is a
        // message itself and is kept.
        const bool report = code > REPORT_MESSAGE_FIRST && code < REPORT_MESSAGE_LAST;
        const bool access = code > REPORT_MESSAGE_LAST && code <= SKIPOVER_ASCII_ART;
        if (report || access)
            keys.append(QByteArray(tidyErrorCodeAsKey(code)));
    }
    return keys;
}

} // namespace zarvela
