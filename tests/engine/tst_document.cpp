#include "enginetest.h"

#include "engine/editplan.h"

using namespace zarvela;
using namespace zarvela::test;

class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void smoke();
};

void TestDocument::smoke()
{
    PageFixture page;
    QCOMPARE(page.doc()->designMode(), QStringLiteral("On"));
    const Result<Element> body = page.doc()->body();
    QVERIFY2(body, qPrintable(body.error()));
    QCOMPARE(page.bodyHtml(), QStringLiteral("<p>Hola</p>"));
    const Result<Element> button = page.doc()->execCommand(QStringLiteral("InsertButton"));
    QVERIFY2(button, qPrintable(button.error()));
    QCOMPARE(page.doc()->memberText(*button, QStringLiteral("tagName")).value(), QStringLiteral("BUTTON"));
    qDebug() << page.bodyHtml();
    QVERIFY(page.doc()->execCommand(QStringLiteral("Undo")));
    qDebug() << page.bodyHtml();
    QVERIFY(page.doc()->execCommand(QStringLiteral("Redo")));
    qDebug() << page.bodyHtml();
    EditPlan plan(QStringLiteral("InsertMarquee"));
    plan.setMember(QStringLiteral("innerText"), QStringLiteral("Hola mundo"));
    plan.setMember(QStringLiteral("loop"), -1);
    plan.setMember(QStringLiteral("Style.BorderColor"), QStringLiteral("red"));
    QVERIFY(page.doc()->apply(plan));
    qDebug() << page.bodyHtml();
    QVERIFY(page.doc()->execCommand(QStringLiteral("Undo")));
    qDebug() << page.bodyHtml();
}

ZARVELA_ENGINE_TEST_MAIN(TestDocument)
#include "tst_document.moc"
