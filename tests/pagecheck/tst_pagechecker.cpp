#include "pagecheck/findingtexts.h"
#include "pagecheck/pagechecker.h"

#include <QRegularExpression>
#include <QtTest>

#include <tidy/tidy.h>

using namespace zarvela;

namespace {

QString page(const char *body)
{
    return QStringLiteral(
               "<html lang=\"es\"><head><title>t</title></head><body>\n%1\n</body></html>")
        .arg(QString::fromUtf8(body));
}

// Keeps the order and the duplicates of the findings, so a test can count how often a key was
// reported as well as ask whether it was.
QStringList keysOf(const PageCheckResult &result)
{
    QStringList keys;
    for (const PageFinding &finding : result.findings)
        keys << QString::fromLatin1(finding.key);
    return keys;
}

// Gives the first finding with the key, or null when there is none. The pointer leads into the
// result's own list, so the result must outlive it and stay unchanged.
const PageFinding *findingOf(const PageCheckResult &result, const char *key)
{
    for (const PageFinding &finding : result.findings) {
        if (finding.key == key)
            return &finding;
    }
    return nullptr;
}

} // namespace

/// The check of a page's markup: which findings it lists, where, naming which element, in
/// Spanish.
class TestPageChecker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyMessageHasSpanishText();
    void spanishTextsTakeTheLibrarysArguments();
    void argumentsAreFilledInOnePass();

    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it made.
    void findingsOfAPage_data();
    void findingsOfAPage();
    void threeProblemsOfAPageWithTheirLines();
    void findingNamesItsElementAmongThoseOfItsName();
    void doctypeCountsAsNoLine();
    void levelAddsChecks();
    void countsByKind();
    void oddMarkupIsChecked_data();
    void oddMarkupIsChecked();
};

void TestPageChecker::everyMessageHasSpanishText()
{
    // The keys without a text are gathered before the comparison, so one failing run names them
    // all and not just the first.
    QByteArrayList lacking;
    const QByteArrayList keys = PageChecker::messageKeys();
    // An empty or badly cut list of keys would let the loop pass without checking anything; the
    // lower bound rules that out.
    QVERIFY(keys.size() > 200);
    for (const QByteArray &key : keys) {
        if (!FindingTexts::spanishFormat(key))
            lacking << key;
    }
    QCOMPARE(lacking, QByteArrayList());
}

void TestPageChecker::spanishTextsTakeTheLibrarysArguments()
{
    // Each of the library's conversions ("%s", "%u", "%04X") has its own %N in ours.
    const QRegularExpression conversion(QStringLiteral("%[-0-9.]*[sducxX]"));
    const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    QStringList mismatched;
    for (const QByteArray &key : PageChecker::messageKeys()) {
        const QString english =
            QString::fromUtf8(tidyDefaultString(tidyErrorCodeFromKey(key.constData())));
        // The iterator only counts here: each match is one argument the library passes, whatever
        // its type.
        int wanted = 0;
        for (auto it = conversion.globalMatch(english); it.hasNext(); it.next())
            ++wanted;
        // The Spanish text may reorder or repeat its placeholders, but must use exactly %1 to %N.
        // With two arguments, "%2 de %1" passes; "%1 y %3" fails because the highest is 3, and "%2
        // y %2" fails because only one number is used.
        int highest = 0;
        QSet<int> used;
        for (auto it = placeholder.globalMatch(*FindingTexts::spanishFormat(key)); it.hasNext();) {
            const int n = it.next().captured(1).toInt();
            used.insert(n);
            highest = qMax(highest, n);
        }
        if (highest != wanted || used.size() != wanted)
            mismatched << QString::fromLatin1(key);
    }
    QCOMPARE(mismatched, QStringList());
}

void TestPageChecker::argumentsAreFilledInOnePass()
{
    // An argument may itself hold something like "%2", since it quotes markup of the page. Filling
    // in one argument after another would replace the "%2" inside "<a %2>" with the second
    // argument; a single pass leaves it as it is.
    QCOMPARE(FindingTexts::fill(QStringLiteral("%1: «%2»"),
                                {QStringLiteral("<a %2>"), QStringLiteral("100%1")}),
             QStringLiteral("<a %2>: «100%1»"));
    // A placeholder with no argument for it stays in the text as written.
    QCOMPARE(FindingTexts::fill(QStringLiteral("%1 y %3"), {QStringLiteral("x")}),
             QStringLiteral("x y %3"));
    QCOMPARE(FindingTexts::inEnglish(QStringLiteral("text")), QStringLiteral("[en inglés] text"));
}

// Each row names one key and whether the check must report it. Rows expecting false matter as much
// as the others: they hold markup close to a faulty case that must not raise the finding.
void TestPageChecker::findingsOfAPage_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");

    const QString label = QStringLiteral("ASSOCIATE_LABELS_EXPLICITLY");
    QTest::newRow("control without label")
        << page("<input type=\"text\" name=\"n\">") << label << true;
    QTest::newRow("select without label") << page("<select><option>a</select>") << label << true;
    QTest::newRow("control inside its label")
        << page("<label>Nombre <input type=\"text\"></label>") << label << false;
    QTest::newRow("label for its id")
        << page("<label for=\"n\">Nombre</label><input id=\"n\" type=\"text\">") << label << false;
    // A label counts only if it points at this control: "m" is not the id "n", so the input is
    // still without one.
    QTest::newRow("label for another id")
        << page("<label for=\"m\">Nombre</label><input id=\"n\" type=\"text\">") << label << true;
    QTest::newRow("named by aria-label") << page("<input aria-label=\"Nombre\">") << label << false;
    // Submit buttons and hidden fields are inputs too, but must not be asked for a label.
    QTest::newRow("submit button")
        << page("<input type=\"submit\" value=\"Ir\">") << label << false;
    QTest::newRow("hidden field") << page("<input type=\"hidden\" name=\"h\">") << label << false;

    const QString paragraph = QStringLiteral("MISSING_ENDTAG_OPTIONAL");
    QTest::newRow("paragraph closed") << page("<p>uno</p><p>dos</p>") << paragraph << false;
    QTest::newRow("paragraph before paragraph") << page("<p>uno<p>dos</p>") << paragraph << true;
    QTest::newRow("paragraph to the end") << page("<div><p>uno</div>") << paragraph << true;
    // A "<p>" inside a comment or a script is text and opens no paragraph, so only the real,
    // closed paragraph counts and nothing is missing.
    QTest::newRow("paragraph in a comment") << page("<!-- <p> --><p>uno</p>") << paragraph << false;
    QTest::newRow("paragraph in script text")
        << page("<script>var s = '<p>';</script><p>uno</p>") << paragraph << false;

    QTest::newRow("picture without alt")
        << page("<img src=\"a.png\">") << QStringLiteral("IMG_MISSING_ALT") << true;
    QTest::newRow("picture with alt") << page("<img src=\"a.png\" alt=\"Un gato\">")
                                      << QStringLiteral("IMG_MISSING_ALT") << false;
    QTest::newRow("end tag out of place")
        << page("<b>uno</i></b>") << QStringLiteral("DISCARDING_UNEXPECTED") << true;
}

void TestPageChecker::findingsOfAPage()
{
    QFETCH(QString, markup);
    QFETCH(QString, key);
    QFETCH(bool, found);
    // Only the one key is looked up, because these pages raise other findings too, such as the
    // missing doctype.
    const PageCheckResult result = PageChecker::check(markup, 1);
    QVERIFY(result.failure.isEmpty());
    QCOMPARE(keysOf(result).contains(key), found);
}

void TestPageChecker::threeProblemsOfAPageWithTheirLines()
{
    const QString markup = QStringLiteral("<html lang=\"es\"><head><title>t</title></head><body>\n"
                                          "<p>Uno\n"
                                          "\t<img src=\"gato.png\">\n"
                                          "<input type=\"text\" name=\"nombre\">\n"
                                          "</body></html>");
    const PageCheckResult result = PageChecker::check(markup, 1);

    const PageFinding *paragraph = findingOf(result, "MISSING_ENDTAG_OPTIONAL");
    QVERIFY(paragraph);
    QCOMPARE(paragraph->kind, PageFinding::Kind::Warning);
    QCOMPARE(paragraph->line, 2);
    // Columns count from 1: the tag is the first thing on its line.
    QCOMPARE(paragraph->column, 1);
    QCOMPARE(paragraph->text, QStringLiteral("Falta la etiqueta de cierre </p> (opcional)"));
    QCOMPARE(paragraph->startTag, QStringLiteral("<p>"));

    const PageFinding *picture = findingOf(result, "IMG_MISSING_ALT");
    QVERIFY(picture);
    QCOMPARE(picture->kind, PageFinding::Kind::Accessibility);
    QCOMPARE(picture->line, 3);
    QCOMPARE(picture->text,
             QStringLiteral("[1.1.1.1] A la imagen <img> le falta el texto alternativo «alt»."));
    QCOMPARE(picture->startTag, QStringLiteral("<img src=\"gato.png\">"));
    QCOMPARE(picture->tagName, QStringLiteral("img"));
    // The index counts from 0 among the elements of the same tag name, so the only picture is
    // number 0.
    QCOMPARE(picture->tagIndex, 0);

    const PageFinding *control = findingOf(result, "ASSOCIATE_LABELS_EXPLICITLY");
    QVERIFY(control);
    QCOMPARE(control->kind, PageFinding::Kind::Accessibility);
    QCOMPARE(control->line, 4);
    QCOMPARE(control->column, 1);
    QCOMPARE(control->startTag, QStringLiteral("<input type=\"text\" name=\"nombre\">"));
    QCOMPARE(control->kindText(), QStringLiteral("Accesibilidad"));

    // Shown in the order of the page.
    for (int i = 1; i < result.findings.size(); ++i)
        QVERIFY(result.findings[i - 1].line <= result.findings[i].line);
}

void TestPageChecker::findingNamesItsElementAmongThoseOfItsName()
{
    const QString markup = page("<img src=\"a.png\" alt=\"a\"><p>x</p>\n"
                                "<!-- <img src=\"no.png\"> -->\n"
                                "<IMG SRC=\"b.png\"><img src=\"c.png\" alt=\"c\">");
    const PageCheckResult result = PageChecker::check(markup, 1);
    const PageFinding *picture = findingOf(result, "IMG_MISSING_ALT");
    QVERIFY(picture);
    QCOMPARE(picture->line, 4);
    // The tag name comes in lower case even though the page writes IMG, while the start tag below
    // keeps the page's own spelling.
    QCOMPARE(picture->tagName, QStringLiteral("img"));
    QCOMPARE(picture->tagIndex, 1);
    QCOMPARE(picture->startTag, QStringLiteral("<IMG SRC=\"b.png\">"));
}

void TestPageChecker::doctypeCountsAsNoLine()
{
    const QString markup = page("<img src=\"a.png\">");
    const PageCheckResult without = PageChecker::check(markup, 1);
    QVERIFY(keysOf(without).contains(QStringLiteral("MISSING_DOCTYPE")));
    const PageCheckResult with = PageChecker::check(markup, 1, QStringLiteral("<!DOCTYPE html>"));
    QVERIFY(!keysOf(with).contains(QStringLiteral("MISSING_DOCTYPE")));
    QCOMPARE(findingOf(with, "IMG_MISSING_ALT")->line, findingOf(without, "IMG_MISSING_ALT")->line);
    QCOMPARE(findingOf(with, "IMG_MISSING_ALT")->line, 2);
}

void TestPageChecker::levelAddsChecks()
{
    // The label neither encloses the input nor names its id, so the control has no label. Level 1
    // must not give the _FOR finding; level 2 must.
    const QString markup = page("<form><label>L</label><input id=\"y\" type=\"text\"></form>");
    QVERIFY(!keysOf(PageChecker::check(markup, 1))
                 .contains(QStringLiteral("ASSOCIATE_LABELS_EXPLICITLY_FOR")));
    const PageCheckResult second = PageChecker::check(markup, 2);
    QVERIFY(keysOf(second).contains(QStringLiteral("ASSOCIATE_LABELS_EXPLICITLY_FOR")));
    // The library's own finding on that control is not doubled by ours.
    QCOMPARE(keysOf(second).count(QStringLiteral("ASSOCIATE_LABELS_EXPLICITLY")), 0);
}

void TestPageChecker::countsByKind()
{
    // The result is filled by hand, so the wording is tested apart from any check. Errors and
    // warnings change between singular and plural, as in "0 errores" and "1 error"; the
    // accessibility part reads the same for any number.
    PageCheckResult result;
    QCOMPARE(result.countsText(), QStringLiteral("0 errores, 0 advertencias, 0 de accesibilidad"));
    for (const PageFinding::Kind kind :
         {PageFinding::Kind::Error, PageFinding::Kind::Warning, PageFinding::Kind::Accessibility,
          PageFinding::Kind::Accessibility}) {
        PageFinding finding;
        finding.kind = kind;
        result.findings.append(finding);
    }
    QCOMPARE(result.countsText(), QStringLiteral("1 error, 1 advertencia, 2 de accesibilidad"));
}

void TestPageChecker::oddMarkupIsChecked_data()
{
    QTest::addColumn<QString>("markup");
    QTest::newRow("empty") << QString();
    QTest::newRow("not markup") << QStringLiteral("solo texto");
    QTest::newRow("control characters")
        << QStringLiteral("<p title=\"a\x01\x1b\">b\x07</p>") + QChar(0) + QStringLiteral("<img>");
    // 0xD800 is the first half of a surrogate pair with no second half after it, so it is no valid
    // character and has no proper UTF-8 form.
    QTest::newRow("lone surrogate")
        << QStringLiteral("<p>") + QChar(0xD800) + QStringLiteral("<img>");
    QTest::newRow("unfinished tag") << QStringLiteral("<html><body><img src=\"a");
    // None of the 20000 elements is closed, so each one nests inside the one before.
    QTest::newRow("deep nesting") << QStringLiteral("<div>").repeated(20000);
    QTest::newRow("long attribute")
        << QStringLiteral("<img alt=\"%1\">").arg(QString(300000, QLatin1Char('x')));
}

void TestPageChecker::oddMarkupIsChecked()
{
    QFETCH(QString, markup);
    // No particular finding is expected, and a result without findings passes: the check has to
    // come back, and what it lists must fit to be shown.
    const PageCheckResult result = PageChecker::check(markup, 3);
    for (const PageFinding &finding : result.findings) {
        QVERIFY(!finding.text.isEmpty());
        // The start tag must be cut for display; the row with 300000 characters in one attribute
        // is far over this limit.
        QVERIFY(finding.startTag.size() <= 200);
        // Line breaks and tabs are control characters as well, so a finding's text and start tag
        // must stay on one line.
        for (const QChar c : finding.text + finding.startTag)
            QVERIFY(c.category() != QChar::Other_Control);
    }
}

// Runs with a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestPageChecker)
#include "tst_pagechecker.moc"
