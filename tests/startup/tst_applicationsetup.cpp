/*
 * Builds Qt widgets inside one test process and checks what they show once ApplicationSetup::setUp
 * has been applied: Spanish texts, the es_ES locale and a window icon. The setup runs once, before
 * the tests, and leaves its results in the application object, which fresh widgets then pick up.
 * The last test looks instead at the folders given to the process through its environment before
 * main().
 */
#include "startup/applicationsetup.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvela;

class TestApplicationSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void standardButtonsInSpanish_data();
    void standardButtonsInSpanish();
    void fileDialogInSpanish();
    void fileTypesInSpanish();
    void widgetsHaveTheSpanishLocale();
    void everyWindowHasTheGlobe();
    void testsKeepToFoldersOfTheirOwn_data();
    void testsKeepToFoldersOfTheirOwn();
};

void TestApplicationSetup::initTestCase()
{
    // Qt Test calls this first and skips the other tests if it fails, so a missing catalogue gives
    // one clear message instead of many text mismatches.
    QVERIFY2(ApplicationSetup::setUp(qApp), "qtbase_es.qm (qt6-translations-l10n) is missing");
}

void TestApplicationSetup::standardButtonsInSpanish_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancelar");
    QTest::newRow("Open") << int(QDialogButtonBox::Open) << QStringLiteral("Abrir");
    QTest::newRow("Save") << int(QDialogButtonBox::Save) << QStringLiteral("Guardar");
    QTest::newRow("Close") << int(QDialogButtonBox::Close) << QStringLiteral("Cerrar");
    QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("Sí");
}

// The buttons of Qt's own dialogs (a file that already exists, the print and colour dialogs)
// come from Qt's catalogue.
void TestApplicationSetup::standardButtonsInSpanish()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    const auto which = QDialogButtonBox::StandardButton(button);
    QDialogButtonBox box(which);
    QPushButton *shown = box.button(which);
    QVERIFY(shown);
    // Qt marks the shortcut letter with an ampersand, so "&Cancelar" is compared as "Cancelar" and
    // the choice of letter does not matter.
    QCOMPARE(shown->text().remove(QLatin1Char('&')), text);
}

void TestApplicationSetup::fileDialogInSpanish()
{
    QFileDialog dialog(nullptr, QStringLiteral("Abrir"));
    // A native dialog may have no Qt labels or buttons to find, so Qt's own widgets are asked for
    // before the search below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("&Nombre de fichero:")), qPrintable(texts.join(u'|')));
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Cancelar"));
}

// The file dialog's "Tipo" column said "Folder".
void TestApplicationSetup::fileTypesInSpanish()
{
    // type() looks at the file system, so the folder has to exist to be described as one.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QAbstractFileIconProvider types;
    QCOMPARE(types.type(QFileInfo(folder.path())), QStringLiteral("Carpeta"));
    // The translation is looked up with its placeholder still in it and filled in afterwards: "%1
    // File" becomes "Archivo %1", then "Archivo zzq".
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg(u"zzq"),
             QStringLiteral("Archivo zzq"));
    // Texts it does not know are left as they are.
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "no such text"),
             QStringLiteral("no such text"));
}

void TestApplicationSetup::widgetsHaveTheSpanishLocale()
{
    QWidget widget;
    QCOMPARE(widget.locale().language(), QLocale::Spanish);
    // A default-constructed QLocale carries the application-wide default, so this also pins the
    // territory, where the widget's check covers only the language.
    QCOMPARE(QLocale().name(), QStringLiteral("es_ES"));
}

void TestApplicationSetup::everyWindowHasTheGlobe()
{
    QWidget window;
    const QImage icon = window.windowIcon().pixmap(64, 64).toImage();
    // A missing icon gives an empty image; stopping here keeps the pixel reads below within range.
    QCOMPARE(icon.size(), QSize(64, 64));
    // The middle of the globe is drawn, its corners are see-through.
    QVERIFY(qAlpha(icon.pixel(32, 32)) > 0);
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
}

void TestApplicationSetup::testsKeepToFoldersOfTheirOwn_data()
{
    QTest::addColumn<int>("location");
    QTest::newRow("settings") << int(QStandardPaths::AppConfigLocation);
    QTest::newRow("all settings") << int(QStandardPaths::GenericConfigLocation);
    QTest::newRow("pages and recovery") << int(QStandardPaths::AppDataLocation);
    QTest::newRow("all data") << int(QStandardPaths::GenericDataLocation);
    QTest::newRow("caches") << int(QStandardPaths::CacheLocation);
    QTest::newRow("runtime") << int(QStandardPaths::RuntimeLocation);
}

// Every test program runs with folders of its own (tests/testfolders.cpp), in the temporary
// folder, never the user's.
void TestApplicationSetup::testsKeepToFoldersOfTheirOwn()
{
    QFETCH(int, location);
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::StandardLocation(location));
    // Only the beginning is compared, since QTemporaryDir replaces the XXXXXX of its template with
    // random characters.
    QVERIFY2(folder.startsWith(QDir::tempPath() + QStringLiteral("/zarvela-test-")),
             qPrintable(folder));
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestApplicationSetup)
#include "tst_applicationsetup.moc"
