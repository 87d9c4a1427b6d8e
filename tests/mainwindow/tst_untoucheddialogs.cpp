#include "mainwindow/mainwindow.h"

#include "controls/buttonframes.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/link/imagedialog.h"
#include "dialogs/propertydialog.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/userprompts.h"

#include "dialogs/dialogprobe.h"
#include "windowfixture.h"
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

using namespace zarvela;
using namespace zarvela::test;

namespace {

class SilentPrompts : public QuietPrompts
{
public:
    // The page is saved where it was opened from.
    QString chooseSaveFile(QWidget *, const QString &suggestion) override { return suggestion; }
    bool askToReload(QWidget *, const QString &) override { return false; }
};

// Every kind of element a double-click opens a dialog for, the pictures included.
const char *const EditableTags[] = {"input",  "button",  "select",   "textarea",
                                    "iframe", "marquee", "fieldset", "img"};

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/// A person who opens an element's dialog and confirms it without changing a field changes
/// nothing: on pages as people have them, the saved file keeps every byte.
class TestUntouchedDialogs : public QObject, WindowFixture<SilentPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void init();
    void cleanup();

    void untouchedConfirmsSaveTheSameBytes_data();
    void untouchedConfirmsSaveTheSameBytes();
    void optionOfAListEditsItsListNotTheSelectedObject();
    void changeTouchesOnlyWhatTheUserChanged_data();
    void changeTouchesOnlyWhatTheUserChanged();
    void pictureThroughItsDialog();

private:
    void open(const QString &fixture);
    QByteArray saved();
    /// Opens the dialog of `element` as a double-click does and confirms it; `change` may
    /// alter the dialog first. False when no dialog opened.
    bool confirmDialogOf(const Element &element, const std::function<void(QWidget *)> &change = {});
    PropertyDialog *visibleDialog() const;

    QString m_path;
};

void TestUntouchedDialogs::init()
{
    freshFolder();
    makeWindow()->show();
    openWindow();
}

void TestUntouchedDialogs::cleanup()
{
    dropWindow();
}

void TestUntouchedDialogs::open(const QString &fixture)
{
    const QString source = QFINDTESTDATA(QStringLiteral("../data/pages/") + fixture);
    QVERIFY2(!source.isEmpty(), qPrintable(fixture));
    m_path = m_folder->filePath(fixture);
    QVERIFY(QFile::copy(source, m_path));
    openPath(m_path);
}

QByteArray TestUntouchedDialogs::saved()
{
    if (!m_window->fileCommands()->save())
        return {};
    return contentsOf(m_path);
}

PropertyDialog *TestUntouchedDialogs::visibleDialog() const
{
    return DialogProbe::anyShown<PropertyDialog>(m_window.get()).as<PropertyDialog>();
}

bool TestUntouchedDialogs::confirmDialogOf(const Element &element,
                                           const std::function<void(QWidget *)> &change)
{
    bool modalSeen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // What the dialog tells instead of closing is a fault of its own: noted, and both
        // closed so that the test goes on.
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            m_prompts->messages << box->text();
            box->reject();
            return;
        }
        if (modalSeen) {
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        modalSeen = true;
        if (change)
            change(dialog);
        if (auto *property = qobject_cast<PropertyDialog *>(dialog))
            property->confirm();
        else
            static_cast<QDialog *>(dialog)->accept();
    });
    poll.start(20);
    Q_EMIT doc()->doubleClick(element);
    poll.stop();
    if (modalSeen)
        return true;
    // The button and check dialogs open beside the page.
    PropertyDialog *dialog = visibleDialog();
    if (!dialog)
        return false;
    if (change)
        change(dialog);
    return dialog->confirm();
}

void TestUntouchedDialogs::untouchedConfirmsSaveTheSameBytes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("form with labels, hidden fields, a mapped picture") << text("formulario.html");
    QTest::newRow("pictures in links, a search box") << text("libxslt-index.html");
    QTest::newRow("a search box with aria and autocomplete") << text("cmake-labels.html");
    QTest::newRow("a check box with its label, a filter box") << text("underscore-index.html");
}

// Each element's dialog, opened and confirmed as it came, in turn: the page saves as it did
// before any of them.
void TestUntouchedDialogs::untouchedConfirmsSaveTheSameBytes()
{
    QFETCH(QString, fixture);
    open(fixture);
    const QByteArray before = saved();
    QVERIFY(!before.isEmpty());

    int opened = 0;
    for (const char *tag : EditableTags) {
        const ElementList elements = doc()->tags(QString::fromLatin1(tag)).value();
        for (const Element &element : elements) {
            if (confirmDialogOf(element))
                ++opened;
            QVERIFY2(m_prompts->messages.isEmpty(), qPrintable(m_prompts->messages.join(u'\n')));
        }
    }
    QVERIFY(opened > 0);
    QCOMPARE(QString::fromUtf8(saved()), QString::fromUtf8(before));
}

// A list box is double-clicked on one of its options while another object (a text box the
// user had clicked) is still control-selected: the list box is what the dialog edits, and
// the text box stays.
void TestUntouchedDialogs::optionOfAListEditsItsListNotTheSelectedObject()
{
    open(text("formulario.html"));
    const QByteArray before = saved();
    QVERIFY(doc()->selectControl(doc()->getElementById(text("nombre")).value()));
    const Element option = doc()->tags(text("option")).value().value(1);
    QVERIFY(!option.isNull());
    QVERIFY(confirmDialogOf(option));
    QCOMPARE(QString::fromUtf8(saved()), QString::fromUtf8(before));

    QVERIFY(confirmDialogOf(option, [](QWidget *dialog) {
        dialog->findChild<TextField *>(text("Text1_0"))->setText(text("region"));
    }));
    const QString after = QString::fromUtf8(saved());
    QVERIFY2(after.contains(text("<select name=\"region\" id=\"provincia\"")), qPrintable(after));
    QVERIFY(after.contains(text("<input type=\"text\" name=\"nombre\" id=\"nombre\"")));
}

void TestUntouchedDialogs::changeTouchesOnlyWhatTheUserChanged_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value"); // typed into a field; empty: the option is chosen
    QTest::addColumn<QString>("was");
    QTest::addColumn<QString>("becomes");
    QTest::newRow("text box name") << text("nombre") << text("Text1_0") << text("apellido")
                                   << text("<input type=\"text\" name=\"nombre\" id=\"nombre\"")
                                   << text("<input type=\"text\" name=\"apellido\" id=\"nombre\"");
    // A button's caption of its own stays beside its value.
    QTest::newRow("button value") << text("pulsar") << text("Text1_1") << text("v3")
                                  << text("<button value=\"v2\" id=\"pulsar\">Pulsar</button>")
                                  << text("<button value=\"v3\" id=\"pulsar\">Pulsar</button>");
    QTest::newRow("submit value")
        << text("enviar") << text("Text1_1") << text("Mandar")
        << text(
               "<input type=\"submit\" id=\"enviar\" value=\"Enviar\" style=\"font-weight: bold\">")
        << text("<input type=\"submit\" id=\"enviar\" value=\"Mandar\" style=\"font-weight: "
                "bold\">");
    // Another element: it takes the old one's place and attributes; its text is the value.
    QTest::newRow("text box into a text area")
        << text("nombre") << text("Option1_2") << QString()
        << text("<input type=\"text\" name=\"nombre\" id=\"nombre\" size=\"30\" maxlength=\"60\" "
                "class=\"grande\" data-campo=\"1\" aria-required=\"true\" value=\"Ana\">")
        << text("<textarea name=\"nombre\" id=\"nombre\" size=\"30\" maxlength=\"60\" "
                "class=\"grande\" data-campo=\"1\" aria-required=\"true\">Ana</textarea>");
    // The same element of another type: only its type changes.
    QTest::newRow("text box into a password box")
        << text("nombre") << text("Option1_1") << QString()
        << text("<input type=\"text\" name=\"nombre\" id=\"nombre\"")
        << text("<input type=\"password\" name=\"nombre\" id=\"nombre\"");
}

// A changed field changes its attribute in place, and a change of kind keeps what the dialog
// does not show: the element's other attributes, the hidden fields after it and the labels
// around it stay; one Undo takes the change back.
void TestUntouchedDialogs::changeTouchesOnlyWhatTheUserChanged()
{
    QFETCH(QString, id);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, was);
    QFETCH(QString, becomes);
    open(text("formulario.html"));
    const QString before = QString::fromUtf8(saved());
    QVERIFY(before.contains(was));
    QVERIFY(confirmDialogOf(doc()->getElementById(id).value(), [&](QWidget *dialog) {
        if (value.isEmpty())
            dialog->findChild<QRadioButton *>(control)->click();
        else
            dialog->findChild<TextField *>(control)->setText(value);
    }));
    QString expected = before;
    expected.replace(was, becomes);
    QCOMPARE(QString::fromUtf8(saved()), expected);

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(QString::fromUtf8(saved()), before);
}

// "Insertar imagen": a picture chosen with "Examinar…" below the page's folder, given its
// text and half its width, is saved with them, its height in its proportions and an address
// relative to the page; one Undo takes it back. A double-click on the page's picture inside
// a link, with a map, changes only what the user typed there, and the focus is back in the
// page after each.
void TestUntouchedDialogs::pictureThroughItsDialog()
{
    open(text("formulario.html"));
    const QString before = QString::fromUtf8(saved());
    const QString file = m_folder->filePath(text("fotos/gato.png"));
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QVERIFY(picture.save(file, "PNG"));
    m_window->commonDialog()->setFileChooser(
        [file](QWidget *, const CommonDialog &) { return file; });

    const Result<TextRange> range = doc()->bodyTextRange();
    QVERIFY(doc()->findText(*range, text("lectura")).value());
    QVERIFY(doc()->collapse(*range, false));
    QVERIFY(doc()->selectRange(*range));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QWidget *page = inputWidget(m_window->view(0));
    page->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), page);
    bool shown = false;
    whenModal(this, [&shown](QWidget *modal) {
        auto *dialog = qobject_cast<ImageDialog *>(modal);
        QVERIFY(dialog);
        shown = true;
        dialog->findChild<QPushButton *>(text("browse"))->click();
        QTest::keyClicks(dialog->findChild<QLineEdit *>(text("alternative")), text("Un gato"));
        DialogProbe(dialog).type(text("width"), text("40"));
        DialogProbe(dialog).accept();
    });
    m_window->commands()->action(text("toolbar_32"))->trigger();
    QVERIFY(shown);
    // The window's own focus, which its activation gives back (the test platform activates
    // no window by itself once a dialog has gone).
    QTRY_COMPARE(m_window->focusWidget(), page);
    const QString inserted = QString::fromUtf8(saved());
    QVERIFY2(inserted.contains(text("de lectura<img src=\"fotos/gato.png\" alt=\"Un gato\" "
                                    "width=\"40\" height=\"30\"></p>")),
             qPrintable(inserted));
    m_window->commands()->action(text("undo"))->trigger();
    QCOMPARE(QString::fromUtf8(saved()), before);

    const Element logo = doc()->images().value().value(0);
    QVERIFY(confirmDialogOf(
        logo, [](QWidget *dialog) { DialogProbe(dialog).type(text("width"), text("60")); }));
    QTRY_COMPARE(m_window->focusWidget(), page);
    QString expected = before;
    expected.replace(text("width=\"120\" height=\"40\""), text("width=\"60\" height=\"20\""));
    QCOMPARE(QString::fromUtf8(saved()), expected);
    m_window->commands()->action(text("undo"))->trigger();
    QCOMPARE(QString::fromUtf8(saved()), before);
    QVERIFY2(m_prompts->messages.isEmpty(), qPrintable(m_prompts->messages.join(u'\n')));
}

ZARVELA_ENGINE_TEST_MAIN(TestUntouchedDialogs)
#include "tst_untoucheddialogs.moc"
