/*
 * Checks that lookupCommand turns a command identifier, typed in any case, into a CommandKind and
 * the exact spelling used for scripting. lookup_data supplies the rows and lookup runs once for
 * each of them, comparing both fields of the returned CommandInfo. No page or window is involved,
 * so a guiless main is enough.
 */
#include "engine/commandtable.h"

#include <QtTest>

using namespace zarvela;

class TestCommandTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookup_data();
    void lookup();
};

// The kind travels as an int, since a plain int column needs no metatype registered for the enum.
void TestCommandTable::lookup_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("scriptName");
    QTest::newRow("native, any case")
        << QStringLiteral("BOLD") << int(CommandKind::Native) << QStringLiteral("bold");
    QTest::newRow("engine spelling") << QStringLiteral("Strikethrough") << int(CommandKind::Native)
                                     << QStringLiteral("strikeThrough");
    QTest::newRow("colour") << QStringLiteral("ForeColor") << int(CommandKind::Color)
                            << QStringLiteral("foreColor");
    QTest::newRow("clipboard") << QStringLiteral("Paste") << int(CommandKind::Clipboard)
                               << QStringLiteral("paste");
    QTest::newRow("our insert") << QStringLiteral("InsertInputFileUpload")
                                << int(CommandKind::Insert)
                                << QStringLiteral("insertInputFileUpload");
    QTest::newRow("bookmark") << QStringLiteral("createbookmark")
                              << int(CommandKind::CreateBookmark)
                              << QStringLiteral("createBookmark");
    // An identifier that is not in the table is no error: it gives Unknown with an empty script
    // name, and so does an empty identifier.
    QTest::newRow("unknown") << QStringLiteral("FormatBlockX") << int(CommandKind::Unknown)
                             << QString();
    QTest::newRow("empty") << QString() << int(CommandKind::Unknown) << QString();
}

void TestCommandTable::lookup()
{
    QFETCH(QString, identifier);
    QFETCH(int, kind);
    QFETCH(QString, scriptName);
    const CommandInfo info = lookupCommand(identifier);
    QCOMPARE(int(info.kind), kind);
    QCOMPARE(info.scriptName, scriptName);
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
