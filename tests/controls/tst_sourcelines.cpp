#include "controls/sourcelines.h"

#include <QtTest>

using namespace zarvela;

namespace {

QString repeated(char32_t codePoint, qsizetype count)
{
    return QString::fromUcs4(&codePoint, 1).repeated(count);
}

// The ends of the pieces `line` is laid out in, as the editor cuts it.
QList<qsizetype> pieceEnds(QStringView line)
{
    QList<qsizetype> ends;
    for (qsizetype from = 0; from < line.size();) {
        from = SourceLines::pieceEnd(line, from);
        ends.append(from);
    }
    return ends;
}

bool isMarkAt(const QString &line, qsizetype at)
{
    const uint codePoint = QStringView(line).mid(at).toUcs4().value(0);
    return QChar::isMark(codePoint);
}

} // namespace

class TestSourceLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pieces_data();
    void pieces();
    void tagBeginsAPiece();
};

void TestSourceLines::pieces_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("markRun"); // a run of marks too long to keep with its letter
    const qsizetype length = SourceLines::PieceLength;
    QTest::newRow("letters") << QString(5 * length + 7, u'a') << false;
    QTest::newRow("surrogate pairs") << repeated(U'😀', 3 * length) << false;
    QTest::newRow("a letter and its mark over the limit")
        << QString(length - 1, u'x') + QStringLiteral("\u0301") + QString(length, u'y') << false;
    // The mark, outside the first plane, is two units; read one at a time it was no mark.
    QTest::newRow("a mark outside the first plane over the limit")
        << QString(length - 1, u'x') + repeated(U'\U0001D165', 1) + QString(length, u'y') << false;
    QTest::newRow("a letter with marks up to the limit")
        << QString(length / 2 + 10, u'x') + QString(length, QChar(0x0301)) << true;
    QTest::newRow("200 000 combining marks") << QString(200000, QChar(0x0301)) << true;
    QTest::newRow("100 000 marks outside the first plane")
        << repeated(U'\U0001D165', 100000) << true;
    QTest::newRow("letters with a mark each")
        << QStringLiteral("a\u0301").repeated(length * 3) << false;
}

// Every piece but the last is over half a piece long, so the pieces of a line are few and
// cutting them costs the length of the line: 200 000 marks once gave 197 953 one-mark pieces.
void TestSourceLines::pieces()
{
    QFETCH(QString, line);
    QFETCH(bool, markRun);
    const QList<qsizetype> ends = pieceEnds(line);
    QCOMPARE(ends.last(), line.size());
    qsizetype from = 0;
    for (qsizetype end : ends) {
        QVERIFY2(end - from <= SourceLines::PieceLength, qPrintable(QString::number(end)));
        if (end < line.size()) {
            QVERIFY2(end - from > SourceLines::PieceLength / 2, qPrintable(QString::number(end)));
            QVERIFY2(!line[end].isLowSurrogate(), qPrintable(QString::number(end)));
            if (!markRun)
                QVERIFY2(!isMarkAt(line, end), qPrintable(QString::number(end)));
        }
        from = end;
    }
    QVERIFY(ends.size() <= line.size() / (SourceLines::PieceLength / 2) + 1);
}

void TestSourceLines::tagBeginsAPiece()
{
    const qsizetype length = SourceLines::PieceLength;
    const QString early = QString(length / 4, u'a') + u'<' + QString(2 * length, u'b');
    QCOMPARE(SourceLines::pieceEnd(early, 0), length);
    const QString late = QString(length - 10, u'a') + QStringLiteral("<p>") +
                         QString(length - 10, u'b') + QStringLiteral("<i>") + QString(length, u'c');
    QCOMPARE(SourceLines::pieceEnd(late, 0), length - 10);
    QCOMPARE(SourceLines::pieceEnd(late, length - 10), 2 * length - 17);
}

QTEST_GUILESS_MAIN(TestSourceLines)
#include "tst_sourcelines.moc"
