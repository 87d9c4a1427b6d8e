#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"
#include "dialogs/link/addressdialogs.h"
#include "dialogs/link/imagedialog.h"
#include "dialogs/link/linkdialog.h"

#include <QLineEdit>

using namespace zarvela;
using namespace zarvela::test;

class TestAddressDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linkAndImageDialogs();
    void longAddressIsKeptWhole();
};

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

ZARVELA_ENGINE_TEST_MAIN(TestAddressDialogs)
#include "tst_addressdialogs.moc"
