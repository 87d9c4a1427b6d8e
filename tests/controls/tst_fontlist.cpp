/*
 * Checks the font list from its model up to its popup: how it is filled, how the picture of a font
 * name is drawn and cached, and how an entry is chosen or read aloud. The picture tests turn
 * pixmaps into RGB32 images and measure grey levels in them with the helpers below, so they depend
 * on pixel positions and on the thresholds Ink and Black. Expected names come from QFontDatabase,
 * so the rows and the skipped checks vary with the fonts installed. The popup tests show a real
 * window and wait until it is exposed before they open the list.
 */
#include "controls/fontlist.h"
#include "controls/fontlistmodel.h"
#include "controls/fontpicture.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QListView>
#include <QSignalSpy>
#include <QtTest>

using namespace zarvela;

namespace {

constexpr int Ink = 160;  // darker than this is part of a letter, not its soft edge
constexpr int Black = 40; // darker than this is the front "T" or a name

int shade(const QImage &image, int x, int y)
{
    // An image from imageOf is opaque RGB32, so the grey value alone tells how dark a pixel is: 0
    // is black, 255 white.
    return qGray(image.pixel(x, y));
}

QImage imageOf(const QPixmap &picture)
{
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

// The first row of `area` holding a pixel darker than `limit`, -1 if none.
int firstRow(const QImage &image, const QRect &area, int limit, bool fromBottom = false)
{
    for (int i = 0; i < area.height(); ++i) {
        // QRect::bottom() is the last row inside the area, so both directions start on a row that
        // belongs to it.
        const int y = fromBottom ? area.bottom() - i : area.top() + i;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (shade(image, x, y) < limit)
                return y;
        }
    }
    return -1;
}

int darkest(const QImage &image, const QRect &area)
{
    // An area with no pixels gives 255, the same as a white one.
    int result = 255;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            result = qMin(result, shade(image, x, y));
    }
    return result;
}

// The horizontal centre of the ink in row `y` of `area`, weighted by darkness.
qreal inkCentre(const QImage &image, const QRect &area, int y)
{
    qreal weight = 0;
    qreal sum = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        // White weighs nothing and black 255. The half added to x takes the middle of the pixel:
        // equal ink in columns 14 and 15 gives (14.5 + 15.5) / 2 = 15.
        const int ink = 255 - shade(image, x, y);
        weight += ink;
        sum += ink * (x + 0.5);
    }
    // A wholly white row has no centre; -1 lies outside any column and so fails the callers' range
    // checks.
    return weight > 0 ? sum / weight : -1;
}

bool allWhite(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The mask drops the alpha byte, so only the three colours have to be full.
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                return false;
        }
    }
    return true;
}

// Whether `a` and `b` name fonts that are really different faces on this machine.
bool differentFaces(const QFont &a, const QFont &b)
{
    // QFontInfo tells which font was really matched, not which was asked for. Two names that fall
    // back on the same substitute therefore count as one face.
    const QFontInfo one(a);
    const QFontInfo other(b);
    return one.family() != other.family() || one.styleName() != other.styleName();
}

bool writesLatin(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}

} // namespace

class TestFontList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these slots in the order declared, and runs a slot once for each row of the
    // slot with the same name plus _data.
    void listsTheScreenFontsInOrder();
    void fillsLaterOnceFromTheEventLoop();
    void familyOfAName_data();
    void familyOfAName();
    void itemHasThePictureOfItsFont_data();
    void itemHasThePictureOfItsFont();
    void picturesFollowThePixelDensity();
    void logoIsABlackTOverAGreyShadow();
    void longNameIsCutAtTheCellEdge_data();
    void longNameIsCutAtTheCellEdge();
    void openListDrawsOnlyTheEntriesInView();
    void choosing_data();
    void choosing();
    void entriesNamedForScreenReaders();
};

void TestFontList::listsTheScreenFontsInOrder()
{
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    FontList list;
    // The spy has to be listening before fill(), which raises the signal before it returns.
    QSignalSpy filled(&list, &FontList::filled);
    list.fill();
    QCOMPARE(filled.count(), 1);
    QVERIFY(list.isFilled());
    QCOMPARE(list.count(), families.size());
    QCOMPARE(list.model()->rowCount(), families.size());
    for (int k = 0; k < families.size(); ++k) {
        QCOMPARE(list.itemText(k), families.at(k));
        QCOMPARE(list.model()->index(k).data().toString(), families.at(k));
    }
    // Filling chooses nothing; a caller that wants an entry marked has to set the index itself.
    QCOMPARE(list.currentIndex(), -1);
    // Listing draws nothing yet.
    for (int k = 0; k < families.size(); ++k)
        QVERIFY(!list.model()->hasPicture(k));
}

void TestFontList::fillsLaterOnceFromTheEventLoop()
{
    FontList list;
    QSignalSpy filled(&list, &FontList::filled);
    list.fillLater();
    // Two requests before the event loop runs must end in a single fill.
    list.fillLater();
    QVERIFY(!list.isFilled());
    QCOMPARE(list.count(), 0);
    // This is where the event loop gets to run; until then the list has stayed empty.
    QTRY_COMPARE(filled.count(), 1);
    QCOMPARE(list.count(), QFontDatabase::families().size());
    // Once the list is filled a further request does nothing, so the count stays at 1 after
    // another round of events.
    list.fillLater();
    QCoreApplication::processEvents();
    QCOMPARE(filled.count(), 1);
}

void TestFontList::familyOfAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("one foundry") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
    // Only a bracketed part at the end is taken off, together with the blank before it.
    QTest::newRow("foundry named") << QStringLiteral("C059 [urw]") << QStringLiteral("C059");
    QTest::newRow("brackets inside the name")
        << QStringLiteral("Foo [Bar] Baz") << QStringLiteral("Foo [Bar] Baz");
    // Taking the brackets off here would leave an empty family, so the name stays whole.
    QTest::newRow("only brackets") << QStringLiteral("[x]") << QStringLiteral("[x]");
}

void TestFontList::familyOfAName()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QCOMPARE(FontListModel::familyOf(name), family);
}

void TestFontList::itemHasThePictureOfItsFont_data()
{
    QTest::addColumn<int>("row");
    const QStringList families = QFontDatabase::families();
    for (int k = 0; k < families.size(); ++k)
        QTest::addRow("%d %s", k, qPrintable(families.at(k))) << k;
}

void TestFontList::itemHasThePictureOfItsFont()
{
    QFETCH(int, row);
    // A fresh model for each row starts with an empty cache, so the picture can only come from the
    // request made below.
    FontListModel model;
    model.fill();
    const QString family = model.name(row);
    QVERIFY(!model.hasPicture(row));
    const QModelIndex index = model.index(row);
    // Asking for the decoration is what draws the picture; hasPicture() on its own does not.
    const QPixmap shown = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
    QVERIFY(model.hasPicture(row));
    QCOMPARE(shown.size(), FontPicture::Size);
    // Asked again, the picture comes from the cache rather than being drawn anew.
    QCOMPARE(qvariant_cast<QPixmap>(index.data(Qt::DecorationRole)).cacheKey(), shown.cacheKey());
    // The direct call and the decoration role share one cache, hence the same key.
    QCOMPARE(model.picture(row).cacheKey(), shown.cacheKey());

    const FontPicture painter;
    const QImage picture = imageOf(shown);
    // The model must add nothing of its own: a painter used directly gives the same pixels.
    QCOMPARE(picture, imageOf(painter.draw(family)));

    // The name is written in its own font: not in the standard font, nor in a neighbour's.
    if (!writesLatin(family))
        QSKIP("the font has no Latin letters; its name is written in a stand-in font");
    const QFont own = FontPicture::nameFont(family);
    QList<QFont> others{QGuiApplication::font()};
    // The first and the last row have one neighbour, the rows between them two.
    for (int other : {row - 1, row + 1}) {
        if (other >= 0 && other < model.rowCount())
            others.append(FontPicture::nameFont(model.name(other)));
    }
    int compared = 0;
    for (const QFont &other : qAsConst(others)) {
        // Fonts that resolve to the same face would give equal pictures and fail the check for no
        // reason.
        if (!differentFaces(own, other))
            continue;
        ++compared;
        // The same name is drawn in the other font, so a difference can only come from the font.
        // Equal pictures would mean the name was not written in its own.
        QVERIFY2(picture != imageOf(painter.draw(other, family)), qPrintable(other.family()));
    }
    if (compared == 0)
        QSKIP("no other face on this machine to compare with");
}

// On a high-density screen the pictures are drawn anew, sharper, at the same size on screen.
void TestFontList::picturesFollowThePixelDensity()
{
    FontListModel model;
    model.fill();
    const QPixmap plain = model.picture(0);
    QCOMPARE(plain.size(), FontPicture::Size);
    // The new ratio empties the cache; a picture kept from before would have too few pixels.
    model.setDevicePixelRatio(2);
    QVERIFY(!model.hasPicture(0));
    const QPixmap sharp = model.picture(0);
    QCOMPARE(sharp.size(), FontPicture::Size * 2);
    // Twice the pixels at a ratio of 2 come back to the same size on screen.
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(FontPicture::Size));
}

void TestFontList::logoIsABlackTOverAGreyShadow()
{
    const QStringList families = QFontDatabase::families();
    const FontPicture painter;
    const QImage picture = imageOf(painter.draw(families.first()));
    // The logo has the first 30 columns to itself, over the full height of the picture.
    const QRect logo(0, 0, 30, FontPicture::Size.height());

    // The shadow's grey of about 128 is darker than Ink (160) but lighter than Black (40). The
    // first limit therefore finds the shadow's top and the second passes over it to the front's.
    const int shadowTop = firstRow(picture, logo, Ink);
    const int frontTop = firstRow(picture, logo, Black);
    const int frontBottom = firstRow(picture, logo, Black, true);
    QVERIFY(shadowTop >= 0);
    QVERIFY(frontTop >= 0);
    // The shadow's bar shows 3 pixels above the front's, in grey.
    QVERIFY2(qAbs(frontTop - shadowTop - 3) <= 1, qPrintable(QString::number(frontTop)));
    // The row just above the front is left out, since a soft edge of the black bar there would
    // look darker than the shadow. With a gap of 3 rows, 2 are measured.
    const int shadowShade = darkest(picture, QRect(0, shadowTop, 30, frontTop - 1 - shadowTop));
    QVERIFY2(qAbs(shadowShade - 128) <= 16, qPrintable(QString::number(shadowShade)));
    QVERIFY(darkest(picture, logo) < Black);
    // The front is centred in its 30 pixels, the shadow 2.5 pixels to the left of it.
    const qreal shadowCentre = inkCentre(picture, logo, shadowTop);
    // The shadow is measured in its top row, above the front's bar, and the front in its lowest
    // black row.
    const qreal frontCentre = inkCentre(picture, logo, frontBottom);
    QVERIFY2(qAbs(frontCentre - 15) <= 1.5, qPrintable(QString::number(frontCentre)));
    QVERIFY2(qAbs(shadowCentre - 12.5) <= 1.5, qPrintable(QString::number(shadowCentre)));

    // Every picture carries the same logo, whatever the font and name beside it.
    for (const QString &family : {families.last(), QStringLiteral("jjjj")}) {
        // The letter j can reach to the left of where it starts, so a name made of them would show
        // ink spilling into the logo.
        const QImage other = imageOf(painter.draw(FontPicture::nameFont(family), family));
        QCOMPARE(other.copy(logo), picture.copy(logo));
    }
}

void TestFontList::longNameIsCutAtTheCellEdge_data()
{
    QTest::addColumn<QString>("family");
    const QStringList families = QFontDatabase::families();
    QTest::newRow("first screen font") << families.first();
    QTest::newRow("last screen font") << families.last();
    QTest::newRow("no such font") << QStringLiteral("Zarvela No Such Font");
}

void TestFontList::longNameIsCutAtTheCellEdge()
{
    QFETCH(QString, family);
    FontListModel model;
    // Sixty wide letters make the name too long for the cell whatever the family in front of them.
    const QString name = family + QStringLiteral(" ") + QString(60, QLatin1Char('W'));
    model.fill({name});
    const QImage picture = imageOf(model.picture(0));
    QCOMPARE(picture.size(), FontPicture::Size);
    // QRect::right() is the last column inside the cell, so one more gives the first column that
    // must stay white.
    const int edge = FontPicture::NameCell.right() + 1;
    QCOMPARE(edge, 200);
    // Written up to the edge on one line, nothing beyond it.
    QVERIFY(allWhite(picture, QRect(edge, 0, picture.width() - edge, picture.height())));
    // Columns 190 to 199 are the last ones the name may use. Ink in at least five rows there means
    // letters reach the edge, where the dots of an ellipsis would touch only a row or two.
    const QRect lastColumns(edge - 10, 0, 10, picture.height());
    int rowsWithInk = 0;
    for (int y = 0; y < picture.height(); ++y)
        rowsWithInk += darkest(picture, QRect(lastColumns.left(), y, 10, 1)) < Ink ? 1 : 0;
    QVERIFY2(rowsWithInk >= 5, qPrintable(QString::number(rowsWithInk)));
}

// With hundreds of fonts, opening the list must not draw the pictures of entries out of view.
void TestFontList::openListDrawsOnlyTheEntriesInView()
{
    QWidget window;
    window.resize(400, 300);
    FontList list(&window);
    list.setGeometry(20, 30, 249, 22);
    list.hide();
    window.show();
    // The window must be on screen before its position can be mapped to global coordinates below.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names.append(QStringLiteral("Fuente %1").arg(i));
    list.model()->fill(names);

    list.showPopup();
    QVERIFY(list.isPopupVisible());
    // The popup opens right under the control: its top at 30 plus its height of 22 gives 52.
    QCOMPARE(list.popup()->geometry().topLeft(), window.mapToGlobal(QPoint(20, 52)));
    QVERIFY(list.popup()->width() >= 249);
    // Grabbing paints the popup at once, so the pictures it needs have been asked for before they
    // are counted.
    list.popup()->grab();
    int drawn = 0;
    for (int row = 0; row < names.size(); ++row)
        drawn += list.model()->hasPicture(row) ? 1 : 0;
    QVERIFY(list.model()->hasPicture(0));
    QVERIFY(list.model()->hasPicture(list.maxVisibleItems() - 1));
    // One more than the visible number is allowed, for an entry that shows only in part.
    QVERIFY2(drawn <= list.maxVisibleItems() + 1, qPrintable(QString::number(drawn)));
    list.hidePopup();
}

void TestFontList::choosing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("chosen"); // -1: nothing chosen
    QTest::newRow("click on the third entry") << QStringLiteral("click") << 2;
    QTest::newRow("Enter on the second entry") << QStringLiteral("enter") << 1;
    QTest::newRow("Escape closes without a choice") << QStringLiteral("escape") << -1;
}

void TestFontList::choosing()
{
    QFETCH(QString, how);
    QFETCH(int, chosen);
    QWidget window;
    window.resize(400, 300);
    FontList list(&window);
    list.setGeometry(20, 30, 249, 22);
    list.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    list.fill();
    if (list.count() < 3)
        QSKIP("fewer than three screen fonts");
    // Set before the spies exist, so that only the user's choice is counted.
    list.setCurrentIndex(0);
    QSignalSpy activated(&list, &FontList::activated);
    QSignalSpy texts(&list, &FontList::textActivated);

    list.showPopup();
    QListView *view = list.view();
    QCOMPARE(view->currentIndex().row(), 0);
    if (how == QLatin1String("click")) {
        const QRect entry = view->visualRect(list.model()->index(chosen));
        // visualRect() is in the viewport's coordinates, so the click goes to the viewport and not
        // to the view itself.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
    } else if (how == QLatin1String("enter")) {
        // Down moves the mark from entry 0 to entry 1, and Return then chooses it.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        // The mark is moved first, so that Escape has a change to drop: the list must still stand
        // at 0 afterwards.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Escape);
    }

    QVERIFY(!list.isPopupVisible());
    if (chosen < 0) {
        QCOMPARE(activated.count(), 0);
        QCOMPARE(texts.count(), 0);
        QCOMPARE(list.currentIndex(), 0);
        return;
    }
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), chosen);
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.first().first().toString(), QFontDatabase::families().at(chosen));
    QCOMPARE(list.currentIndex(), chosen);
    // Opened again, the list marks the entry chosen.
    list.showPopup();
    QCOMPARE(view->currentIndex().row(), chosen);
    QVERIFY(view->selectionModel()->isSelected(view->currentIndex()));
    list.hidePopup();
}

// The entries are in the popup, a window of its own: a reader walking the window found the
// list with nothing in it, where the size list beside it shows its entries by name.
void TestFontList::entriesNamedForScreenReaders()
{
    // The foundry in brackets is part of what is read out, although familyOf() takes it off to
    // find the font.
    const QStringList names{QStringLiteral("Arial"), QStringLiteral("DejaVu Sans [Foundry]"),
                            QStringLiteral("Courier New")};
    QWidget window;
    FontList list(&window);
    list.setAccessibleName(QStringLiteral("Fuentes"));
    list.hide();
    list.model()->fill(names);
    list.setCurrentIndex(2);

    QAccessibleInterface *windowItem = QAccessible::queryAccessibleInterface(&window);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(windowItem && box);
    // A reader walks down from the window, so the list has to be among the window's children as
    // well as reachable by itself.
    QVERIFY(windowItem->indexOfChild(box) >= 0);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Fuentes"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Courier New"));
    // The only child is the list of entries, and parent and child must agree on its place.
    QCOMPARE(box->childCount(), 1);
    QAccessibleInterface *entries = box->child(0);
    QVERIFY(entries);
    QCOMPARE(box->indexOfChild(entries), 0);
    QCOMPARE(entries->role(), QAccessible::List);
    QCOMPARE(entries->childCount(), int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        QAccessibleInterface *entry = entries->child(row);
        QVERIFY(entry);
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QCOMPARE(entry->text(QAccessible::Name), names.at(row));
    }

    // The reader's way to open the list.
    QAccessibleActionInterface *actions = box->actionInterface();
    // The null test comes first, as an interface without actions would give no object to ask.
    QVERIFY(actions &&
            actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(list.isPopupVisible());
    list.hidePopup();
}

QTEST_MAIN(TestFontList)
#include "tst_fontlist.moc"
