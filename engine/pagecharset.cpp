/*
 * Finds where a page's markup or an XML declaration names its encoding, and maps such a label to
 * the encoding it is read as. The markup is read in one forward pass with a single position, which
 * the helpers push past each construct: findDeclaration looks at what follows a '<', the tag and
 * attribute readers take the tag apart, and a meta's attributes are then searched for a label.
 * Labels travel as positions in the whole markup, not as copied text, so a caller can act on the
 * exact characters. Finding and mapping are separate steps: a found label is given as written,
 * known or not.
 */
#include "engine/pagecharset.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <initializer_list>

namespace zarvela {
namespace PageCharset {

namespace {

using Labels = std::initializer_list<const char *>;

// Every label the engine accepts, by the encoding it reads it as.
const QHash<QString, QString> &labelTable()
{
    // Built once, on the first call, and then shared by reference. Lookups are exact, so a label
    // added here has to be in lower case, the form encodingOfLabel asks with.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> labels;
        // The encoding's own name goes in as a label of itself, so a group with an empty list,
        // such as gb18030, is still known. A label put in two groups would end up with the later
        // one, since insert replaces.
        const auto group = [&labels](const char *encoding, Labels names) {
            labels.insert(QString::fromLatin1(encoding), QString::fromLatin1(encoding));
            for (const char *name : names)
                labels.insert(QString::fromLatin1(name), QString::fromLatin1(encoding));
        };
        group("utf-8",
              {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf8", "x-unicode20utf8"});
        group("ibm866", {"866", "cp866", "csibm866"});
        group("iso-8859-2", {"csisolatin2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2",
                             "iso_8859-2:1987", "l2", "latin2"});
        group("iso-8859-3", {"csisolatin3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3",
                             "iso_8859-3:1988", "l3", "latin3"});
        group("iso-8859-4", {"csisolatin4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4",
                             "iso_8859-4:1988", "l4", "latin4"});
        group("iso-8859-5", {"csisolatincyrillic", "cyrillic", "iso-ir-144", "iso8859-5",
                             "iso88595", "iso_8859-5", "iso_8859-5:1988"});
        group("iso-8859-6", {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic",
                             "ecma-114", "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6",
                             "iso88596", "iso_8859-6", "iso_8859-6:1987"});
        group("iso-8859-7",
              {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-ir-126",
               "iso8859-7", "iso88597", "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek"});
        group("iso-8859-8",
              {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8-e", "iso-ir-138",
               "iso8859-8", "iso88598", "iso_8859-8", "iso_8859-8:1988", "visual"});
        group("iso-8859-8-i", {"csiso88598i", "logical"});
        group("iso-8859-10",
              {"csisolatin6", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"});
        group("iso-8859-13", {"iso8859-13", "iso885913"});
        group("iso-8859-14", {"iso8859-14", "iso885914"});
        group("iso-8859-15", {"csisolatin9", "iso8859-15", "iso885915", "iso_8859-15", "l9"});
        group("iso-8859-16", {});
        group("koi8-r", {"cskoi8r", "koi", "koi8", "koi8_r"});
        group("koi8-u", {"koi8-ru"});
        group("macintosh", {"csmacintosh", "mac", "x-mac-roman"});
        group("windows-874", {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620"});
        group("windows-1250", {"cp1250", "x-cp1250"});
        group("windows-1251", {"cp1251", "x-cp1251"});
        group("windows-1252",
              {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1",
               "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1",
               "latin1", "us-ascii", "x-cp1252"});
        group("windows-1253", {"cp1253", "x-cp1253"});
        group("windows-1254",
              {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599",
               "iso_8859-9", "iso_8859-9:1989", "l5", "latin5", "x-cp1254"});
        group("windows-1255", {"cp1255", "x-cp1255"});
        group("windows-1256", {"cp1256", "x-cp1256"});
        group("windows-1257", {"cp1257", "x-cp1257"});
        group("windows-1258", {"cp1258", "x-cp1258"});
        group("x-mac-cyrillic", {"x-mac-ukrainian"});
        group("gbk", {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80",
                      "iso-ir-58", "x-gbk"});
        group("gb18030", {});
        group("big5", {"big5-hkscs", "cn-big5", "csbig5", "x-x-big5"});
        group("euc-jp", {"cseucpkdfmtjapanese", "x-euc-jp"});
        group("iso-2022-jp", {"csiso2022jp"});
        group("shift_jis",
              {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "sjis", "windows-31j", "x-sjis"});
        group("euc-kr", {"cseuckr", "csksc56011987", "iso-ir-149", "korean", "ks_c_5601-1987",
                         "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949"});
        group("replacement",
              {"csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext", "iso-2022-kr"});
        group("utf-16be", {"unicodefffe"});
        group("utf-16le",
              {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16"});
        group("x-user-defined", {});
        return labels;
    }();
    return table;
}

// The five characters HTML counts as white space. QChar::isSpace takes more, such as the no-break
// space, which in a tag is part of a name or value.
bool isSpace(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f';
}

// A '<' opens a tag just when one of these letters follows it; in "a < b" or "<3" it is plain
// text.
bool isAsciiLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// A half-open range [start, end) of positions in the markup. Two states differ: -1 means nothing
// was found, while start equal to end is a value that is there but empty.
struct Span
{
    qsizetype start = -1;
    qsizetype end = -1;
};

// Narrows the range without copying, so the result still counts from the start of the markup. A
// range of white space alone shrinks to an empty one, and the -1 range comes back as it is.
Span trimmed(QStringView text, Span span)
{
    while (span.start < span.end && isSpace(text.at(span.start)))
        ++span.start;
    while (span.end > span.start && isSpace(text.at(span.end - 1)))
        --span.end;
    return span;
}

// The name is a lower-case copy, ready to compare; the value stays a range, since its place in the
// markup is what the search has to report.
struct Attribute
{
    QString name;
    Span value;
};

// Reads a tag's attributes from just after its name; `at` ends after its '>' (or at the end
// of the markup). A name met twice keeps its first value, as the engine does.
QList<Attribute> readAttributes(QStringView html, qsizetype &at)
{
    QList<Attribute> attributes;
    const qsizetype size = html.size();
    while (at < size) {
        const QChar ch = html.at(at);
        if (isSpace(ch) || ch == u'/') {
            ++at;
            continue;
        }
        if (ch == u'>') {
            ++at;
            break;
        }
        // The first character is taken unchecked: a stray '=' there becomes part of the name, and
        // the position moves on whatever the character is, so the loop cannot stall.
        const qsizetype nameStart = at++;
        while (at < size && !isSpace(html.at(at)) && html.at(at) != u'/' && html.at(at) != u'>' &&
               html.at(at) != u'=')
            ++at;
        // The value begins as an empty range at the end of the name, which is what an attribute
        // written without '=' keeps.
        Attribute attribute{html.mid(nameStart, at - nameStart).toString().toLower(), {at, at}};
        // Looks past white space with a second position, since "charset = x" is one attribute but
        // "async charset" is two. Without a '=' the main position stays put and the outer loop
        // skips the spaces.
        qsizetype next = at;
        while (next < size && isSpace(html.at(next)))
            ++next;
        if (next < size && html.at(next) == u'=') {
            at = next + 1;
            while (at < size && isSpace(html.at(at)))
                ++at;
            if (at < size && (html.at(at) == u'"' || html.at(at) == u'\'')) {
                const qsizetype close = html.indexOf(html.at(at), at + 1);
                const qsizetype end = close < 0 ? size : close;
                attribute.value = {at + 1, end};
                at = close < 0 ? size : close + 1;
            } else {
                const qsizetype start = at;
                // A '/' does not end an unquoted value, so content=text/html is read whole. A '>'
                // does, and is left for the outer loop to end the tag with.
                while (at < size && !isSpace(html.at(at)) && html.at(at) != u'>')
                    ++at;
                attribute.value = {start, at};
            }
        }
        const bool seen = std::any_of(attributes.cbegin(), attributes.cend(),
                                      [&](const Attribute &a) { return a.name == attribute.name; });
        if (!seen)
            attributes << attribute;
    }
    return attributes;
}

// The charset a `content` value names, found as the engine finds it.
Span charsetInContent(QStringView html, Span content)
{
    // Searched as a view of its own, so positions below count from the value's start, and
    // content.start is added back on return. In "text/html; charset=utf-8" the word is found at
    // 11, the '=' at 18, and the label is [19, 24).
    const QStringView value = html.mid(content.start, content.end - content.start);
    qsizetype at = 0;
    while (true) {
        const qsizetype found = value.indexOf(QLatin1String("charset"), at, Qt::CaseInsensitive);
        if (found < 0)
            return {};
        at = found + 7;
        while (at < value.size() && isSpace(value.at(at)))
            ++at;
        // The word without a '=' after it is no declaration, and the search goes on from here: in
        // "charset charset=utf-8" the second one counts.
        if (at >= value.size() || value.at(at) != u'=')
            continue;
        ++at;
        while (at < value.size() && isSpace(value.at(at)))
            ++at;
        if (at >= value.size())
            return {};
        const QChar quote = value.at(at);
        if (quote == u'"' || quote == u'\'') {
            const qsizetype close = value.indexOf(quote, at + 1);
            // A quote that is not closed gives no label at all, rather than the rest of the value.
            if (close < 0)
                return {};
            return {content.start + at + 1, content.start + close};
        }
        qsizetype end = at;
        while (end < value.size() && !isSpace(value.at(end)) && value.at(end) != u';')
            ++end;
        return {content.start + at, content.start + end};
    }
}

// Gives the label a meta element declares, as a non-empty range, or -1 when it declares none; the
// caller tests the start alone and relies on this.
Span declarationOfMeta(QStringView html, const QList<Attribute> &attributes)
{
    // The pointer leads into the caller's list, so it holds for as long as that list is left
    // unchanged.
    const auto find = [&attributes](const char *name) -> const Attribute * {
        for (const Attribute &attribute : attributes) {
            if (attribute.name == QLatin1String(name))
                return &attribute;
        }
        return nullptr;
    };
    // The charset attribute goes first; when it is empty or blank, the http-equiv form of the same
    // element still gets its turn.
    if (const Attribute *charset = find("charset")) {
        const Span label = trimmed(html, charset->value);
        if (label.start < label.end)
            return label;
    }
    const Attribute *httpEquiv = find("http-equiv");
    const Attribute *content = find("content");
    if (!httpEquiv || !content)
        return {};
    const Span equiv = trimmed(html, httpEquiv->value);
    if (html.mid(equiv.start, equiv.end - equiv.start)
            .compare(QLatin1String("content-type"), Qt::CaseInsensitive) != 0)
        return {};
    const Span label = charsetInContent(html, content->value);
    // For "charset=;" the range found is empty but its start is a real position, so it is turned
    // into -1 here, or it would pass for a declaration.
    return label.start < label.end ? label : Span{};
}

// Elements whose text is not markup: a declaration written in it declares nothing.
bool holdsText(const QString &tag)
{
    static const QStringList tags{
        QStringLiteral("script"),   QStringLiteral("style"),    QStringLiteral("title"),
        QStringLiteral("textarea"), QStringLiteral("xmp"),      QStringLiteral("iframe"),
        QStringLiteral("noembed"),  QStringLiteral("noframes"), QStringLiteral("plaintext")};
    return tags.contains(tag);
}

// Gives the position after the end tag of `tag`, or the end of the markup when there is none, as
// the rest is then all text. The name must end where the match does: "</titles>" does not close a
// title.
qsizetype afterEndTag(QStringView html, qsizetype from, const QString &tag)
{
    const QString endTag = QLatin1String("</") + tag;
    qsizetype at = from;
    while ((at = html.indexOf(endTag, at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype after = at + endTag.size();
        if (after >= html.size() || isSpace(html.at(after)) || html.at(after) == u'>' ||
            html.at(after) == u'/') {
            const qsizetype close = html.indexOf(u'>', after);
            return close < 0 ? html.size() : close + 1;
        }
        // Moves past the rejected match, or the next search would find it again without end.
        at = after;
    }
    return html.size();
}

// Expects `at` on the first character of the name and leaves it just after the last. The whole
// name is read, so "header" is not taken for "head".
QString tagName(QStringView html, qsizetype &at)
{
    const qsizetype start = at;
    while (at < html.size() && !isSpace(html.at(at)) && html.at(at) != u'/' && html.at(at) != u'>')
        ++at;
    return html.mid(start, at - start).toString().toLower();
}

} // namespace

// An encoding's own name maps to itself, so applying this twice changes nothing: " Latin1 " gives
// "windows-1252", and so does that name.
QString encodingOfLabel(QStringView label)
{
    const QString name = label.trimmed().toString().toLower();
    return labelTable().value(name, name);
}

Declaration findDeclaration(QStringView html)
{
    Declaration declaration;
    qsizetype at = 0;
    const qsizetype size = html.size();
    // A '<' that is the last character opens nothing; ending there also keeps the look at the next
    // character within the markup.
    while ((at = html.indexOf(u'<', at)) >= 0 && at + 1 < size) {
        const QChar next = html.at(at + 1);
        // Has to come before the test for '!': a comment may hold a '>', as in one around a meta
        // element, and ending at that would read the rest of the comment as markup.
        if (html.mid(at, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
            if (end < 0)
                break;
            at = end + 3;
        } else if (next == u'!' || next == u'?') {
            const qsizetype end = html.indexOf(u'>', at);
            if (end < 0)
                break;
            at = end + 1;
        } else if (next == u'/') {
            at += 2;
            if (tagName(html, at) == QLatin1String("head"))
                break;
        } else if (isAsciiLetter(next)) {
            // From here the position passes the name and then the attributes, so that a '<' or '>'
            // inside a quoted value is not taken for markup.
            ++at;
            const QString tag = tagName(html, at);
            if (tag == QLatin1String("body"))
                break;
            const QList<Attribute> attributes = readAttributes(html, at);
            // Set once the attributes are read, when the position is just past the tag's '>'. A
            // second head tag does not move it.
            if (tag == QLatin1String("head") && declaration.headContentStart < 0)
                declaration.headContentStart = at;
            if (tag == QLatin1String("meta")) {
                const Span label = declarationOfMeta(html, attributes);
                if (label.start >= 0) {
                    // For `<head><meta charset="utf-8">` the head's content starts at 6 and the
                    // label is [21, 26), without its quotes.
                    declaration.labelStart = label.start;
                    declaration.labelEnd = label.end;
                    break;
                }
            }
            // The position must already be past the start tag, so that the search for the end tag
            // begins in the element's text.
            if (holdsText(tag))
                at = afterEndTag(html, at, tag);
        } else {
            ++at;
        }
    }
    return declaration;
}

// The result is a view into `text`, not a copy, so the text has to outlive it. The match is
// case-sensitive and at the very start: white space before "<?xml" means no declaration.
QStringView xmlDeclarationLabel(QStringView text)
{
    if (!text.startsWith(QLatin1String("<?xml")))
        return {};
    const qsizetype end = text.indexOf(QLatin1String("?>"));
    // Cut at "?>" so that the word "encoding" further down the document is not taken for the
    // declaration's own.
    const QStringView declaration = text.left(end < 0 ? text.size() : end);
    const qsizetype name = declaration.indexOf(QLatin1String("encoding"));
    if (name < 0)
        return {};
    // Steps over the 8 letters of "encoding". In `<?xml version="1.0" encoding="UTF-8"?>` the word
    // is at 20, the '=' at 28 and the quote at 29, and the label is the five characters from 30,
    // their case kept.
    qsizetype at = name + 8;
    while (at < declaration.size() && isSpace(declaration.at(at)))
        ++at;
    if (at >= declaration.size() || declaration.at(at) != u'=')
        return {};
    ++at;
    while (at < declaration.size() && isSpace(declaration.at(at)))
        ++at;
    if (at >= declaration.size() || (declaration.at(at) != u'"' && declaration.at(at) != u'\''))
        return {};
    // The label ends at the same kind of quote that opened it; the other kind would be part of the
    // label.
    const qsizetype close = declaration.indexOf(declaration.at(at), at + 1);
    if (close < 0)
        return {};
    return declaration.mid(at + 1, close - at - 1);
}

} // namespace PageCharset
} // namespace zarvela
