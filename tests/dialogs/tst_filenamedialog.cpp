/*
 * Checks two separate things: that a name typed into FileNameDialog comes back unchanged as a path
 * in the dialog's folder, and that CommonDialog::fileTypes turns a "description|pattern" string
 * into the list of types to show. The first drives a real dialog without exec(): show it, fill its
 * name box, accept it, then read the result and the chosen file. The second calls a plain function
 * and needs no dialog.
 */
#include "dialogs/commondialog.h"
#include "dialogs/filenamedialog.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace zarvela;

class TestFileNameDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedNameIsTakenAsTyped_data();
    void typedNameIsTakenAsTyped();
    void fileTypesShowTheirPatternOnce_data();
    void fileTypesShowTheirPatternOnce();
};

void TestFileNameDialog::typedNameIsTakenAsTyped_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    const QString quoted = QStringLiteral("guardado \"con comillas\".html");
    QTest::newRow("save, quotes in the name") << int(QFileDialog::AcceptSave) << quoted << false;
    // The file is created beforehand for this row, since an open dialog takes only a file that
    // exists.
    QTest::newRow("open, quotes in the name") << int(QFileDialog::AcceptOpen) << quoted << true;
    QTest::newRow("save, plain name")
        << int(QFileDialog::AcceptSave) << QStringLiteral("simple.html") << false;
}

// A name with double quotes typed in "Guardar como" was saved as the quoted part alone, in
// the dialog's folder; in "Abir" it gave an English "File not found".
void TestFileNameDialog::typedNameIsTakenAsTyped()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString expected = dir.filePath(typed);
    if (exists) {
        QFile file(expected);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FileNameDialog dialog(nullptr, QStringLiteral("Guardar como"), dir.path(), QString(),
                          QFileDialog::AcceptMode(mode));
    // The name box looked up below belongs to Qt's own dialog; a native one would leave no such
    // child to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(typed);
    dialog.accept();
    // A dialog that turned the name down would stay at Rejected, so this comes before the path is
    // compared.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenFile(), expected);
}

// The types the dialogs offer are written "Description|pattern|...", and a description may
// show its pattern already: "Imágenes GIF (*.gif) (*.gif)" was listed.
void TestFileNameDialog::fileTypesShowTheirPatternOnce_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("pattern in the description")
        << QStringLiteral("Imágenes GIF (*.gif)|*.gif")
        << QStringList{QStringLiteral("Imágenes GIF (*.gif)")};
    // The bracketed list is matched despite its comma and rewritten with spaces, the separator
    // Qt's name filters use.
    QTest::newRow("two patterns, written with a comma")
        << QStringLiteral("Imágenes JPG (*.jpg, *.jpe)|*.jpg;*.jpe")
        << QStringList{QStringLiteral("Imágenes JPG (*.jpg *.jpe)")};
    // The last semicolon must not add an empty fifth pattern; the patterns keep their letter case.
    QTest::newRow("no pattern in the description, a trailing semicolon")
        << QStringLiteral("Todos los archivos de Audio|*.Wav;*.MP3;*.Mid;*.Wma;")
        << QStringList{QStringLiteral("Todos los archivos de Audio (*.Wav *.MP3 *.Mid *.Wma)")};
    // "(HTML)" is no pattern, so it stays and the real patterns are added after it.
    QTest::newRow("words in brackets stay")
        << QStringLiteral("Páginas (HTML)|*.html;*.htm")
        << QStringList{QStringLiteral("Páginas (HTML) (*.html *.htm)")};
    QTest::newRow("several types")
        << QStringLiteral("Imágenes PNG (*.png)|*.png|Todos los archivos (*.*)|*.*")
        << QStringList{QStringLiteral("Imágenes PNG (*.png)"),
                       QStringLiteral("Todos los archivos (*.*)")};
    // Parts are taken in pairs: of these three, the first two make one entry and the third has no
    // partner.
    QTest::newRow("a description without its pattern is left out")
        << QStringLiteral("Imágenes PNG (*.png)|*.png|Sin patrón")
        << QStringList{QStringLiteral("Imágenes PNG (*.png)")};
    QTest::newRow("empty") << QString() << QStringList();
}

void TestFileNameDialog::fileTypesShowTheirPatternOnce()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);
    QCOMPARE(CommonDialog::fileTypes(filter), listed);
}

// The dialog is a widget and needs a QApplication, which this main creates.
QTEST_MAIN(TestFileNameDialog)
#include "tst_filenamedialog.moc"
