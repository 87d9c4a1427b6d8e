#include "mainwindow/viewswitcher.h"

#include "controls/flatbutton.h"

#include <QSignalSpy>
#include <QtTest>

using namespace zarvela;

namespace {

/// Records the copies asked for; the one named in `failing` fails as a page that does not
/// answer.
class FakeCopies : public ViewSync
{
public:
    Status sourceFromDesign() override { return copy(QStringLiteral("source")); }
    Status designFromSource() override { return copy(QStringLiteral("design")); }
    Status previewFromDesign() override { return copy(QStringLiteral("preview")); }

    QString failing;
    QStringList made;

private:
    // A failed copy is not entered in `made`, so the list holds just the copies that went through,
    // in the order they were requested.
    Status copy(const QString &what)
    {
        if (what == failing)
            return Status::failure(QStringLiteral("La página no responde."));
        made << what;
        return {};
    }
};

} // namespace

class TestViewSwitcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void switches_data();
    void switches();
    void marksFromStart();
    void frontTabDrawnOverItsNeighbours_data();
    void frontTabDrawnOverItsNeighbours();
    void failedSwitchKeepsTheViews_data();
    void failedSwitchKeepsTheViews();
    void frontViewTakesTheFocus_data();
    void frontViewTakesTheFocus();
    void previewShownFromItsFirstSelection_data();
    void previewShownFromItsFirstSelection();

private:
    QStringList marks() const;
    QWidget *viewInFront() const;

    // Owns the tabs and views as child widgets. The lists below hold plain pointers that are no
    // longer valid once cleanup() has run, until init() fills them again.
    std::unique_ptr<QWidget> m_parent;
    FakeCopies m_copies;
    QList<FlatButton *> m_tabs;
    QList<QWidget *> m_views;
    ViewSwitcher *m_switcher = nullptr;
};

void TestViewSwitcher::init()
{
    m_parent = std::make_unique<QWidget>();
    // Assigning clears the log and the failure set by an earlier test, while the object keeps the
    // address that the switcher is given.
    m_copies = FakeCopies();
    m_tabs.clear();
    m_views.clear();
    for (int i = 0; i < 3; ++i) {
        m_tabs << new FlatButton(ViewSwitcher::tabCaption(i), m_parent.get());
        m_views << new QWidget(m_parent.get());
    }
    // The views were created in order, so the third would lie on top by itself. The switcher must
    // bring the first one forward when it is constructed, which marksFromStart() checks.
    m_switcher = new ViewSwitcher(&m_copies, m_tabs, m_views, m_parent.get());
}

void TestViewSwitcher::cleanup()
{
    m_parent.reset();
}

QStringList TestViewSwitcher::marks() const
{
    return {m_switcher->tabMark(0), m_switcher->tabMark(1), m_switcher->tabMark(2)};
}

QWidget *TestViewSwitcher::viewInFront() const
{
    // The last of the stacked views among the parent's children is drawn on top.
    QWidget *front = nullptr;
    // Raising a widget moves it to the end of its parent's children, so the list runs from bottom
    // to top. The tabs share the same parent and are passed over.
    for (QObject *child : m_parent->children()) {
        if (m_views.contains(child))
            front = static_cast<QWidget *>(child);
    }
    return front;
}

void TestViewSwitcher::switches_data()
{
    QTest::addColumn<QList<int>>("path"); // the tabs clicked before the last one
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QStringList>("marks");
    const QString z0 = QStringLiteral("Z0"), z1 = QStringLiteral("Z1");
    QTest::newRow("design, Normal")
        << QList<int>{} << 0 << QStringList{} << QStringList{z0, QString(), QString()};
    QTest::newRow("design, HTML") << QList<int>{} << 1 << QStringList{QStringLiteral("source")}
                                  << QStringList{z1, z0, z1};
    // Coming from the design view, the page goes to the source, back to the design and then to the
    // preview, so three copies are expected in that order.
    QTest::newRow("design, Vista previa")
        << QList<int>{} << 2
        << QStringList{QStringLiteral("source"), QStringLiteral("design"),
                       QStringLiteral("preview")}
        << QStringList{z1, z1, QString()};
    // Choosing the source tab while it is in front copies nothing, so text being typed there is
    // not overwritten from the design page.
    QTest::newRow("source, HTML") << QList<int>{1} << 1 << QStringList{} << QStringList{z1, z0, z1};
    // The first copy of the longer route is not needed, as the source is already the newest. The
    // third mark depends on the way taken: a visit to HTML sets it to Z1 and the preview leaves it
    // so, while going straight from the start it is still empty.
    QTest::newRow("source, Vista previa")
        << QList<int>{1} << 2 << QStringList{QStringLiteral("design"), QStringLiteral("preview")}
        << QStringList{z1, z1, z1};
    // Unlike the source tab, the preview tab does its work again when clicked twice, which
    // refreshes the preview.
    QTest::newRow("preview, Vista previa again")
        << QList<int>{2} << 2 << QStringList{QStringLiteral("design"), QStringLiteral("preview")}
        << QStringList{z1, z1, QString()};
    QTest::newRow("preview, Normal")
        << QList<int>{2} << 0 << QStringList{QStringLiteral("design")} << QStringList{z0, z1, z1};
}

void TestViewSwitcher::switches()
{
    QFETCH(QList<int>, path);
    QFETCH(int, to);
    QFETCH(QStringList, copies);
    QFETCH(QStringList, marks);
    for (int tab : path)
        QVERIFY(m_switcher->select(tab));
    // Drops the copies made on the way, so the comparison covers the last click alone.
    m_copies.made.clear();
    QSignalSpy failed(m_switcher, &ViewSwitcher::switchFailed);
    QVERIFY(m_switcher->select(to));
    QCOMPARE(m_copies.made, copies);
    QCOMPARE(this->marks(), marks);
    QCOMPARE(int(m_switcher->front()), to);
    QCOMPARE(viewInFront(), m_views[to]);
    for (int tab = 0; tab < 3; ++tab)
        QCOMPARE(m_tabs[tab]->backColor(),
                 tab == to ? ViewSwitcher::ActiveTabColor : ViewSwitcher::TabColor);
    QCOMPARE(failed.count(), 0);
}

// The "Normal" tab was drawn behind "HTML", its caption seemingly off-centre, until the first
// switch. The tabs overlap as they do in the window (2175 twips wide, 1680 and 1800 apart).
void TestViewSwitcher::frontTabDrawnOverItsNeighbours_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<int>("front");
    QTest::newRow("from the start") << QList<int>{} << 0;
    QTest::newRow("HTML") << QList<int>{1} << 1;
    QTest::newRow("Vista previa") << QList<int>{2} << 2;
    QTest::newRow("back to Normal") << QList<int>{2, 0} << 0;
}

void TestViewSwitcher::frontTabDrawnOverItsNeighbours()
{
    QFETCH(QList<int>, path);
    QFETCH(int, front);
    // The window's measures at 15 twips to the pixel: 2175 / 15 = 145 wide, 1680 / 15 = 112 from
    // the first tab to the second, 1800 / 15 = 120 from the second to the third. The tabs span 144
    // to 288, 256 to 400 and 376 to 520, so neighbours share 33 and 25 pixels.
    const int lefts[] = {144, 256, 376};
    for (int tab = 0; tab < 3; ++tab)
        m_tabs[tab]->setGeometry(lefts[tab], 80, 145, 33);
    for (int tab : path)
        QVERIFY(m_switcher->select(tab));
    const QRect whole = m_tabs[front]->geometry();
    // Corners fall in the shared strips. The right corner of the first tab, x = 288, also lies
    // inside the second, so childAt() tells which of the two is on top.
    for (const QPoint corner : {whole.topLeft(), whole.topRight()})
        QCOMPARE(m_parent->childAt(corner), m_tabs[front]);
}

void TestViewSwitcher::marksFromStart()
{
    QCOMPARE(marks(), (QStringList{QStringLiteral("Z0"), QString(), QString()}));
    QCOMPARE(viewInFront(), m_views[0]);
    QCOMPARE(m_tabs[0]->backColor(), ViewSwitcher::ActiveTabColor);
    QCOMPARE(m_tabs[1]->backColor(), ViewSwitcher::TabColor);
    // Numbers outside 0 to 2 are refused, and the marks stay as they were.
    QVERIFY(!m_switcher->select(3));
    QVERIFY(!m_switcher->select(-1));
    QCOMPARE(marks(), (QStringList{QStringLiteral("Z0"), QString(), QString()}));
}

// A page that does not answer during a switch (a long page still busy in the engine, say)
// must not drop the click silently nor leave the tabs saying a view is in front that never
// received the page.
void TestViewSwitcher::failedSwitchKeepsTheViews_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("tabName");
    QTest::newRow("design to HTML") << 0 << 1 << QStringLiteral("source") << QStringLiteral("HTML");
    QTest::newRow("HTML to design")
        << 1 << 0 << QStringLiteral("design") << QStringLiteral("Normal");
    QTest::newRow("design to preview, the source copy")
        << 0 << 2 << QStringLiteral("source") << QStringLiteral("Vista previa");
    // The copy to the design page succeeds here and the next one fails, so the old view must stay
    // in front even when part of the work has been done.
    QTest::newRow("HTML to preview, the preview's page")
        << 1 << 2 << QStringLiteral("preview") << QStringLiteral("Vista previa");
}

void TestViewSwitcher::failedSwitchKeepsTheViews()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, failing);
    QFETCH(QString, tabName);
    // Reaches the starting view while the copies still work; the failure is set after the marks
    // and colours have been noted.
    QVERIFY(m_switcher->select(from));
    const QStringList marksBefore = marks();
    QList<QColor> colorsBefore;
    for (FlatButton *tab : qAsConst(m_tabs))
        colorsBefore << tab->backColor();

    m_copies.failing = failing;
    QSignalSpy failed(m_switcher, &ViewSwitcher::switchFailed);
    QVERIFY(!m_switcher->select(to));
    QCOMPARE(failed.count(), 1);
    const QString message = failed.at(0).at(0).toString();
    // The message has to name the tab the user clicked, not the one still in front, and to pass on
    // the reason given by the failed copy.
    QVERIFY2(message.contains(QStringLiteral("«%1»").arg(tabName)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("La página no responde.")), qPrintable(message));
    QCOMPARE(int(m_switcher->front()), from);
    QCOMPARE(marks(), marksBefore);
    QCOMPARE(viewInFront(), m_views[from]);
    for (int tab = 0; tab < 3; ++tab)
        QCOMPARE(m_tabs[tab]->backColor(), colorsBefore[tab]);

    // Once the page answers again, the same click works.
    m_copies.failing.clear();
    // A failed switch must leave nothing behind that blocks the next one. From HTML to the
    // preview, for instance, both copies are simply made again.
    QVERIFY(m_switcher->select(to));
    QCOMPARE(int(m_switcher->front()), to);
}

// The views are stacked, all of them shown: a view left behind with the focus took the keys
// the user typed into the one in front.
void TestViewSwitcher::frontViewTakesTheFocus_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("focused");
    QTest::newRow("design, HTML") << QList<int>{} << 1 << QString() << 1;
    QTest::newRow("HTML, Normal") << QList<int>{1} << 0 << QString() << 0;
    QTest::newRow("HTML, Vista previa") << QList<int>{1} << 2 << QString() << 2;
    QTest::newRow("preview, HTML") << QList<int>{2} << 1 << QString() << 1;
    QTest::newRow("Normal again, the focus elsewhere") << QList<int>{} << 0 << QString() << 0;
    QTest::newRow("failed switch, the focus stays")
        << QList<int>{1} << 0 << QStringLiteral("design") << 1;
}

void TestViewSwitcher::frontViewTakesTheFocus()
{
    QFETCH(QList<int>, path);
    QFETCH(int, to);
    QFETCH(QString, failing);
    QFETCH(int, focused);
    for (int tab : path)
        QVERIFY(m_switcher->select(tab));
    // Somewhere else in the window, as after a click into a field of the toolbar.
    auto *field = new QWidget(m_parent.get());
    field->setFocus();
    if (!path.isEmpty())
        m_views[path.last()]->setFocus();
    m_copies.failing = failing;
    QCOMPARE(m_switcher->select(to), failing.isEmpty());
    QCOMPARE(m_parent->focusWidget(), m_views[focused]);
}

// A shown preview started an engine page and process of its own at once, behind the others,
// for a user who might never look at it. Once shown it stays so, stacked like the others.
void TestViewSwitcher::previewShownFromItsFirstSelection_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<bool>("previewFailsLast"); // a switch to the preview that fails, at the end
    QTest::addColumn<bool>("previewShown");
    QTest::newRow("at the start") << QList<int>{} << false << false;
    QTest::newRow("HTML, Normal") << QList<int>{1, 0} << false << false;
    QTest::newRow("Vista previa") << QList<int>{2} << false << true;
    QTest::newRow("Vista previa, HTML, Normal") << QList<int>{2, 1, 0} << false << true;
    QTest::newRow("Vista previa failed") << QList<int>{} << true << false;
}

void TestViewSwitcher::previewShownFromItsFirstSelection()
{
    QFETCH(QList<int>, path);
    QFETCH(bool, previewFailsLast);
    QFETCH(bool, previewShown);
    m_parent->show();
    for (int tab : path)
        QVERIFY(m_switcher->select(tab));
    if (previewFailsLast) {
        m_copies.failing = QStringLiteral("preview");
        QVERIFY(!m_switcher->select(2));
    }
    QCOMPARE(m_views[2]->isVisible(), previewShown);
    QVERIFY(m_views[0]->isVisible());
    QVERIFY(m_views[1]->isVisible());
    QCOMPARE(viewInFront(), m_views[int(m_switcher->front())]);
}

QTEST_MAIN(TestViewSwitcher)
#include "tst_viewswitcher.moc"
