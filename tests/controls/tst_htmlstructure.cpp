/*
 * Checks the reader that finds the tags in HTML text and pairs each start tag with its end tag.
 * HtmlStructure::read() gives the tags in the order of the text, with partners as indexes into
 * that same list, and tagAt() turns a text position into such an index or -1. The tests name tags
 * by their text and compare offsets, so a row need not know how many tags come before its own.
 * Most rows are markup where plain text search would find the wrong partner: comments, quoted
 * values, script text and unclosed elements.
 */
#include "controls/htmlstructure.h"

#include <QtTest>

using namespace zarvela;

// In the rows, `tag` and `partner` name a tag by its text and which of its copies it is:
// "</div>#1" is the second "</div>" of the markup. An empty partner: none.
namespace {

// The number counts from 0, and a name without one means the first copy. In
// "<div><div>x</div></div>" the search for "</div>#1" finds 11 first and then 17. Too few copies
// give -1.
qsizetype find(const QString &markup, const QString &named)
{
    const qsizetype hash = named.lastIndexOf(u'#');
    const QString text = hash < 0 ? named : named.left(hash);
    const int copy = hash < 0 ? 0 : named.mid(hash + 1).toInt();
    qsizetype at = markup.indexOf(text);
    for (int i = 0; i < copy && at >= 0; ++i)
        at = markup.indexOf(text, at + 1);
    return at;
}

} // namespace

class TestHtmlStructure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partners_data();
    void partners();
    void notTags_data();
    void notTags();
    void tagUnderAPosition();
    void linesAndEnds();
};

void TestHtmlStructure::partners_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("partner");

    const QString nested = QStringLiteral("<div><div>x</div></div>");
    QTest::newRow("outer start of nested") << nested << "<div>"
                                           << "</div>#1";
    QTest::newRow("inner start of nested") << nested << "<div>#1"
                                           << "</div>";
    QTest::newRow("inner end of nested") << nested << "</div>"
                                         << "<div>#1";
    QTest::newRow("outer end of nested") << nested << "</div>#1"
                                         << "<div>";
    // The end of the list closes over both open "<li>" tags, which must not be taken for its
    // partner.
    QTest::newRow("other names between") << QStringLiteral("<ul><li>a<li>b</ul>") << "<ul>"
                                         << "</ul>";
    QTest::newRow("case ignored") << QStringLiteral("<DIV>a</div>") << "<DIV>"
                                  << "</div>";
    // The tag is named "<a" because its text goes on with attributes. Copy 0 of "</a>" lies inside
    // the quoted href, so the real end tag is copy 1.
    QTest::newRow("attributes, quoted >")
        << QStringLiteral("<a title=\"x>y\" href='</a>'>k</a>") << "<a"
        << "</a>#1";
    QTest::newRow("end tag with space") << QStringLiteral("<b>x</b >") << "</b >"
                                        << "<b>";
    QTest::newRow("unclosed start") << QStringLiteral("<div><p>a</div>") << "<p>"
                                    << "";
    QTest::newRow("unclosed start leaves its parent")
        << QStringLiteral("<div><p>a</div>") << "<div>"
        << "</div>";
    // An end tag looks only backwards, so the "<p>" behind it is no partner.
    QTest::newRow("stray end") << QStringLiteral("a</p><p>b") << "</p>"
                               << "";
    QTest::newRow("void element") << QStringLiteral("<div><br><img src=x></div>") << "<br>"
                                  << "";
    QTest::newRow("void skipped by parent")
        << QStringLiteral("<div><br><img src=x></div>") << "<div>"
        << "</div>";
    // A void element never waits for an end tag, so this one has nothing to pair with.
    QTest::newRow("end of a void") << QStringLiteral("<br></br>") << "</br>"
                                   << "";
    QTest::newRow("self-closed") << QStringLiteral("<svg><g/></svg>") << "<g/>"
                                 << "";
    QTest::newRow("self-closed skipped") << QStringLiteral("<g><g/></g>") << "<g>"
                                         << "</g>";
    QTest::newRow("comment skipped") << QStringLiteral("<div><!-- </div> --></div>") << "<div>"
                                     << "</div>#1";
    // "<!-->" is a complete comment; a reader that went on looking for "-->" would swallow the end
    // tag.
    QTest::newRow("short comment") << QStringLiteral("<i><!--></i>") << "<i>"
                                   << "</i>";
    QTest::newRow("declaration skipped")
        << QStringLiteral("<!DOCTYPE html><html><?x </html>?></html>") << "<html>"
        << "</html>#1";
    QTest::newRow("script text skipped")
        << QStringLiteral("<div><script>if (a<b) s=\"</div>\";</script></div>") << "<div>"
        << "</div>#1";
    // Inside a script only its own end tag counts, in either case; the quoted "<script>" opens
    // nothing.
    QTest::newRow("script to its end")
        << QStringLiteral("<script>x=\"<script>\"</SCRIPT>") << "<script>"
        << "</SCRIPT>";
    QTest::newRow("textarea text skipped")
        << QStringLiteral("<p><textarea><p></p></textarea></p>") << "<p>"
        << "</p>#1";
}

void TestHtmlStructure::partners()
{
    QFETCH(QString, markup);
    QFETCH(QString, tag);
    QFETCH(QString, partner);
    const QList<HtmlStructure::Tag> tags = HtmlStructure::read(markup);
    const qsizetype at = find(markup, tag);
    QVERIFY(at >= 0);
    // One past the '<' lies strictly inside the tag, so the result does not depend on how a
    // position between two tags is settled.
    const int index = HtmlStructure::tagAt(tags, at + 1);
    QVERIFY(index >= 0);
    QCOMPARE(tags[index].begin, at);
    const int other = tags[index].partner;
    // Indexes are turned into offsets on both sides, with -1 standing for no partner, so that one
    // comparison covers paired and unpaired tags.
    QCOMPARE(other < 0 ? qsizetype(-1) : tags[other].begin,
             partner.isEmpty() ? qsizetype(-1) : find(markup, partner));
    // Pairing must hold in both directions, or going to the partner and back would end on another
    // tag.
    if (other >= 0)
        QCOMPARE(tags[other].partner, index);
}

// What only looks like a tag is none, and a position on it finds nothing.
void TestHtmlStructure::notTags_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("lookalike");

    QTest::newRow("in a comment") << QStringLiteral("<!-- <p> --><p></p>") << "<p>";
    // A comment that is never closed runs to the end of the text and hides every tag in it.
    QTest::newRow("in an unclosed comment") << QStringLiteral("<!-- <p></p>") << "<p>";
    QTest::newRow("in script text") << QStringLiteral("<script>a='<b>'</script>") << "<b>";
    QTest::newRow("in a declaration") << QStringLiteral("<!x <b> >") << "<b>";
    // A '<' followed by a space or a digit begins no tag.
    QTest::newRow("less-than sign") << QStringLiteral("a < b and 1<2") << "< b";
    // The quote is never closed, so the '>' belongs to the value and the tag has no end.
    QTest::newRow("unfinished at the end") << QStringLiteral("<p>a</p><a href=\"x>") << "<a";
}

void TestHtmlStructure::notTags()
{
    QFETCH(QString, markup);
    QFETCH(QString, lookalike);
    const QList<HtmlStructure::Tag> tags = HtmlStructure::read(markup);
    const qsizetype at = markup.indexOf(lookalike);
    QCOMPARE(HtmlStructure::tagAt(tags, at + 1), -1);
}

void TestHtmlStructure::tagUnderAPosition()
{
    const QString markup = QStringLiteral("a <b>c</b><i>d</i> e");
    const QList<HtmlStructure::Tag> tags = HtmlStructure::read(markup);
    QCOMPARE(tags.size(), 4);
    // Gives the offset where the found tag begins, which is easier to check against the markup
    // than an index.
    const auto beginAt = [&](qsizetype position) {
        const int index = HtmlStructure::tagAt(tags, position);
        return index < 0 ? qsizetype(-1) : tags[index].begin;
    };
    QCOMPARE(beginAt(0), -1);
    QCOMPARE(beginAt(2), 2);   // before the '<'
    QCOMPARE(beginAt(5), 2);   // just after the '>'
    QCOMPARE(beginAt(6), 6);   // before "</b>"
    QCOMPARE(beginAt(10), 10); // where "</b>" and "<i>" meet: the one beginning there
    QCOMPARE(beginAt(markup.size()), -1);
    QCOMPARE(tags[0].nameEnd, 4);
    // The end is the offset just past the '>', here 5, and the name ends at 4, on the '>' itself.
    QCOMPARE(tags[0].end, 5);
    QVERIFY(tags[1].closing);
}

void TestHtmlStructure::linesAndEnds()
{
    // Lines break at U+2029, as a text document holds them, and at "\n".
    const QString markup = QStringLiteral("<ul>\u2029<li\nclass=a>x</li>\u2029</ul>");
    const QList<HtmlStructure::Tag> tags = HtmlStructure::read(markup);
    QCOMPARE(tags.size(), 4);
    QCOMPARE(tags[0].line, 0);
    QCOMPARE(tags[1].line, 1);
    QCOMPARE(tags[2].line, 2);
    QCOMPARE(tags[3].line, 3);
    QCOMPARE(tags[0].partner, 3);
    // A line break ends the tag's name just as a space would.
    QCOMPARE(tags[1].nameEnd, markup.indexOf(u'\n'));
}

QTEST_MAIN(TestHtmlStructure)
#include "tst_htmlstructure.moc"
