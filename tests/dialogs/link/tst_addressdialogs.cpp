#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"
#include "app/attributetables.h"
#include "dialogs/commondialog.h"
#include "dialogs/link/addressdialogs.h"
#include "dialogs/link/imagedialog.h"
#include "dialogs/link/linkdialog.h"
#include "dialogs/link/pictureaddress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace zarvela;
using namespace zarvela::test;

class TestAddressDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AttributeTables::fillAttributeTables(); }
    void linkAndImageDialogs();
    void longAddressIsKeptWhole();
    void pictureAddressOfFile_data();
    void pictureAddressOfFile();
    void numbersTakenOrRefused_data();
    void numbersTakenOrRefused();
    void untouchedFieldsComeBackAsTheyCame();
    void proportionsFollowTheTypedSide();
    void browseGivesAddressRelativeToPage();
};

namespace {

QLineEdit *lineEdit(QWidget &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
}

// A picture file of `size` at `path`, its folders made.
void writePicture(const QString &path, const QSize &size)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(path, "PNG"));
}

ImageAddress pictureAt(const QString &address)
{
    ImageAddress picture;
    picture.address = address;
    return picture;
}

// Types `typed` into `field` in place of what it holds, as a user does.
void retype(QLineEdit *field, const QString &typed)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
}

} // namespace

// The link and picture commands, run with their interface, show our dialogs filled from the
// selection and write what the user typed.
void TestAddressDialogs::linkAndImageDialogs()
{
    PageFixture page(text("<html><body><p><a href=\"viejo.html\">enlace</a> y <img id=\"pic\" "
                          "src=\"a.gif\" alt=\"A\"></p></body></html>"));
    AddressDialogs dialogs;
    page.view->setAddressPrompt(&dialogs);
    Document *doc = page.doc();

    const Result<TextRange> range = doc->bodyTextRange();
    QVERIFY(doc->findText(*range, text("enlace")).value());
    QVERIFY(doc->selectRange(*range));
    QString shownAddress;
    whenModal(this, [&](QWidget *modal) {
        auto *dialog = qobject_cast<LinkDialog *>(modal);
        QVERIFY(dialog);
        shownAddress = dialog->address();
        dialog->findChild<QLineEdit *>(text("address"))->setText(text("nuevo.html"));
        dialog->accept();
    });
    QVERIFY(doc->execCommand(text("CreateLink"), true));
    QCOMPARE(shownAddress, text("viejo.html"));
    QVERIFY(page.bodyHtml().contains(text("<a href=\"nuevo.html\">enlace</a>")));

    QVERIFY(doc->selectControl(doc->getElementById(text("pic")).value()));
    QStringList shown;
    whenModal(this, [&](QWidget *modal) {
        auto *dialog = qobject_cast<ImageDialog *>(modal);
        QVERIFY(dialog);
        shown << dialog->address() << dialog->alternativeText();
        dialog->setAddress(text("b.gif"));
        dialog->setAlternativeText(text("Be \"doble\""));
        dialog->accept();
    });
    const Result<Element> picture = doc->execCommand(text("InsertImage"), true);
    QVERIFY(picture);
    QCOMPARE(shown, QStringList({text("a.gif"), text("A")}));
    QVERIFY2(page.bodyHtml().endsWith(
                 text(" y <img id=\"pic\" src=\"b.gif\" alt=\"Be &quot;doble&quot;\"></p>")),
             qPrintable(page.bodyHtml()));

    // Cancel changes nothing.
    const QString before = page.bodyHtml();
    whenModal(this, [](QWidget *modal) { modal->close(); });
    QVERIFY(doc->execCommand(text("InsertImage"), true));
    QCOMPARE(page.bodyHtml(), before);
}

// A megabyte pasted into an address was stored cut to the line edit's default 32 767.
void TestAddressDialogs::longAddressIsKeptWhole()
{
    // The 17 characters of the prefix and 1,048,576 letters make 1,048,593, far above the limit.
    const QString address = QStringLiteral("http://a.example/") + QString(1024 * 1024, u'x');
    LinkDialog link;
    link.setAddress(address);
    QCOMPARE(link.address(), address);
    ImageDialog image;
    image.setAddress(address);
    image.setAlternativeText(address);
    QCOMPARE(image.address(), address);
    QCOMPARE(image.alternativeText(), address);
}

void TestAddressDialogs::pictureAddressOfFile_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("address");
    const QString page = text("/sitio/pagina.html");
    QTest::newRow("beside the page") << text("/sitio/gato.png") << page << text("gato.png");
    QTest::newRow("below its folder, a blank in the name")
        << text("/sitio/fotos/gato negro.png") << page << text("fotos/gato%20negro.png");
    QTest::newRow("a hash and a percent sign")
        << text("/sitio/a#b%c.png") << page << text("a%23b%25c.png");
    // Unescaped, the colon would make "a:b.png" an address of the scheme "a".
    QTest::newRow("a colon") << text("/sitio/a:b.png") << page << text("a%3Ab.png");
    QTest::newRow("outside the page's folder")
        << text("/otro/gato.png") << page << text("file:///otro/gato.png");
    QTest::newRow("above it") << text("/gato.png") << page << text("file:///gato.png");
    QTest::newRow("a page without a file")
        << text("/sitio/gato.png") << QString() << text("file:///sitio/gato.png");
}

// A chosen file becomes the address a dropped picture gets when it is beside the page or
// below it, and that address leads back to the file.
void TestAddressDialogs::pictureAddressOfFile()
{
    QFETCH(QString, picture);
    QFETCH(QString, page);
    QFETCH(QString, address);
    QCOMPARE(PictureAddress::forFile(picture, page), address);
    QCOMPARE(PictureAddress::localFile(address, page), picture);
}

void TestAddressDialogs::numbersTakenOrRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken"); // what the picture gets; empty: refused
    QTest::newRow("width") << text("width") << text("120") << text("120");
    QTest::newRow("width with blanks") << text("width") << text(" 64 ") << text("64");
    QTest::newRow("width in percent") << text("width") << text("50%") << text("50%");
    QTest::newRow("width emptied") << text("width") << QString() << QString();
    QTest::newRow("width with letters") << text("width") << text("12px") << QString();
    QTest::newRow("width of 0") << text("width") << text("0") << QString();
    QTest::newRow("width of 100 000") << text("width") << text("100000") << QString();
    QTest::newRow("height of 10 000") << text("height") << text("10000") << text("10000");
    QTest::newRow("height above 100 %") << text("height") << text("150%") << QString();
    QTest::newRow("height, a quote and markup") << text("height") << text("1\"><b>") << QString();
    QTest::newRow("border") << text("border") << text("0") << text("0");
    QTest::newRow("border in words") << text("border") << text("dos") << QString();
    QTest::newRow("horizontal space below 0") << text("hspace") << text("-3") << QString();
    QTest::newRow("vertical space above 1000") << text("vspace") << text("1001") << QString();
}

// What the user types into a number field is taken when the page can draw it; anything else
// is refused with a message in Spanish, the dialog open and the focus back in the field.
void TestAddressDialogs::numbersTakenOrRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    ImageDialog dialog;
    ImageAddress picture = pictureAt(text("a.png"));
    picture.width = text("200");
    dialog.setImage(picture);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *edit = lineEdit(dialog, qPrintable(field));
    QVERIFY(edit);
    dialog.findChild<QCheckBox *>(text("keepProportions"))->setChecked(false);
    retype(edit, typed);
    dialog.accept();

    const bool refused = taken.isEmpty() && !typed.isEmpty();
    QCOMPARE(dialog.isVisible(), refused);
    auto *box = dialog.findChild<QMessageBox *>(text("message"));
    QCOMPARE(box != nullptr, refused);
    if (refused) {
        QVERIFY2(box->text().contains(text("ha de ser un número entero")), qPrintable(box->text()));
        box->accept();
        QTRY_VERIFY(edit->hasFocus());
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const ImageAddress image = dialog.image();
    const QHash<QString, QString> values{{text("width"), image.width},
                                         {text("height"), image.height},
                                         {text("border"), image.border},
                                         {text("hspace"), image.horizontalSpace},
                                         {text("vspace"), image.verticalSpace}};
    QCOMPARE(values.value(field), taken);
}

// A picture's fields left alone come back byte for byte, whatever the page wrote in them,
// and are no reason to refuse the confirm.
void TestAddressDialogs::untouchedFieldsComeBackAsTheyCame()
{
    ImageAddress picture = pictureAt(text(" fotos/a.png"));
    picture.alternativeText = text(" Un gato ");
    picture.width = text(" 120");
    picture.height = text("40px");
    picture.border = text("grueso");
    picture.align = text("Middle");
    picture.horizontalSpace = text("1.5");
    ImageDialog dialog;
    dialog.setImage(picture);
    const ImageAddress back = dialog.image();
    QCOMPARE(back.address, picture.address);
    QCOMPARE(back.alternativeText, picture.alternativeText);
    QCOMPARE(back.width, picture.width);
    QCOMPARE(back.height, picture.height);
    QCOMPARE(back.border, picture.border);
    QCOMPARE(back.align, picture.align);
    QCOMPARE(back.horizontalSpace, picture.horizontalSpace);
    QCOMPARE(back.verticalSpace, QString());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The alignment list offers the table's keywords, and no alignment.
    ImageDialog fresh;
    fresh.setImage(pictureAt(text("a.png")));
    auto *align = fresh.findChild<QComboBox *>(text("align"));
    QCOMPARE(fresh.image().align, QString());
    align->setCurrentIndex(align->findData(text("absmiddle")));
    QCOMPARE(fresh.image().align, text("absmiddle"));
}

// Width and height keep the picture's own proportions, read from its file beside the page,
// while the user types one of them; freed, each stands alone. The preview draws the picture
// at the size asked for, within its box.
void TestAddressDialogs::proportionsFollowTheTypedSide()
{
    QTemporaryDir folder;
    writePicture(folder.filePath(text("gato.png")), QSize(80, 60));
    ImageDialog dialog;
    dialog.setPageFile(folder.filePath(text("pagina.html")));
    dialog.setImage(pictureAt(text("gato.png")));
    dialog.show();
    QCOMPARE(dialog.naturalSize(), QSize(80, 60));
    auto *preview = dialog.findChild<QLabel *>(text("preview"));
    QCOMPARE(preview->pixmap().size(), QSize(80, 60));

    QLineEdit *width = lineEdit(dialog, "width");
    QLineEdit *height = lineEdit(dialog, "height");
    retype(width, text("40"));
    QCOMPARE(height->text(), text("30"));
    QCOMPARE(preview->pixmap().size(), QSize(40, 30));
    retype(height, text("600"));
    QCOMPARE(width->text(), text("800"));
    QCOMPARE(preview->pixmap().size(), QSize(200, 150));
    // Letters carry nothing along.
    retype(width, text("abc"));
    QCOMPARE(height->text(), text("600"));

    dialog.findChild<QCheckBox *>(text("keepProportions"))->setChecked(false);
    retype(width, text("10"));
    QCOMPARE(height->text(), text("600"));
    dialog.findChild<QPushButton *>(text("naturalSize"))->click();
    QCOMPARE(width->text(), text("80"));
    QCOMPARE(height->text(), text("60"));

    // Without a file to read, the proportions the picture had on the page are kept.
    ImageDialog remote;
    ImageAddress onServer = pictureAt(text("http://a.example/b.png"));
    onServer.width = text("120");
    onServer.height = text("40");
    remote.setImage(onServer);
    remote.show();
    QVERIFY(remote.findChild<QLabel *>(text("preview"))->pixmap().isNull());
    retype(lineEdit(remote, "width"), text("60"));
    QCOMPARE(lineEdit(remote, "height")->text(), text("20"));
}

// "Examinar…" opens the shared file dialog on pictures in the page's folder; the chosen file
// below it becomes an address relative to the page, and its size is read. A cancel changes
// nothing.
void TestAddressDialogs::browseGivesAddressRelativeToPage()
{
    QTemporaryDir folder;
    const QString chosen = folder.filePath(text("fotos/gato negro.png"));
    writePicture(chosen, QSize(30, 20));
    CommonDialog common;
    QString startedAt;
    QString filter;
    QString answer = chosen;
    common.setFileChooser([&](QWidget *, const CommonDialog &dialog) {
        startedAt = dialog.fileName();
        filter = dialog.filter();
        return answer;
    });
    ImageDialog dialog;
    dialog.setCommonDialog(&common);
    dialog.setPageFile(folder.filePath(text("pagina.html")));
    dialog.setImage(pictureAt(text("viejo.png")));
    dialog.findChild<QPushButton *>(text("browse"))->click();
    QCOMPARE(startedAt, QFileInfo(folder.path()).absoluteFilePath());
    QVERIFY(filter.contains(text("*.png")));
    QCOMPARE(dialog.address(), text("fotos/gato%20negro.png"));
    QCOMPARE(dialog.naturalSize(), QSize(30, 20));

    answer.clear();
    dialog.findChild<QPushButton *>(text("browse"))->click();
    QCOMPARE(dialog.address(), text("fotos/gato%20negro.png"));

    ImageDialog without;
    QVERIFY(!without.findChild<QPushButton *>(text("browse"))->isEnabled());

    // The address takes typing first, and Tab goes on to its button, then to the text.
    ImageDialog fresh;
    fresh.setCommonDialog(&common);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowActive(&fresh));
    QTRY_COMPARE(QApplication::focusWidget(), lineEdit(fresh, "address"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fresh.findChild<QPushButton *>(text("browse")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lineEdit(fresh, "alternative"));
}

ZARVELA_ENGINE_TEST_MAIN(TestAddressDialogs)
#include "tst_addressdialogs.moc"
