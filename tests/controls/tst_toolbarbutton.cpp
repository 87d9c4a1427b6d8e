/*
 * Tests the toolbar's buttons with the mouse and the clock under the tests' control. ToolbarHover,
 * shared by the buttons, asks a PointerProbe what is under the cursor and whether the left button
 * went down, each time a PollTimer ticks; a test sets the fake pointer, sends events or ticks,
 * then checks state, tracked button, looks and clicks. The states are numbered 1 at rest, 2
 * hovered and polled, 3 pressed. Looks are told from painted pixels, so initTestCase() has to load
 * ButtonFrames before the other slots run. The closing tests cover accessibility and the real
 * SystemPointer.
 */
#include "controls/buttonframes.h"
#include "controls/toolbarbutton.h"
#include "controls/toolbarhover.h"
#include "resources/resources.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QtTest>

#include <utility>

using namespace zarvela;
using namespace std::chrono_literals;

namespace {

// The poll's view of the mouse, set by hand: the cursor is over `under`, and `leftPress`
// says the left button went down since the last read and is still down.
class FakePointer : public PointerProbe
{
public:
    // The point does not matter, since widgetAt() answers `under` for whatever it is given.
    QPoint cursorPos() const override { return QPoint(500, 500); }
    QWidget *widgetAt(const QPoint &) const override { return under; }
    // Reading clears the flag, so a press set once by a test is reported to one read and not again
    // at the next tick.
    bool takeLeftPress() override { return std::exchange(leftPress, false); }

    QWidget *under = nullptr;
    bool leftPress = false;
};

// A poll clock that ticks only when told to.
class ManualTimer : public PollTimer
{
public:
    // Keeps the callback without running it; starting again replaces both the period and the
    // callback.
    void start(std::chrono::milliseconds period, std::function<void()> tick) override
    {
        this->period = period;
        onTick = std::move(tick);
        active = true;
    }
    // The callback is kept, but tick() looks at `active` first, so a tick after stop() does
    // nothing.
    void stop() override { active = false; }
    void tick()
    {
        if (active)
            onTick();
    }

    std::chrono::milliseconds period{0};
    std::function<void()> onTick;
    bool active = false;
};

// Two neighbouring buttons, A and B, sharing one poll, with a marker icon each.
struct Toolbar
{
    Toolbar()
    {
        // A button is 27 px wide, so B begins where A ends and the two do not overlap.
        b->move(27, 0);
        a->setIcon(markerIcon());
        b->setIcon(markerIcon());
        // Shown last, when both buttons have their place and icon. Showing a button makes it the
        // tracked one, which the rows that show B rely on.
        window.show();
    }

    // Green, with its top-left pixel red so that its place can be found.
    static QPixmap markerIcon()
    {
        // The format has no alpha, so the icon is painted without blending and the marker's colour
        // can be compared exactly.
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(0, 160, 0));
        image.setPixelColor(0, 0, Marker);
        return QPixmap::fromImage(image);
    }

    // paintLook() counts the pixels of this colour over the whole button, so neither the frames
    // nor the back colour may contain it.
    static inline const QColor Marker{255, 0, 0};

    // `hover` owns the probe and the timer through the unique_ptrs below; these plain pointers are
    // for the tests to set and read. Members are initialised in order of declaration, so both must
    // stay above `hover`, and `hover` above the buttons that receive its address.
    FakePointer *pointer = new FakePointer;
    ManualTimer *timer = new ManualTimer;
    ToolbarHover hover{std::unique_ptr<PointerProbe>(pointer), std::unique_ptr<PollTimer>(timer)};
    // The buttons are children of the window and are deleted with it. Being declared after
    // `hover`, the window is destroyed first, so the buttons still find the hover object alive
    // when they go.
    QWidget window;
    ToolbarButton *a = new ToolbarButton(&window, &hover);
    ToolbarButton *b = new ToolbarButton(&window, &hover);
};

// Above the icon, where only the frame (or the bare back colour) shows.
const QPoint FrameSample(13, 2);

// The look a button shows, told from its pixels; 0 when no look matches.
int lookOf(ToolbarButton *button)
{
    // The three frames are tried first; the bare back colour then means the disabled look, which
    // has no frame. This works because the frames differ from each other and from the back colour
    // at FrameSample, as framesComeFromResources() checks.
    const QColor shown = button->grab().toImage().pixelColor(FrameSample);
    for (ButtonLook look : {ButtonLook::Normal, ButtonLook::Hover, ButtonLook::Pressed}) {
        if (ButtonFrames::forLook(look).pixelColor(FrameSample) == shown)
            return int(look);
    }
    return shown == ButtonFrames::backColor() ? int(ButtonLook::Disabled) : 0;
}

void moveOver(QWidget *widget)
{
    // (13, 13) is the middle of a 27 px button, and no button is down, as in a plain hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(13, 13), widget->mapToGlobal(QPointF(13, 13)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The event does not move the fake cursor. A test sets FakePointer::under to match, since the
    // next tick asks the pointer and not this event.
    QCoreApplication::sendEvent(widget, &move);
}

// A release on `widget` (the one pressed, which keeps the mouse), with the pointer over it or
// dragged off it.
void release(QWidget *widget, Qt::MouseButton button, bool over = true)
{
    // (13, 60) is below a button 27 px high, so the event itself tells that the release fell
    // outside.
    const QPointF at = over ? QPointF(13, 13) : QPointF(13, 60);
    // A release names the button that went up and leaves it out of the set still held, which is
    // empty here.
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &up);
}

// Serves twice in a row of transitions(): for where the fake cursor is put and for which button
// must be tracked afterwards.
enum class Where { Nowhere, OverA, OverB };
// The one thing that happens in a row of transitions(), once its starting state is reached.
enum class Step {
    MoveOverA,
    MoveOverB,
    Tick,
    LeftUpOnA,
    RightUpOnA,
    LeftUpOnB,
    ShowB,
    // Released over A while the platform names no widget of ours under its cursor.
    LeftUpOnAUnseen,
};

} // namespace

// Lets these types be columns of a data table, whose cells are read back by type in QFETCH. The
// macro belongs at global scope, after the types it names.
Q_DECLARE_METATYPE(Where)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(ButtonLook)
Q_DECLARE_METATYPE(ToolbarButton::IconPlacement)

class TestToolbarButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void framesComeFromResources_data();
    void framesComeFromResources();
    void everyCommandHasItsOwnIcon();
    void paintLook_data();
    void paintLook();
    void looks_data();
    void looks();
    void transitions_data();
    void transitions();
    void oneButtonHoveredAtATime();
    void disabledButtonLeavesThePoll_data();
    void disabledButtonLeavesThePoll();
    void destroyedButtonLeavesThePoll();
    void accessibleNameFollowsToolTip();
    void screenReaderPressesAPushButton_data();
    void screenReaderPressesAPushButton();
    void systemPointerReadsEachLeftPressOnce_data();
    void systemPointerReadsEachLeftPressOnce();
};

void TestToolbarButton::initTestCase()
{
    // Qt Test runs this slot ahead of the others, _data() slots included, and these already read
    // pixels of the frames. If it fails, the other tests are not run.
    QString error;
    QVERIFY2(ButtonFrames::load(&error), qPrintable(error));
}

void TestToolbarButton::framesComeFromResources_data()
{
    QTest::addColumn<QImage>("frame");
    // `blue` asks for a middle with more blue than red; without it each channel must lie within 16
    // of the back colour.
    QTest::addColumn<bool>("blue");
    QTest::newRow("normal: pale, almost the back colour") << ButtonFrames::normal() << false;
    QTest::newRow("hover") << ButtonFrames::hover() << true;
    QTest::newRow("pressed") << ButtonFrames::pressed() << true;
}

void TestToolbarButton::framesComeFromResources()
{
    QFETCH(QImage, frame);
    QFETCH(bool, blue);
    QCOMPARE(frame.size(), QSize(27, 27));
    // Without alpha a painted frame pixel is the same as the one in the image, which lookOf()
    // needs to recognise a look.
    QVERIFY(!frame.hasAlphaChannel());
    // The corners have the back colour in each frame, so paintLook() can expect it at (0, 0) with
    // a frame or without.
    for (const QPoint corner : {QPoint(0, 0), QPoint(26, 0), QPoint(0, 26), QPoint(26, 26)})
        QCOMPARE(frame.pixelColor(corner), ButtonFrames::backColor());
    const QColor middle = frame.pixelColor(13, 13);
    if (blue) {
        QVERIFY(middle.blue() > middle.red());
    } else {
        const QColor back = ButtonFrames::backColor();
        QVERIFY(qAbs(middle.red() - back.red()) < 16);
        QVERIFY(qAbs(middle.green() - back.green()) < 16);
        QVERIFY(qAbs(middle.blue() - back.blue()) < 16);
    }
    // The looks must be told apart where the tests sample them.
    int same = 0;
    for (const QImage &other :
         {ButtonFrames::normal(), ButtonFrames::hover(), ButtonFrames::pressed()})
        same += other.pixelColor(FrameSample) == frame.pixelColor(FrameSample);
    // The frame is compared with all three, itself among them, so a count of one means that
    // neither of the others shares its colour at FrameSample.
    QCOMPARE(same, 1);
    QVERIFY(frame.pixelColor(FrameSample) != ButtonFrames::backColor());
    // The disabled look has no image of its own: a null frame is what paintLook() takes for "draw
    // no frame".
    QVERIFY(ButtonFrames::disabled().isNull());
}

void TestToolbarButton::everyCommandHasItsOwnIcon()
{
    QList<QImage> icons;
    for (int index = 0; index < ToolbarIconCount; ++index) {
        const QImage icon = toolbarIcon(index).toImage();
        QVERIFY2(!icon.isNull(), qPrintable(toolbarIconPath(index)));
        QCOMPARE(icon.size(), QSize(16, 16));
        // Each icon is compared with the ones before it, which covers every pair once.
        for (int other = 0; other < icons.size(); ++other)
            QVERIFY2(icons[other] != icon,
                     qPrintable(QStringLiteral("%1 and %2 look alike").arg(other).arg(index)));
        icons << icon;
    }
    // One below the first index and one past the last: out of range gives a null pixmap.
    QVERIFY(toolbarIcon(-1).isNull());
    QVERIFY(toolbarIcon(ToolbarIconCount).isNull());
}

void TestToolbarButton::paintLook_data()
{
    QTest::addColumn<QImage>("frame");
    QTest::addColumn<ToolbarButton::IconPlacement>("placement");
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<QColor>("around"); // at FrameSample
    QTest::addColumn<QPoint>("marker"); // where the icon's top-left pixel lands; null: no icon

    using P = ToolbarButton::IconPlacement;
    const QImage hover = ButtonFrames::hover();
    const QColor onHover = hover.pixelColor(FrameSample);
    const QColor back = ButtonFrames::backColor();
    // 27 / 2 is 13 in whole pixels, and less 8, half of the 16 px icon, that is 5.
    QTest::newRow("centred: half the size less 8 px")
        << hover << P::Centred << true << onHover << QPoint(5, 5);
    // 10 twips are two thirds of a pixel and count as a whole one, to the right and down: 5 + 1 =
    // 6.
    QTest::newRow("shifted 10 twips, one whole pixel")
        << hover << P::Shifted << true << onHover << QPoint(6, 6);
    // The button does have an icon here; the placement alone keeps it from being drawn.
    QTest::newRow("no icon placed") << hover << P::None << true << onHover << QPoint();
    // Without a frame the placement counts for nothing: in this row and the next two the icon
    // lands on (5, 5).
    QTest::newRow("no frame: bare and centred")
        << QImage() << P::Centred << true << back << QPoint(5, 5);
    QTest::newRow("no frame ignores the shift")
        << QImage() << P::Shifted << true << back << QPoint(5, 5);
    QTest::newRow("no frame shows the icon all the same")
        << QImage() << P::None << true << back << QPoint(5, 5);
    QTest::newRow("button without an icon") << hover << P::Shifted << false << onHover << QPoint();
    QTest::newRow("without icon nor frame") << QImage() << P::None << false << back << QPoint();
}

void TestToolbarButton::paintLook()
{
    QFETCH(QImage, frame);
    QFETCH(ToolbarButton::IconPlacement, placement);
    QFETCH(bool, withIcon);
    QFETCH(QColor, around);
    QFETCH(QPoint, marker);
    Toolbar toolbar;
    ToolbarButton *button = toolbar.a;
    // A null pixmap takes away the icon that Toolbar's constructor gave the button.
    if (!withIcon)
        button->setIcon(QPixmap());

    button->paintLook(frame, placement);

    // grab() paints the button anew, so the frame and placement given to paintLook() must be kept
    // by the button and not just drawn once.
    const QImage shown = button->grab().toImage();
    QCOMPARE(shown.size(), QSize(27, 27));
    QCOMPARE(shown.pixelColor(0, 0), ButtonFrames::backColor());
    QCOMPARE(shown.pixelColor(FrameSample), around);
    // Counting over the whole button also finds an icon drawn where none belongs, or at a second
    // place, which a look at the expected point alone would miss.
    int markers = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            markers += shown.pixelColor(x, y) == Toolbar::Marker;
    // QPoint() is (0, 0) and isNull() holds for just that point, so (0, 0) cannot be used as a
    // place where the marker is expected.
    QCOMPARE(markers, marker.isNull() ? 0 : 1);
    if (!marker.isNull())
        QCOMPARE(shown.pixelColor(marker), Toolbar::Marker);
}

void TestToolbarButton::looks_data()
{
    QTest::addColumn<ButtonLook>("look");
    QTest::addColumn<QColor>("around");
    QTest::addColumn<QPoint>("marker");
    QTest::newRow("1 normal") << ButtonLook::Normal
                              << ButtonFrames::normal().pixelColor(FrameSample) << QPoint(5, 5);
    QTest::newRow("2 hover") << ButtonLook::Hover << ButtonFrames::hover().pixelColor(FrameSample)
                             << QPoint(5, 5);
    QTest::newRow("3 pressed: icon moved right and down")
        << ButtonLook::Pressed << ButtonFrames::pressed().pixelColor(FrameSample) << QPoint(6, 6);
    QTest::newRow("4 disabled: no frame, icon centred")
        << ButtonLook::Disabled << ButtonFrames::backColor() << QPoint(5, 5);
}

void TestToolbarButton::looks()
{
    QFETCH(ButtonLook, look);
    QFETCH(QColor, around);
    QFETCH(QPoint, marker);
    Toolbar toolbar;
    // setLook() is static and takes the button, so a look can be reached with no poll and no mouse
    // event.
    ToolbarHover::setLook(toolbar.a, look);
    const QImage shown = toolbar.a->grab().toImage();
    QCOMPARE(shown.pixelColor(FrameSample), around);
    QCOMPARE(shown.pixelColor(marker), Toolbar::Marker);
}

void TestToolbarButton::transitions_data()
{
    // A row gives the starting state, the step, the cursor and a waiting left press, then what
    // must hold afterwards: state, tracked button, poll, both looks and both click counts.
    QTest::addColumn<int>("from");
    QTest::addColumn<Step>("step");
    QTest::addColumn<Where>("cursor");
    QTest::addColumn<bool>("leftPress");
    QTest::addColumn<int>("state");
    QTest::addColumn<Where>("tracked");
    QTest::addColumn<bool>("polling");
    QTest::addColumn<ButtonLook>("lookA");
    QTest::addColumn<ButtonLook>("lookB");
    QTest::addColumn<int>("clicksA");
    QTest::addColumn<int>("clicksB");

    const auto N = ButtonLook::Normal;
    const auto H = ButtonLook::Hover;
    const auto P = ButtonLook::Pressed;
    const auto A = Where::OverA;
    const auto B = Where::OverB;
    const auto away = Where::Nowhere;
    // clang-format off
    QTest::newRow("1, move over A: hover look, poll starts")
        << 1 << Step::MoveOverA << A << false << 2 << A << true << H << N << 0 << 0;
    // A release counts as a click even when no move came before it, and it starts the poll as a
    // move would.
    QTest::newRow("1, release over A: hover look and click")
        << 1 << Step::LeftUpOnA << A << false << 2 << A << true << H << N << 1 << 0;
    // With nothing hovered, showing a button changes which one is tracked and neither the looks
    // nor the poll.
    QTest::newRow("1, show B: B tracked")
        << 1 << Step::ShowB << away << false << 1 << B << false << N << N << 0 << 0;

    // State 3 runs without a poll: the release that ends it is delivered to the pressed button
    // itself.
    QTest::newRow("2, tick, new press over A: pressed look, poll stops")
        << 2 << Step::Tick << A << true << 3 << A << false << P << N << 0 << 0;
    // The press was not on A, so A goes back to normal and the poll ends. A stays the tracked
    // button, though it is no longer lit.
    QTest::newRow("2, tick, new press elsewhere: normal look")
        << 2 << Step::Tick << away << true << 1 << A << false << N << N << 0 << 0;
    // A tick deals with the tracked button alone. B lights up from a mouse event of its own and
    // not from the poll finding the cursor there.
    QTest::newRow("2, tick, new press over B: A normal, B untouched")
        << 2 << Step::Tick << B << true << 1 << A << false << N << N << 0 << 0;
    QTest::newRow("2, tick, cursor gone: normal look")
        << 2 << Step::Tick << away << false << 1 << A << false << N << N << 0 << 0;
    QTest::newRow("2, tick, cursor on B: A normal, B untouched")
        << 2 << Step::Tick << B << false << 1 << A << false << N << N << 0 << 0;
    QTest::newRow("2, tick, still over A: nothing, poll goes on")
        << 2 << Step::Tick << A << false << 2 << A << true << H << N << 0 << 0;
    QTest::newRow("2, left release over A: click")
        << 2 << Step::LeftUpOnA << A << false << 2 << A << true << H << N << 1 << 0;
    // A release of either mouse button clicks, although just a left press brings the pressed look,
    // since takeLeftPress() is all the poll asks about.
    QTest::newRow("2, right release over A: click")
        << 2 << Step::RightUpOnA << A << false << 2 << A << true << H << N << 1 << 0;
    QTest::newRow("2, release with the cursor elsewhere: no click")
        << 2 << Step::LeftUpOnA << away << false << 2 << A << true << H << N << 0 << 0;
    // A desktop that keeps no cursor of its own, or does not tell where the windows are,
    // names another window (the mapping window) or none: the click was lost.
    QTest::newRow("2, release over A the platform does not see: click")
        << 2 << Step::LeftUpOnAUnseen << away << false << 2 << A << true << H << N << 1 << 0;
    // Moves count in state 1 alone. That the cursor has left a hovered button is noticed by the
    // tick and not by a move elsewhere.
    QTest::newRow("2, move over A: ignored")
        << 2 << Step::MoveOverA << A << false << 2 << A << true << H << N << 0 << 0;
    QTest::newRow("2, move over B: ignored")
        << 2 << Step::MoveOverB << B << false << 2 << A << true << H << N << 0 << 0;
    // The cursor reached B and clicked it within one poll period: A must not stay lit.
    QTest::newRow("2, release on B before the poll: B takes over, A normal")
        << 2 << Step::LeftUpOnB << B << false << 2 << B << true << N << H << 0 << 1;
    // A button shown while another is hovered: the hovered one must not stay lit.
    QTest::newRow("2, show B: B tracked, A normal")
        << 2 << Step::ShowB << A << false << 1 << B << false << N << N << 0 << 0;

    QTest::newRow("3, left release over A: click, hover look, poll again")
        << 3 << Step::LeftUpOnA << A << false << 2 << A << true << H << N << 1 << 0;
    QTest::newRow("3, right release over A: click")
        << 3 << Step::RightUpOnA << A << false << 2 << A << true << H << N << 1 << 0;
    // The look turns to hover although the cursor is away. The poll runs again, and its next tick
    // puts A back to normal, as in the row "2, tick, cursor gone".
    QTest::newRow("3, dragged off and released: hover look, no click")
        << 3 << Step::LeftUpOnA << away << false << 2 << A << true << H << N << 0 << 0;
    QTest::newRow("3, move over A: ignored")
        << 3 << Step::MoveOverA << A << false << 3 << A << false << P << N << 0 << 0;
    QTest::newRow("3, move over B: ignored")
        << 3 << Step::MoveOverB << B << false << 3 << A << false << P << N << 0 << 0;
    // A loses its pressed look without a click, since its release has not come.
    QTest::newRow("3, show B: B tracked, A normal")
        << 3 << Step::ShowB << A << false << 1 << B << false << N << N << 0 << 0;
    // clang-format on
}

void TestToolbarButton::transitions()
{
    QFETCH(int, from);
    QFETCH(Step, step);
    QFETCH(Where, cursor);
    QFETCH(bool, leftPress);
    QFETCH(int, state);
    QFETCH(Where, tracked);
    QFETCH(bool, polling);
    QFETCH(ButtonLook, lookA);
    QFETCH(ButtonLook, lookB);
    QFETCH(int, clicksA);
    QFETCH(int, clicksB);

    Toolbar toolbar;
    ToolbarButton *a = toolbar.a;
    ToolbarButton *b = toolbar.b;
    // State 2 is reached by a move with the fake cursor on A. State 3 needs that first and then a
    // press found by a tick, so the second condition adds to this one and is no alternative to it.
    if (from >= 2) {
        toolbar.pointer->under = a;
        moveOver(a);
    }
    if (from == 3) {
        toolbar.pointer->leftPress = true;
        toolbar.timer->tick();
    }
    // Makes sure of the starting state, so that a setup gone wrong is not taken for a wrong
    // transition.
    QCOMPARE(int(toolbar.hover.state()), from);

    QSignalSpy clickedA(a, &ToolbarButton::clicked);
    QSignalSpy clickedB(b, &ToolbarButton::clicked);
    // A step may read the pointer at once, so cursor and press are in place before it. An unseen
    // press would stay set until some later tick.
    toolbar.pointer->under = cursor == Where::OverA ? a : cursor == Where::OverB ? b : nullptr;
    toolbar.pointer->leftPress = leftPress;
    switch (step) {
    case Step::MoveOverA:
        moveOver(a);
        break;
    case Step::MoveOverB:
        moveOver(b);
        break;
    case Step::Tick:
        toolbar.timer->tick();
        break;
    case Step::LeftUpOnA:
        // The event's position follows the `cursor` column, so event and fake pointer agree;
        // LeftUpOnAUnseen is the step where they do not.
        release(a, Qt::LeftButton, cursor == Where::OverA);
        break;
    case Step::RightUpOnA:
        release(a, Qt::RightButton, cursor == Where::OverA);
        break;
    case Step::LeftUpOnB:
        release(b, Qt::LeftButton, cursor == Where::OverB);
        break;
    case Step::LeftUpOnAUnseen:
        // The event lies over A while the fake pointer names no widget, so the click has to be
        // decided by the event's own position.
        release(a, Qt::LeftButton);
        break;
    case Step::ShowB:
        // B is visible since the window was shown, and show() on a visible widget sends no show
        // event, so it is hidden first.
        b->hide();
        b->show();
        break;
    }

    QCOMPARE(int(toolbar.hover.state()), state);
    // Any value but OverA is read as B here, so a row cannot use Nowhere to expect that no button
    // is tracked.
    QCOMPARE(toolbar.hover.trackedButton(), tracked == Where::OverA ? a : b);
    QCOMPARE(toolbar.hover.isPolling(), polling);
    // The timer is asked as well, since a poll flag that changed without starting or stopping the
    // clock would pass the check above.
    QCOMPARE(toolbar.timer->active, polling);
    if (polling)
        QCOMPARE(toolbar.timer->period, 50ms);
    QCOMPARE(lookOf(a), int(lookA));
    QCOMPARE(lookOf(b), int(lookB));
    QCOMPARE(clickedA.count(), clicksA);
    QCOMPARE(clickedB.count(), clicksB);
}

// While A is hovered the cursor moves on to B: B lights up only once the poll has put A back.
void TestToolbarButton::oneButtonHoveredAtATime()
{
    Toolbar toolbar;
    toolbar.pointer->under = toolbar.a;
    moveOver(toolbar.a);
    toolbar.pointer->under = toolbar.b;
    moveOver(toolbar.b);
    QCOMPARE(lookOf(toolbar.a), int(ButtonLook::Hover));
    QCOMPARE(lookOf(toolbar.b), int(ButtonLook::Normal));

    // The tick puts A back but does not light B, though the cursor is already there; that takes
    // another move over B.
    toolbar.timer->tick();
    QCOMPARE(lookOf(toolbar.a), int(ButtonLook::Normal));
    moveOver(toolbar.b);
    QCOMPARE(lookOf(toolbar.a), int(ButtonLook::Normal));
    QCOMPARE(lookOf(toolbar.b), int(ButtonLook::Hover));
    QCOMPARE(toolbar.hover.trackedButton(), toolbar.b);
    QCOMPARE(toolbar.hover.state(), ToolbarHover::State::Hover);
}

void TestToolbarButton::disabledButtonLeavesThePoll_data()
{
    QTest::addColumn<bool>("byItsOwnClick");
    QTest::newRow("disabled while hovered") << false;
    // A command that leaves nothing more to do disables its own button from the click.
    QTest::newRow("disabled by its own click") << true;
}

// A disabled button gets no mouse input, so a poll left running on it would later paint it
// in the normal, pressed or hover look as though it were enabled.
void TestToolbarButton::disabledButtonLeavesThePoll()
{
    QFETCH(bool, byItsOwnClick);
    Toolbar toolbar;
    ToolbarButton *a = toolbar.a;
    toolbar.pointer->under = a;
    moveOver(a);
    if (byItsOwnClick) {
        // The slot runs while the release is still being handled, so A becomes disabled in the
        // middle of it. The hover look and the poll that a release brings must not win over that.
        connect(a, &ToolbarButton::clicked, a, [a] { a->setEnabled(false); });
        release(a, Qt::LeftButton);
    } else {
        a->setEnabled(false);
    }
    QCOMPARE(toolbar.hover.state(), ToolbarHover::State::Normal);
    QVERIFY(!toolbar.hover.isPolling());
    QCOMPARE(lookOf(a), int(ButtonLook::Disabled));
    // The icon is still drawn, at the centred place that a missing frame gives it.
    QCOMPARE(a->grab().toImage().pixelColor(5, 5), Toolbar::Marker);

    moveOver(a); // not delivered to a disabled button
    QCOMPARE(toolbar.hover.state(), ToolbarHover::State::Normal);

    // Enabling brings the normal look even though the fake cursor is still on A; hover returns
    // with the next move.
    a->setEnabled(true);
    QCOMPARE(lookOf(a), int(ButtonLook::Normal));
    moveOver(a);
    QCOMPARE(lookOf(a), int(ButtonLook::Hover));

    // Shown while disabled, a button keeps the disabled look.
    a->setEnabled(false);
    // B is not needed here: hiding and showing A sends it a show event, which must not give it the
    // normal look.
    a->hide();
    a->show();
    QCOMPARE(lookOf(a), int(ButtonLook::Disabled));
}

void TestToolbarButton::destroyedButtonLeavesThePoll()
{
    Toolbar toolbar;
    toolbar.pointer->under = toolbar.a;
    moveOver(toolbar.a);
    // Without this `under` would point at the deleted button, and widgetAt() would hand that out
    // at the next read.
    toolbar.pointer->under = nullptr;
    // Deleting a child takes it out of its parent, so the window does not delete it a second time.
    delete toolbar.a;
    QCOMPARE(toolbar.hover.state(), ToolbarHover::State::Normal);
    QVERIFY(!toolbar.hover.isPolling());
    QVERIFY(!toolbar.hover.trackedButton());
    // Checks that a tick after the deletion brings nothing back, and that the shared hover object
    // still serves B.
    toolbar.timer->tick();
    moveOver(toolbar.b);
    QCOMPARE(lookOf(toolbar.b), int(ButtonLook::Hover));
}

void TestToolbarButton::accessibleNameFollowsToolTip()
{
    Toolbar toolbar;
    toolbar.a->setToolTip(QStringLiteral("Negrita"));
    QCOMPARE(toolbar.a->accessibleName(), QStringLiteral("Negrita"));
    // A second tooltip shows that the name follows each change and is not just taken from the
    // first.
    toolbar.a->setToolTip(QStringLiteral("Cortar"));
    QCOMPARE(toolbar.a->accessibleName(), QStringLiteral("Cortar"));
}

// A screen reader saw the toolbar's buttons as fillers it could neither name as buttons nor
// press.
void TestToolbarButton::screenReaderPressesAPushButton_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled: the press does nothing") << false;
}

void TestToolbarButton::screenReaderPressesAPushButton()
{
    QFETCH(bool, enabled);
    Toolbar toolbar;
    toolbar.a->setToolTip(QStringLiteral("Negrita"));
    toolbar.a->setEnabled(enabled);
    // QAccessible keeps and owns the interface, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(toolbar.a);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Negrita"));
    QCOMPARE(accessible->state().disabled, !enabled);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicked(toolbar.a, &ToolbarButton::clicked);
    // The press comes with no mouse event at all and must still emit clicked(), unless the button
    // is disabled.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), enabled ? 1 : 0);
}

void TestToolbarButton::systemPointerReadsEachLeftPressOnce_data()
{
    // P/R: left button down/up, p/r: right button, D: the second press of a double click;
    // + and -: a read that must say pressed, or not.
    QTest::addColumn<QString>("script");
    // The first read finds nothing. After the press one read says so, the next does not although
    // the button is still held, and the release adds nothing.
    QTest::newRow("a held press is read once") << QStringLiteral("-P+-R-");
    // A press that is over before the read is not reported: the answer is about a button that is
    // still down.
    QTest::newRow("pressed and released between reads") << QStringLiteral("PR-");
    QTest::newRow("right button does not count") << QStringLiteral("p-r-");
    // The second press of a double click reaches a widget as MouseButtonDblClick and not as
    // MouseButtonPress, and must be reported like the first.
    QTest::newRow("second press of a double click") << QStringLiteral("P+D+R-");
}

void TestToolbarButton::systemPointerReadsEachLeftPressOnce()
{
    QFETCH(QString, script);
    QWidget window;
    window.resize(50, 50);
    window.show();
    // The script's presses go to the QWindow, which windowHandle() gives only once the native
    // window exists.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow *handle = window.windowHandle();
    // Created before the script starts, so that the presses in it happen while the pointer exists.
    SystemPointer pointer;
    const QPoint at(10, 10);
    for (int i = 0; i < script.size(); ++i) {
        const QString where = QStringLiteral("step %1 of %2").arg(i).arg(script);
        switch (script.at(i).toLatin1()) {
        case 'P':
            QTest::mousePress(handle, Qt::LeftButton, {}, at);
            break;
        case 'R':
            QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
            break;
        case 'p':
            QTest::mousePress(handle, Qt::RightButton, {}, at);
            break;
        case 'r':
            QTest::mouseRelease(handle, Qt::RightButton, {}, at);
            break;
        case 'D': {
            // Sent by hand, because QTest::mouseDClick() plays a whole series of presses and
            // releases with no room for the reads in between.
            QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), window.mapToGlobal(at),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &second);
            break;
        }
        case '+':
            QVERIFY2(pointer.takeLeftPress(), qPrintable(where));
            break;
        case '-':
            QVERIFY2(!pointer.takeLeftPress(), qPrintable(where));
            break;
        }
    }
}

QTEST_MAIN(TestToolbarButton)
#include "tst_toolbarbutton.moc"
