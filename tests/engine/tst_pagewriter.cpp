/*
 * Checks how a serialized page becomes text, then bytes, then a file on disk, using SerializedPage
 * values built by hand, so no view or engine has to run. The first tests compare the markup
 * pageText returns, above all where it puts or corrects the encoding declaration. The next compare
 * the bytes of encode and the encoding it reports, then what write leaves on disk when it succeeds
 * and when it fails. The last ones call save and read the file back, where declaration and bytes
 * have to agree. Tests that touch the disk each make their own temporary folder, so they share no
 * state and need no order.
 */
#include "engine/pagewriter.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zarvela;
using namespace zarvela::test;

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot of the same name without it. Renaming one of a pair without the other leaves the test
// without its rows.
class TestPageWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageText_data();
    void pageText();
    void pageTextKeepsWhatSurroundsThePage();
    void pageTextOfCutMarkup();
    void encode_data();
    void encode();
    void writeReplacesFile();
    void impossibleWrite_data();
    void impossibleWrite();
    void interruptedWriteKeepsOldFile_data();
    void interruptedWriteKeepsOldFile();
    void saveDeclaresTheEncodingUsed_data();
    void saveDeclaresTheEncodingUsed();
    void saveKeepsThePagesOwnName_data();
    void saveKeepsThePagesOwnName();
};

// Each row gives the markup, the encoding to declare and the exact text expected, so any change
// outside the declaration also fails. Most rows about false declarations let the false one name
// the wanted encoding: a writer fooled by it would find nothing to correct and leave the real
// windows-1252 in place.
void TestPageWriter::pageText_data()
{
    QTest::addColumn<QString>("doctype");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("expected");

    // The declaration goes before the title, directly behind the opening tag, so that a reader
    // meets it before any text that depends on the encoding.
    QTest::newRow("declaration right after head")
        << QString() << text("<html><head><title>t</title></head><body></body></html>")
        << text("UTF-8")
        << text("<html><head><meta charset=\"UTF-8\"><title>t</title></head><body></body></html>");
    // The insertion point is the end of the whole tag, not a fixed distance after its name: the
    // lang attribute has to stay inside the tag.
    QTest::newRow("head with attributes")
        << QString() << text("<html><head lang=\"es\"></head><body></body></html>")
        << text("windows-1252")
        << text("<html><head lang=\"es\"><meta "
                "charset=\"windows-1252\"></head><body></body></html>");
    // Tag names match in either case, and the page's own capitals are left as they are; only the
    // inserted tag is in lower case.
    QTest::newRow("upper-case head")
        << QString() << text("<HTML><HEAD></HEAD><BODY></BODY></HTML>") << text("UTF-8")
        << text("<HTML><HEAD><meta charset=\"UTF-8\"></HEAD><BODY></BODY></HTML>");
    // The name has to match whole, as header also begins with head. With no head to be found, the
    // declaration goes to the very front, even before the html tag.
    QTest::newRow("a header is not the head")
        << QString() << text("<html><body><header>x</header></body></html>") << text("UTF-8")
        << text("<meta charset=\"UTF-8\"><html><body><header>x</header></body></html>");
    QTest::newRow("the word charset in the text declares nothing")
        << QString() << text("<html><head></head><body>charset=latin1</body></html>")
        << text("UTF-8")
        << text("<html><head><meta charset=\"UTF-8\"></head><body>charset=latin1</body></html>");
    // Labels are compared without regard to case, so utf-8 already says UTF-8 and its spelling is
    // not normalised.
    QTest::newRow("own declaration of the same encoding kept")
        << QString() << text("<html><head><meta charset=\"utf-8\"></head></html>") << text("UTF-8")
        << text("<html><head><meta charset=\"utf-8\"></head></html>");
    // The engine reads both as windows-1252 and says so; the page keeps its own words.
    QTest::newRow("ISO-8859-1 read as windows-1252 kept")
        << QString() << text("<html><head><meta charset=\"ISO-8859-1\"></head></html>")
        << text("windows-1252") << text("<html><head><meta charset=\"ISO-8859-1\"></head></html>");
    QTest::newRow("us-ascii read as windows-1252 kept")
        << QString()
        << text("<html><head><meta http-equiv=\"Content-Type\" "
                "content=\"text/html; charset=us-ascii\"></head></html>")
        << text("windows-1252")
        << text("<html><head><meta http-equiv=\"Content-Type\" "
                "content=\"text/html; charset=us-ascii\"></head></html>");
    // The counterpart of the ISO-8859-1 row above: the same label is now kept no longer, because
    // UTF-8 is not what a reader would take it for.
    QTest::newRow("a declaration of another encoding is put right")
        << QString() << text("<html><head><meta charset=\"iso-8859-1\"></head></html>")
        << text("UTF-8") << text("<html><head><meta charset=\"UTF-8\"></head></html>");
    // Only the label is exchanged. The capitals, the spaces around the equals sign and the single
    // quotes all survive, which a rewrite of the whole tag would lose.
    QTest::newRow("upper-case declaration put right in place")
        << QString() << text("<html><head><META CHARSET = 'utf-8'></head></html>")
        << text("windows-1252")
        << text("<html><head><META CHARSET = 'windows-1252'></head></html>");
    // An old-style declaration is corrected inside its content value; no second meta in the short
    // form is added beside it.
    QTest::newRow("http-equiv declaration put right")
        << QString()
        << text("<html><head><meta http-equiv=\"Content-Type\" "
                "content=\"text/html; charset=windows-1252\"></head></html>")
        << text("UTF-8")
        << text("<html><head><meta http-equiv=\"Content-Type\" "
                "content=\"text/html; charset=UTF-8\"></head></html>");
    // Only a meta's own charset, or an http-equiv content type's, declares the encoding.
    QTest::newRow("a description mentioning a charset declares nothing")
        << QString()
        << text("<html><head><meta name=\"description\" content=\"Guía: charset=utf-8\">"
                "<meta charset=\"windows-1252\"></head></html>")
        << text("UTF-8")
        << text("<html><head><meta name=\"description\" content=\"Guía: charset=utf-8\">"
                "<meta charset=\"UTF-8\"></head></html>");
    QTest::newRow("a content type without http-equiv declares nothing")
        << QString()
        << text("<html><head><meta name=\"x\" content=\"text/html; charset=utf-8\">"
                "<meta charset=\"windows-1252\"></head></html>")
        << text("UTF-8")
        << text("<html><head><meta name=\"x\" content=\"text/html; charset=utf-8\">"
                "<meta charset=\"UTF-8\"></head></html>");
    // Attribute names have to match whole too: searching the tag for charset= would also hit the
    // end of data-charset.
    QTest::newRow("a data-charset declares nothing")
        << QString()
        << text("<html><head><meta charset=\"windows-1252\" data-charset=\"utf-8\"></head></html>")
        << text("UTF-8")
        << text("<html><head><meta charset=\"UTF-8\" data-charset=\"utf-8\"></head></html>");
    // The commented tag comes first, so a plain search for the first meta would stop there and
    // leave the real one after it wrong.
    QTest::newRow("a declaration in a comment declares nothing")
        << QString()
        << text("<html><head><!-- <meta charset=\"utf-8\"> --><meta charset=\"windows-1252\">"
                "</head></html>")
        << text("UTF-8")
        << text("<html><head><!-- <meta charset=\"utf-8\"> --><meta charset=\"UTF-8\">"
                "</head></html>");
    // Script content is raw text up to its closing tag, so the quoted tag is part of a string.
    // Changing it would alter what the page's script does.
    QTest::newRow("a declaration in a script declares nothing")
        << QString()
        << text("<html><head><script>var m = '<meta charset=\"utf-8\">';</script>"
                "<meta charset=\"windows-1252\"></head></html>")
        << text("UTF-8")
        << text("<html><head><script>var m = '<meta charset=\"utf-8\">';</script>"
                "<meta charset=\"UTF-8\"></head></html>");
    QTest::newRow("a declaration in a style declares nothing")
        << QString()
        << text("<html><head><style>/* <meta charset=utf-8> */</style>"
                "<meta charset=\"windows-1252\"></head></html>")
        << text("UTF-8")
        << text("<html><head><style>/* <meta charset=utf-8> */</style>"
                "<meta charset=\"UTF-8\"></head></html>");
    // A title holds text and no elements, so the tag inside it is only characters to a reader,
    // though it looks like a complete declaration.
    QTest::newRow("a declaration in the title declares nothing")
        << QString()
        << text("<html><head><title><meta charset=utf-8></title>"
                "<meta charset=\"windows-1252\"></head></html>")
        << text("UTF-8")
        << text("<html><head><title><meta charset=utf-8></title>"
                "<meta charset=\"UTF-8\"></head></html>");
    // The search ends with the head. The meta in the body is neither counted nor changed, and the
    // head gets a declaration of its own although both name the same encoding.
    QTest::newRow("a declaration after the head declares nothing")
        << QString() << text("<html><head></head><body><meta charset=\"utf-8\"></body></html>")
        << text("UTF-8")
        << text("<html><head><meta charset=\"UTF-8\"></head><body><meta "
                "charset=\"utf-8\"></body></html>");
    // Here the comment would mislead the search for the insertion point: a declaration placed
    // after the first head tag found would land inside the comment and have no effect.
    QTest::newRow("a head in a comment is not the head")
        << QString() << text("<!-- <head> --><html><head></head></html>") << text("UTF-8")
        << text("<!-- <head> --><html><head><meta charset=\"UTF-8\"></head></html>");
    // Without quotes the label ends at the white space, so both spaces stay and the closing
    // bracket is not taken as part of the label.
    QTest::newRow("unquoted declaration with spaces around its label")
        << QString() << text("<html><head><meta charset= utf-8 ></head></html>")
        << text("windows-1252") << text("<html><head><meta charset= windows-1252 ></head></html>");
    // Two levels of quotes: the single ones delimit the attribute and the double ones the label.
    // Only what stands inside the inner pair changes, and the unquoted, lower-case http-equiv
    // value still counts.
    QTest::newRow("charset quoted inside the content type")
        << QString()
        << text("<html><head><meta http-equiv=content-type "
                "content='text/html; charset=\"utf-8\"'></head></html>")
        << text("windows-1252")
        << text("<html><head><meta http-equiv=content-type "
                "content='text/html; charset=\"windows-1252\"'></head></html>");
    // The engine reads GB2312 as GBK and ISO-8859-9 as windows-1254.
    QTest::newRow("GB2312 read as GBK kept")
        << QString() << text("<html><head><meta charset=\"gb2312\"></head></html>") << text("GBK")
        << text("<html><head><meta charset=\"gb2312\"></head></html>");
    QTest::newRow("latin5 read as windows-1254 kept")
        << QString()
        << text("<html><head><meta http-equiv=\"Content-Type\" "
                "content=\"text/html; charset=iso-8859-9\"></head></html>")
        << text("windows-1254")
        << text("<html><head><meta http-equiv=\"Content-Type\" "
                "content=\"text/html; charset=iso-8859-9\"></head></html>");
    // The doctype is kept apart from the markup in the page and joined to it with one line feed;
    // the rows with a null doctype show that no empty line is written for them.
    QTest::newRow("doctype first, on a line of its own")
        << text("<!DOCTYPE html>") << text("<html><head></head><body></body></html>")
        << text("UTF-8")
        << text("<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"></head><body></body></html>");
    QTest::newRow("doctype before an own declaration")
        << text("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">")
        << text("<html><head><meta charset=\"windows-1252\"></head></html>") << text("windows-1252")
        << text("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n"
                "<html><head><meta charset=\"windows-1252\"></head></html>");
}

// The encoding is passed twice, as the one the page was read in and as the one to declare, so
// these rows cover pages saved in their own encoding.
void TestPageWriter::pageText()
{
    QFETCH(QString, doctype);
    QFETCH(QString, html);
    QFETCH(QString, charset);
    QFETCH(QString, expected);
    QCOMPARE(PageWriter::pageText(SerializedPage{doctype, html, charset}, charset), expected);
}

// What stood around the document element in the file is written back in its order, the
// doctype where it stood among the comments. After </html> nothing of ours comes between the
// parts: a line break there sent the next comment into the body on the next opening.
void TestPageWriter::pageTextKeepsWhatSurroundsThePage()
{
    // The doctype is given both in its own field and in the list of what comes before, but the
    // expected text has it once, at its place in the list. Writing the field as well would put it
    // in twice.
    SerializedPage page{text("<!DOCTYPE html>"), text("<html><head></head></html>"), text("UTF-8")};
    page.before = QStringList{text("<?xml version=\"1.0\"?>"), text("<!-- a -->"),
                              text("<!DOCTYPE html>"), text("<!-- b -->")};
    // The line break is an item of its own here, since nothing is added between these items; the
    // list before the page holds none because each of its items gets one when written.
    page.after = QStringList{text("<!-- fin -->"), text("<!-- otro -->"), text("\n"),
                             text("<!-- ultimo -->")};
    QCOMPARE(PageWriter::pageText(page, text("UTF-8")),
             text("<?xml version=\"1.0\"?>\n<!-- a -->\n<!DOCTYPE html>\n<!-- b -->\n"
                  "<html><head><meta charset=\"UTF-8\"></head></html>"
                  "<!-- fin --><!-- otro -->\n<!-- ultimo -->"));
}

// Markup cut anywhere, inside a tag, a quoted value, a comment or a script, still gets one
// declaration of the encoding, and nothing of it is lost.
void TestPageWriter::pageTextOfCutMarkup()
{
    // Holds two false declarations, in the script and in the description, ahead of the real one,
    // whose label has its own quotes and spaces around the equals sign. Missing quotes and mixed
    // capitals add more places where a cut can confuse the scan.
    const QString whole = text(
        "<!-- c --><html><head lang=es><script>var a = '<meta charset=x>';</script>"
        "<meta name=\"d\" content='charset=utf-8'><META HTTP-EQUIV=Content-Type "
        "CONTENT=\"text/html; charset = 'latin1'\"><title>t</title></head><body></body></html>");
    // Runs from the empty string up to and including the whole markup, so the last round is the
    // uncut case.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        const QString markup = whole.left(cut);
        // Doctype and page encoding are left null, so the result can only be the markup plus the
        // declaration, which the size checks below rely on.
        const QString written = PageWriter::pageText(SerializedPage{{}, markup, {}}, text("UTF-8"));
        // The comparison is case-sensitive and the markup itself only has utf-8 in lower case, so
        // a match has to come from the writer.
        QVERIFY2(written.contains(text("UTF-8")), qPrintable(markup));
        // A corrected page loses the 6 characters of latin1 and gains the 5 of UTF-8, so it is one
        // shorter.
        const bool replaced = written.size() == markup.size() - 6 + 5;
        // An added tag, <meta charset="UTF-8">, is 22 characters long. A cut inside the label has
        // to end up here: swapping the 5 characters of latin for UTF-8 would leave the size
        // unchanged and satisfy neither sum. Other texts in the markup or another form of the tag
        // need these numbers worked out again.
        const bool added = written.size() == markup.size() + 22;
        QVERIFY2(replaced || added, qPrintable(written));
    }
}

// The used column is the name encode reports back, which differs from the requested one when that
// is an alias, null or unknown.
void TestPageWriter::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("used");

    // One, two and three bytes per character: a stays as it is, ñ becomes C3 B1 and the euro sign
    // E2 82 AC.
    QTest::newRow("UTF-8") << text("añ€") << text("UTF-8") << QByteArray("a\xC3\xB1\xE2\x82\xAC")
                           << text("UTF-8");
    QTest::newRow("utf8 spelt short")
        << text("é") << text("utf8") << QByteArray("\xC3\xA9") << text("UTF-8");
    QTest::newRow("no charset is UTF-8")
        << text("é") << QString() << QByteArray("\xC3\xA9") << text("UTF-8");
    QTest::newRow("windows-1252 keeps one byte")
        << text("café") << text("windows-1252") << QByteArray("caf\xE9") << text("windows-1252");
    QTest::newRow("euro sign is in windows-1252")
        << text("5 €") << text("windows-1252") << QByteArray("5 \x80") << text("windows-1252");
    // The expected literal is split because a hexadecimal escape takes in all hex digits that
    // follow: written in one piece, the a of and would be read as part of the escape.
    QTest::newRow("ISO-8859-1 keeps one byte") << text("ñandú") << text("ISO-8859-1")
                                               << QByteArray("\xF1"
                                                             "and\xFA")
                                               << text("ISO-8859-1");
    // A character the encoding lacks becomes a decimal reference to its code point, U+20AC being
    // 8364, while é before it still takes its single byte E9.
    QTest::newRow("euro sign is not in ISO-8859-1")
        << text("é€.") << text("ISO-8859-1") << QByteArray("\xE9&#8364;.") << text("ISO-8859-1");
    QTest::newRow("Greek in windows-1252")
        << text("Ω=é") << text("windows-1252") << QByteArray("&#937;=\xE9") << text("windows-1252");
    // Converters commonly put a question mark for what they cannot write, so finding one in the
    // output proves no loss. The one in the text has to stay, and only Ω turns into a reference.
    QTest::newRow("a question mark is not a lost character")
        << text("¿?Ω") << text("ISO-8859-1") << QByteArray("\xBF?&#937;") << text("ISO-8859-1");
    // The emoji is two UTF-16 units in a QString. They have to be joined into U+1F600, which is
    // 128512, since a reference to each half would name no character.
    QTest::newRow("character outside the basic plane is one reference")
        << text("a😀b") << text("ISO-8859-1") << QByteArray("a&#128512;b") << text("ISO-8859-1");
    // ISO-2022-JP shifts into JIS X 0208 for Japanese: a reference after it must come after
    // the shift back to ASCII, or it and the rest of the page read as Japanese.
    QTest::newRow("reference after Japanese in ISO-2022-JP")
        << text("日€本.") << text("ISO-2022-JP")
        << QByteArray("\x1b$BF|\x1b(B&#8364;\x1b$BK\\\x1b(B.") << text("ISO-2022-JP");
    // JIS X 0208 has Ω, so only the euro sign needs a reference; the &8 between the shifts is the
    // two bytes of Ω. The shift back to ASCII has to follow it at once, or the tag after it would
    // read as Japanese.
    QTest::newRow("references one after the other in ISO-2022-JP")
        << text("本€Ω<p>") << text("ISO-2022-JP")
        << QByteArray("\x1b$BK\\\x1b(B&#8364;\x1b$B&8\x1b(B<p>") << text("ISO-2022-JP");
    // The second character, U+4E1F or 19999, is in GBK but not in GB2312. Encoding with the wider
    // set under the narrower name would give bytes that the label does not cover.
    QTest::newRow("a character outside GB2312 is a reference")
        << text("中丟") << text("GB2312") << QByteArray("\xD6\xD0&#19999;") << text("GB2312");
    QTest::newRow("unknown encoding falls back to UTF-8")
        << text("é") << text("x-zarvela-inventada") << QByteArray("\xC3\xA9") << text("UTF-8");
}

void TestPageWriter::encode()
{
    QFETCH(QString, text);
    QFETCH(QString, charset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, used);
    // Starts with a text that is no encoding name, so the comparison below fails if encode leaves
    // the variable untouched.
    QString usedCharset = QStringLiteral("sin tocar");
    QCOMPARE(PageWriter::encode(text, charset, &usedCharset), bytes);
    QCOMPARE(usedCharset, used);
    // The output argument is optional: a null pointer must be accepted and must not change the
    // bytes.
    QCOMPARE(PageWriter::encode(text, charset, nullptr), bytes);
}

void TestPageWriter::writeReplacesFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pagina.html"));

    // The first content is the longer one on purpose: if the second write only overwrote the start
    // of the file, the tail of this one would still be there.
    QVERIFY(PageWriter::write(path, QByteArrayLiteral("primera versión, más larga")));
    QCOMPARE(readAll(path), QByteArrayLiteral("primera versión, más larga"));

    const Status second = PageWriter::write(path, QByteArrayLiteral("segunda"));
    QVERIFY2(second, qPrintable(second.error()));
    QCOMPARE(readAll(path), QByteArrayLiteral("segunda"));
    // No temporary file is left next to the page.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("pagina.html")});
}

// Three targets that cannot become a file: one below something that is no folder, one that is a
// folder itself, and one in a folder that does not exist.
void TestPageWriter::impossibleWrite_data()
{
    QTest::addColumn<QString>("target"); // relative to the test folder
    QTest::newRow("parent is a regular file") << QStringLiteral("existente.html/pagina.html");
    QTest::newRow("target is a folder") << QStringLiteral("carpeta");
    QTest::newRow("parent folder missing") << QStringLiteral("no-existe/pagina.html");
}

// A failed write has to report the path and leave the folder exactly as it was, so a file and a
// filled subfolder are set up first and compared afterwards, also in the rows that do not aim at
// them.
void TestPageWriter::impossibleWrite()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("existente.html"));
    writeFile(existing, QByteArrayLiteral("<p>antes</p>"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    // A file inside the folder shows that the folder was not removed and made anew to clear the
    // way for the page.
    writeFile(dir.filePath(QStringLiteral("carpeta/dentro.html")), QByteArrayLiteral("dentro"));

    const QString path = dir.filePath(target);
    const Status status = PageWriter::write(path, QByteArrayLiteral("<p>después</p>"));
    QVERIFY(!status);
    // The prefix stops where "No se pudo" and "No se puede" part, so either wording passes.
    QVERIFY2(status.error().startsWith(QStringLiteral("No se pu")), qPrintable(status.error()));
    QVERIFY2(status.error().contains(path), qPrintable(status.error()));

    QCOMPARE(readAll(existing), QByteArrayLiteral("<p>antes</p>"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("carpeta"))).isDir());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("carpeta/dentro.html"))),
             QByteArrayLiteral("dentro"));
    // The complete listing, hidden entries included, also shows that no temporary file stayed
    // behind and that the missing parent folder was not created. The expected names are in the
    // order in which QDir sorts by default.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("carpeta"), QStringLiteral("existente.html")}));
}

void TestPageWriter::interruptedWriteKeepsOldFile_data()
{
    QTest::addColumn<int>("size");
    // Small writes are buffered and fail when committed; large ones fail while writing.
    QTest::newRow("fails on commit") << 6000;
    QTest::newRow("fails while writing") << 256 * 1024;
}

// A write that breaks off midway must leave the earlier page whole, not truncated or half
// replaced. Both sizes exceed the 4096 bytes allowed, and the old page, far smaller, is written
// before the limit applies.
void TestPageWriter::interruptedWriteKeepsOldFile()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pagina.html"));
    const QByteArray old = QByteArrayLiteral("<p>contenido anterior</p>");
    writeFile(path, old);

    // Declared outside the braces because the limit should last for this one write only, while the
    // result is examined after it has ended.
    Status status;
    {
        FileSizeLimit limit(4096);
        // Without this check a limit that did not take effect would show up as a write that
        // unexpectedly succeeded, pointing at the wrong cause.
        QVERIFY(limit.isActive());
        status = PageWriter::write(path, QByteArray(size, 'x'));
    }
    QVERIFY(!status);
    QVERIFY2(status.error().startsWith(QStringLiteral("No se pudo")), qPrintable(status.error()));
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("pagina.html")});

    // Once the limit is gone the same write goes through.
    QVERIFY(PageWriter::write(path, QByteArray(size, 'x')));
    QCOMPARE(QFileInfo(path).size(), qint64(size));
}

// The three characters é, € and Ω tell the encodings apart: windows-1252 has the first two,
// ISO-8859-1 only the first, and UTF-8 all of them. The label and the bytes of each row therefore
// have to come from the same choice.
void TestPageWriter::saveDeclaresTheEncodingUsed_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("windows-1252")
        << text("windows-1252")
        << QByteArray("<!DOCTYPE html>\n<html><head><meta charset=\"windows-1252\"></head>"
                      "<body>\xE9\x80&#937;</body></html>");
    QTest::newRow("ISO-8859-1")
        << text("ISO-8859-1")
        << QByteArray("<!DOCTYPE html>\n<html><head><meta charset=\"ISO-8859-1\"></head>"
                      "<body>\xE9&#8364;&#937;</body></html>");
    // The invented name must not reach the file. The bytes fall back to UTF-8, and a declaration
    // with the requested name would leave a reader to guess how to decode them.
    QTest::newRow("unknown encoding is declared as UTF-8")
        << text("x-zarvela-inventada")
        << QByteArray("<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"></head>"
                      "<body>\xC3\xA9\xE2\x82\xAC\xCE\xA9</body></html>");
}

// Calls save without its last argument, the name of the encoding used, so the outcome is judged by
// the file alone.
void TestPageWriter::saveDeclaresTheEncodingUsed()
{
    QFETCH(QString, charset);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pagina.html"));
    const SerializedPage page{text("<!DOCTYPE html>"),
                              text("<html><head></head><body>é€Ω</body></html>"), charset};
    const Status status = PageWriter::save(page, charset, path);
    QVERIFY2(status, qPrintable(status.error()));
    QCOMPARE(readAll(path), bytes);
}

void TestPageWriter::saveKeepsThePagesOwnName_data()
{
    QTest::addColumn<QString>("before"); // what stands before the document element
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("charset"); // as the engine names the page's encoding
    QTest::addColumn<QByteArray>("bytes");

    // The engine reads GB2312 as GBK and ISO-8859-9 as windows-1254: the bytes are in what the
    // page's own name reads, a character only the engine's encoding has is a reference.
    QTest::newRow("GB2312 declared")
        << QString() << text("<html><head><meta charset=\"gb2312\"></head><body>中丟</body></html>")
        << text("GBK")
        << QByteArray("<html><head><meta charset=\"gb2312\"></head>"
                      "<body>\xD6\xD0&#19999;</body></html>");
    // The byte F0 is ğ in both encodings, but the euro sign is 80 only in windows-1254. Because
    // the page keeps saying iso-8859-9, it has to be written as a reference.
    QTest::newRow("ISO-8859-9 declared")
        << QString()
        << text("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                "charset=iso-8859-9\"></head><body>ğ€</body></html>")
        << text("windows-1254")
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=iso-8859-9\"></head><body>\xF0&#8364;</body></html>");
    // The name may also come from the XML declaration. The added meta says GBK while the bytes
    // keep to GB2312; both labels read them alike, since GBK extends GB2312.
    QTest::newRow("GB2312 in the XML declaration")
        << text("<?xml version=\"1.0\" encoding=\"gb2312\"?>")
        << text("<html><head></head><body>中丟</body></html>") << text("GBK")
        << QByteArray("<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<html><head><meta "
                      "charset=\"GBK\"></head><body>\xD6\xD0&#19999;</body></html>");
    // The page's own name counts only when the engine would read it as the encoding in use. utf-8
    // is not read as windows-1254, so it is replaced, and the euro sign keeps its single byte 80.
    QTest::newRow("a declaration of another encoding does not narrow the bytes")
        << QString() << text("<html><head><meta charset=\"utf-8\"></head><body>ğ€</body></html>")
        << text("windows-1254")
        << QByteArray("<html><head><meta charset=\"windows-1254\"></head>"
                      "<body>\xF0\x80</body></html>");
    // Neighbouring Japanese characters share one shift, unlike those parted by a reference. The
    // shift back comes before the euro reference, so the tags after it stay ASCII.
    QTest::newRow("a whole page in ISO-2022-JP")
        << QString()
        << text("<html><head><meta charset=\"iso-2022-jp\"></head>"
                "<body><p>日本€</p><p>fin</p></body></html>")
        << text("ISO-2022-JP")
        << QByteArray("<html><head><meta charset=\"iso-2022-jp\"></head><body><p>"
                      "\x1b$BF|K\\\x1b(B&#8364;</p><p>fin</p></body></html>");
}

void TestPageWriter::saveKeepsThePagesOwnName()
{
    QFETCH(QString, before);
    QFETCH(QString, html);
    QFETCH(QString, charset);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pagina.html"));
    SerializedPage page{QString(), html, charset};
    // Set only when the row has something, so the other rows save a page with an empty list, not
    // one holding an empty item.
    if (!before.isEmpty())
        page.before = QStringList{before};
    QString used;
    const Status status = PageWriter::save(page, charset, path, &used);
    QVERIFY2(status, qPrintable(status.error()));
    QCOMPARE(readAll(path), bytes);
    // The name reported is the one asked for, also where the bytes were held to the page's
    // narrower one: the gb2312 row reports GBK.
    QCOMPARE(used, charset);
}

// Runs the tests with a QCoreApplication, enough because nothing here needs a window. The moc file
// is included after it because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestPageWriter)
#include "tst_pagewriter.moc"
