/*
 * Types a name into the file name dialog's edit field, accepts, and compares the chosen file with
 * the typed name placed in the dialog's folder. Each data row picks save or open mode and says
 * whether the file is created beforehand; the one test body then runs once per row, with a fresh
 * temporary folder each time.
 */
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
};

void TestFileNameDialog::typedNameIsTakenAsTyped_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    const QString quoted = QStringLiteral("guardado \"con comillas\".html");
    QTest::newRow("save, quotes in the name") << int(QFileDialog::AcceptSave) << quoted << false;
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
    // The open row needs a file on disk to be accepted, while the save rows name one that isn't
    // there yet.
    if (exists) {
        QFile file(expected);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FileNameDialog dialog(nullptr, QStringLiteral("Guardar como"), dir.path(), QString(),
                          QFileDialog::AcceptMode(mode));
    // A non-native dialog is built of Qt widgets, which lets findChild() reach the line edit by
    // its object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(typed);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenFile(), expected);
}

QTEST_MAIN(TestFileNameDialog)
#include "tst_filenamedialog.moc"
