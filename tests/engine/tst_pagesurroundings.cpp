#include "enginetest.h"
#include "testfiles.h"

#include "engine/pageending.h"

using namespace zarvela;
using namespace zarvela::test;

namespace {

/// What a page's file holds before its `<html>` and after its `</html>`.
struct Surroundings
{
    QStringList before;
    QString after;
};

Surroundings surroundingsOf(const QString &page)
{
    const int start = page.indexOf(QLatin1String("<html"), 0, Qt::CaseInsensitive);
    const int end = page.lastIndexOf(QLatin1String("</html>"), -1, Qt::CaseInsensitive);
    return {page.left(start).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            end < 0 ? QString() : page.mid(end + 7)};
}

// The body and the ending of a saved page: a comment there may name "</html>" itself.
constexpr QLatin1String PageEnd("</body></html>");

QString bodyOf(const QString &saved)
{
    const int start = saved.indexOf(QLatin1String("<body>"));
    const int end = saved.indexOf(PageEnd);
    return start < 0 || end < start ? QString() : saved.mid(start + 6, end - start - 6);
}

QString endingOf(const QString &saved)
{
    const int end = saved.indexOf(PageEnd);
    return end < 0 ? QStringLiteral("(sin </html>)") : saved.mid(end + PageEnd.size());
}

} // namespace

class TestPageSurroundings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptThroughEverySave_data();
    void keptThroughEverySave();
    void endingWrittenAfterHtml_data();
    void endingWrittenAfterHtml();
    void endingStaysWithItsPage();
    void endingOfOddFiles_data();
    void endingOfOddFiles();
};

// A comment or an XML declaration before <html>, and comments after </html>, were lost on
// every save.
void TestPageSurroundings::keptThroughEverySave_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("comment before the doctype") << text("comment-before-doctype.html");
    QTest::newRow("comment after the doctype") << text("comment-after-doctype.html");
    QTest::newRow("XML declaration") << text("xml-declaration.html");
    QTest::newRow("comments after </html>") << text("comment-after-html.html");
}

void TestPageSurroundings::keptThroughEverySave()
{
    QFETCH(QString, fixture);
    const QString source = QFINDTESTDATA(QStringLiteral("../data/surroundings/") + fixture);
    QVERIFY(!source.isEmpty());
    const QString original = QString::fromUtf8(readAll(source));
    const Surroundings expected = surroundingsOf(original);
    QVERIFY(!expected.before.isEmpty() || !expected.after.trimmed().isEmpty());

    PageFixture page;
    const QString opened = page.path(fixture);
    QVERIFY(QFile::copy(source, opened));
    page.navigate(opened);
    const QList<Element> paragraphs = page.doc()->tags(QStringLiteral("p")).value();
    QCOMPARE(paragraphs.size(), 1);
    QVERIFY(page.doc()->setMember(paragraphs.first(), QStringLiteral("innerHTML"),
                                  QStringLiteral("cambiado")));
    QByteArray first;
    for (int save = 0; save < 2; ++save) {
        QCOMPARE(page.view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
        const QString saved = QString::fromUtf8(readAll(opened));
        QCOMPARE(bodyOf(saved), QStringLiteral("<p>cambiado</p>"));
        const Surroundings written = surroundingsOf(saved);
        QCOMPARE(written.before, expected.before);
        QCOMPARE(written.after, expected.after);
        // Opened again, the saved page saves to the same bytes.
        if (save == 0) {
            first = saved.toUtf8();
            page.navigate(opened);
        } else {
            QCOMPARE(saved.toUtf8(), first);
        }
    }
}

// Comments after </html> came back at the end of the body: the reader keeps them on the
// document only up to the first white space there and puts the rest into the body, and the
// writer put a line break of its own before each. Only comments and white space move; what
// the body itself ends with stays in it.
void TestPageSurroundings::endingWrittenAfterHtml_data()
{
    QTest::addColumn<QString>("file");   // what follows <body> in the file
    QTest::addColumn<QString>("body");   // the saved body, its paragraph changed
    QTest::addColumn<QString>("ending"); // what the saved file holds after </html>
    const QString changed = QStringLiteral("<p>cambiado</p>");
    QTest::newRow("one comment") << text("<p>texto</p></body></html><!-- fin -->") << changed
                                 << text("<!-- fin -->");
    QTest::newRow("two comments on lines of their own")
        << text("<p>texto</p></body></html>\n<!-- fin -->\n<!-- otra -->\n") << changed
        << text("\n<!-- fin -->\n<!-- otra -->\n");
    QTest::newRow("comment followed by white space")
        << text("<p>texto</p></body></html><!-- fin -->\r\n \t\n\n") << changed
        << text("<!-- fin -->\n \t\n\n");
    QTest::newRow("only a line break")
        << text("<p>texto</p></body></html>\n") << changed << text("\n");
    QTest::newRow("comment naming </html>")
        << text("<p>texto</p></body></html>\n<!-- antes </html> -->\n") << changed
        << text("\n<!-- antes </html> -->\n");
    QTest::newRow("comment at the end of the body stays in it")
        << text("<p>texto</p><!-- del cuerpo --></body></html>\n<!-- fin -->")
        << text("<p>cambiado</p><!-- del cuerpo -->") << text("\n<!-- fin -->");
    QTest::newRow("body ending in text")
        << text("<p>texto</p>y más</body></html>\n<!-- fin -->\n") << text("<p>cambiado</p>y más")
        << text("\n<!-- fin -->\n");
    QTest::newRow("body ending inside an open element")
        << text("<p>texto</p><b>negrita</body></html>\n<!-- fin -->")
        << text("<p>cambiado</p><b>negrita</b>") << text("\n<!-- fin -->");
    QTest::newRow("page without </html>") << text("<p>texto</p></body>\n<!-- fin -->\n")
                                          << text("<p>cambiado</p>\n<!-- fin -->\n") << QString();
    QTest::newRow("text after </html> stays where the reader puts it")
        << text("<p>texto</p></body></html>\n<!-- a -->suelto<!-- b -->")
        << text("<p>cambiado</p>\n<!-- a -->suelto<!-- b -->") << QString();
}

void TestPageSurroundings::endingWrittenAfterHtml()
{
    QFETCH(QString, file);
    QFETCH(QString, body);
    QFETCH(QString, ending);

    PageFixture page(QStringLiteral("<html><head><title>Fin</title></head><body>") + file);
    const QString opened = page.path(QStringLiteral("page1.html"));
    const QList<Element> paragraphs = page.doc()->tags(QStringLiteral("p")).value();
    QCOMPARE(paragraphs.size(), 1);
    QVERIFY(page.doc()->setMember(paragraphs.first(), QStringLiteral("innerHTML"),
                                  QStringLiteral("cambiado")));
    QCOMPARE(page.bodyHtml(), body);
    QByteArray first;
    for (int save = 0; save < 2; ++save) {
        QCOMPARE(page.view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
        const QString saved = QString::fromUtf8(readAll(opened));
        QCOMPARE(bodyOf(saved), body);
        QCOMPARE(endingOf(saved), ending);
        if (save == 0) {
            first = saved.toUtf8();
            page.navigate(opened);
            QCOMPARE(page.bodyHtml(), body);
        } else {
            QCOMPARE(saved.toUtf8(), first);
        }
    }
}

// The ending of one page is not written into the next one opened in the same view.
void TestPageSurroundings::endingStaysWithItsPage()
{
    PageFixture page(text("<html><body><p>uno</p></body></html>\n<!-- de la primera -->"));
    page.load(text("<html><body><p>dos</p></body></html>"));
    QCOMPARE(page.view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
    const QString saved = QString::fromUtf8(readAll(page.path(QStringLiteral("page2.html"))));
    QVERIFY2(saved.endsWith(QLatin1String("<p>dos</p></body></html>")), qPrintable(saved));
}

// Where the reader would see something other than comments and white space after </html>,
// nothing is taken for the file's ending.
void TestPageSurroundings::endingOfOddFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVariantList>("parts");
    const QVariant comment;
    const QVariant lineBreak = QStringLiteral("\n");
    QTest::newRow("no </html>") << QByteArray("<html><body><!-- a -->\n") << QVariantList();
    QTest::newRow("nothing after </html>") << QByteArray("<html></html>") << QVariantList();
    QTest::newRow("tag in capitals with a space") << QByteArray("<HTML></HTML >\r\n<!-- a -->\r")
                                                  << QVariantList{lineBreak, comment, lineBreak};
    QTest::newRow("another tag named like it")
        << QByteArray("<html></html><htmlx></htmlx>\n") << QVariantList();
    QTest::newRow("text after a comment")
        << QByteArray("<html></html><!-- a -->x") << QVariantList();
    QTest::newRow("comment without its end")
        << QByteArray("<html></html>\n<!-- a") << QVariantList();
    QTest::newRow("comment the reader ends at once")
        << QByteArray("<html></html><!--> a -->") << QVariantList();
    QTest::newRow("comment the reader ends at --!>")
        << QByteArray("<html></html><!-- a --!> b -->") << QVariantList();
}

void TestPageSurroundings::endingOfOddFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QVariantList, parts);
    QCOMPARE(PageEnding::partsAfterHtml(file), parts);
}

ZARVELA_ENGINE_TEST_MAIN(TestPageSurroundings)
#include "tst_pagesurroundings.moc"
