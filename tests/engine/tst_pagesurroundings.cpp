#include "enginetest.h"
#include "testfiles.h"

#include <QRegularExpression>

using namespace zarvela;
using namespace zarvela::test;

namespace {

/// What a page's file holds before its `<html>` and after its `</html>`, line by line.
struct Surroundings
{
    QStringList before;
    QStringList after;
};

QStringList comments(const QString &part)
{
    QStringList found;
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"));
    for (auto it = comment.globalMatch(part); it.hasNext();)
        found << it.next().captured();
    return found;
}

/// `after` holds the comments after `</html>` in the file as it was read, and those after
/// the page's last text in a saved file: the engine's reader puts a comment that follows
/// `</html>` at the end of the body, and there it stays.
Surroundings surroundingsOf(const QString &page, const QString &lastText = {})
{
    const int start = page.indexOf(QLatin1String("<html"), 0, Qt::CaseInsensitive);
    const int end = lastText.isEmpty()
                        ? page.lastIndexOf(QLatin1String("</html>"), -1, Qt::CaseInsensitive)
                        : page.lastIndexOf(lastText);
    return {page.left(start).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            comments(page.mid(end))};
}

} // namespace

class TestPageSurroundings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptThroughEverySave_data();
    void keptThroughEverySave();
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
    QVERIFY(!expected.before.isEmpty() || !expected.after.isEmpty());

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
        QVERIFY2(saved.contains(QLatin1String("<p>cambiado</p>")), qPrintable(saved));
        const Surroundings written = surroundingsOf(saved, QStringLiteral("cambiado"));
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

ZARVELA_ENGINE_TEST_MAIN(TestPageSurroundings)
#include "tst_pagesurroundings.moc"
