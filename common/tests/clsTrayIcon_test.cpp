/*
 * Checks clsTrayIcon's tray icons, which are kept in the numbered slots of modTrayIcon and shown
 * through NotificationArea. Each test forces tray availability on or off and builds icons for
 * Receiver windows. It then inspects three things: the slot records, the QSystemTrayIcon found by
 * window handle, and the mouse moves each Receiver records. TearDown kills every slot, resets the
 * slot table and clears the forced availability, so no icon carries into the next test.
 */
#include "common/clsTrayIcon.h"
#include "common/modTrayIcon.h"
#include "platform/ui/NotificationArea.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::NotificationArea;
using platform::testing::ScriptedPresenter;

namespace {

// A notification window: a hidden picture box that records the x positions of the mouse
// moves it receives.
class Receiver : public QLabel {
public:
    Receiver()
    {
        QPixmap picture(16, 16);
        picture.fill(Qt::darkCyan);
        setPixmap(picture);
    }

    // Slot records and trayIcon lookups both compare against this handle.
    std::int32_t handle() { return platform::windowHandle(this); }

    QList<int> moves;
    std::function<void()> onMove;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The x position is recorded because the tests read it as the message number a tray
        // activation was turned into.
        moves.append(static_cast<int>(event->position().x()));
        // onMove lets a test act from inside the handler while the activation is still being
        // delivered.
        if (onMove)
            onMove();
    }
};

class TrayIcons : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (std::int16_t slot = 0; slot < modTrayIcon::kSlotCount; ++slot)
            tray.KillTrayIcon(slot);
        modTrayIcon::trayIconSlots() = {};
        NotificationArea::setAvailableForTesting(std::nullopt);
    }

    // Looks up the displayed icon by the receiver's handle and id 1. A null result means nothing
    // is shown.
    QSystemTrayIcon* shownIcon(Receiver& receiver) { return NotificationArea::trayIcon(receiver.handle(), 1); }

    ScriptedPresenter presenter; // no box may come up
    clsTrayIcon tray;
    Receiver main;
    Receiver stop;
};

TEST_F(TrayIcons, WithoutATrayTheCallsSucceedButNothingIsVisible)
{
    // With no tray the icon is still recorded in its slot and counted as added, but
    // IsTrayIconVisible stays false.
    NotificationArea::setAvailableForTesting(false);
    tray.InitTrayIcon(1, &main, u"Jubilox"_s, &main);
    const platform::NotifyIconData& slot = modTrayIcon::trayIconSlots()[1];
    EXPECT_EQ(slot.window, main.handle());
    EXPECT_EQ(slot.id, 1);
    EXPECT_EQ(slot.flags, 7);
    EXPECT_EQ(slot.callbackMessage, 512);
    EXPECT_EQ(slot.tip, u"Jubilox"_s);
    EXPECT_EQ(tray.IsTrayIconVisible(), kFalse);
    EXPECT_EQ(shownIcon(main), nullptr);
    // The icon exists all the same: adding it again is refused, changing it is not.
    EXPECT_FALSE(NotificationArea::notify(NotificationArea::Request::Add, slot));
    tray.ModifyTrayIconToolTip(1, u"Playing"_s);
    // After a tip change the slot holds flags 4 instead of the 7 set when the icon was added.
    EXPECT_EQ(modTrayIcon::trayIconSlots()[1].flags, 4);
    tray.KillTrayIcon(1);
    EXPECT_TRUE(NotificationArea::notify(NotificationArea::Request::Add, modTrayIcon::trayIconSlots()[1]));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(TrayIcons, AnIconIsVisibleFromItsAddToItsRemoval)
{
    NotificationArea::setAvailableForTesting(true);
    EXPECT_EQ(tray.IsTrayIconVisible(), kFalse);
    tray.InitTrayIcon(1, &main, u"Jubilox"_s, &main);
    EXPECT_EQ(tray.IsTrayIconVisible(), kTrue);
    ASSERT_NE(shownIcon(main), nullptr);
    EXPECT_EQ(shownIcon(main)->toolTip(), u"Jubilox"_s);
    // The tray picture comes from the picture window passed in, here main's dark cyan pixmap.
    EXPECT_EQ(shownIcon(main)->icon().pixmap(16, 16).toImage().pixelColor(4, 4), QColor(Qt::darkCyan));

    tray.ModifyTrayIconToolTip(1, u"Jubilox - Playing"_s);
    EXPECT_EQ(shownIcon(main)->toolTip(), u"Jubilox - Playing"_s);

    tray.KillTrayIcon(1);
    EXPECT_EQ(tray.IsTrayIconVisible(), kFalse);
    EXPECT_EQ(shownIcon(main), nullptr);
    // The slot keeps its values and may be added again.
    EXPECT_EQ(modTrayIcon::trayIconSlots()[1].window, main.handle());
    // Re-adding reuses the killed slot with a new tip.
    tray.InitTrayIcon(1, &main, u"Again"_s, &main);
    EXPECT_EQ(tray.IsTrayIconVisible(), kTrue);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(TrayIcons, AnIconWithoutAPictureIsNotVisible)
{
    NotificationArea::setAvailableForTesting(true);
    QLabel empty;
    // A label with no pixmap supplies no picture, so slot 2 is not shown. For slot 3 a window icon
    // serves as the picture.
    tray.InitTrayIcon(2, &main, u"Play/Pause"_s, &empty);
    EXPECT_EQ(tray.IsTrayIconVisible(), kFalse);

    QWidget window;
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    window.setWindowIcon(QIcon(picture));
    tray.InitTrayIcon(3, &stop, u"Stop"_s, &window);
    EXPECT_EQ(tray.IsTrayIconVisible(), kTrue);
}

TEST_F(TrayIcons, FailuresEndSilently)
{
    NotificationArea::setAvailableForTesting(true);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // Out-of-range slots -1 and 11, a null window or picture, and modifying or killing slots that
    // were never added must all return without throwing and leave nothing visible.
    const Case cases[] = {
        {"SlotBelowRange", [&] { tray.InitTrayIcon(-1, &main, u"t"_s, &main); }},
        {"SlotAboveRange", [&] { tray.InitTrayIcon(11, &main, u"t"_s, &main); }},
        {"NoWindow", [&] { tray.InitTrayIcon(0, nullptr, u"t"_s, &main); }},
        {"NoPicture", [&] { tray.InitTrayIcon(0, &main, u"t"_s, nullptr); }},
        {"ModifyNeverAdded", [&] { tray.ModifyTrayIconToolTip(5, u"t"_s); }},
        {"ModifyOutOfRange", [&] { tray.ModifyTrayIconToolTip(11, u"t"_s); }},
        {"KillNeverAdded", [&] { tray.KillTrayIcon(4); }},
        {"KillOutOfRange", [&] { tray.KillTrayIcon(-3); }},
    };
    for (const Case& c : cases) {
        EXPECT_NO_THROW(c.call()) << c.name;
        EXPECT_EQ(tray.IsTrayIconVisible(), kFalse) << c.name;
    }
    // A modify request for a slot never added names window 0.
    EXPECT_EQ(modTrayIcon::trayIconSlots()[5].window, 0);
    // The modify still stores its tip in slot 5 even though nothing was added.
    EXPECT_EQ(modTrayIcon::trayIconSlots()[5].tip, u"t"_s);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(TrayIcons, TipsKeepSixtyThreeCharacters)
{
    struct Case {
        QString tip;
        QString kept;
    };
    // Tips are cut to 63 UTF-16 units. For example, 63 x's plus yz keeps the first 63, while a
    // surrogate pair in units 63 and 64 is dropped whole, leaving 62.
    const QString sixtyThree(63, u'x');
    const QString pair = u"\U0001F3B5"_s; // two UTF-16 units
    const Case cases[] = {
        {sixtyThree, sixtyThree},
        {sixtyThree + u"yz"_s, sixtyThree},
        {QString(62, u'x') + pair, QString(62, u'x')}, // never half a character
        {u""_s, u""_s},
    };
    NotificationArea::setAvailableForTesting(true);
    tray.InitTrayIcon(1, &main, u"Main"_s, &main);
    tray.InitTrayIcon(3, &stop, u"Stop"_s, &stop);
    // Each tip is checked both by changing an existing icon's tip and by adding slot 3 anew, so
    // the cut applies on both paths.
    for (const Case& c : cases) {
        tray.ModifyTrayIconToolTip(1, c.tip);
        EXPECT_EQ(shownIcon(main)->toolTip(), c.kept);
        tray.KillTrayIcon(3);
        tray.InitTrayIcon(3, &stop, c.tip, &stop);
        EXPECT_EQ(shownIcon(stop)->toolTip(), c.kept);
    }
}

TEST_F(TrayIcons, IconsAreToldApartByTheirWindows)
{
    NotificationArea::setAvailableForTesting(true);
    tray.InitTrayIcon(1, &main, u"Main"_s, &main);
    tray.InitTrayIcon(2, &main, u"Play/Pause"_s, &main); // refused: the same window's icon exists
    tray.InitTrayIcon(3, &stop, u"Stop"_s, &stop);
    // Slot 2's refusal shows in main still carrying slot 1's tip.
    EXPECT_EQ(shownIcon(main)->toolTip(), u"Main"_s);
    tray.KillTrayIcon(1);
    EXPECT_EQ(shownIcon(main), nullptr);
    EXPECT_EQ(tray.IsTrayIconVisible(), kTrue); // Stop is still there
    tray.KillTrayIcon(3);
    EXPECT_EQ(tray.IsTrayIconVisible(), kFalse);
}

TEST_F(TrayIcons, MouseActionsReachTheWindowAsMessageNumbers)
{
    NotificationArea::setAvailableForTesting(true);
    tray.InitTrayIcon(1, &main, u"Main"_s, &main);
    tray.InitTrayIcon(3, &stop, u"Stop"_s, &stop);
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        int message;
    };
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, 514},
        {QSystemTrayIcon::DoubleClick, 515},
        {QSystemTrayIcon::Context, 517},
        {QSystemTrayIcon::MiddleClick, 520},
        {QSystemTrayIcon::Unknown, 512},
    };
    // Each activation reason becomes a mouse move on stop's window whose x is the expected number.
    // For example, Unknown gives 512.
    for (const Case& c : cases)
        emit shownIcon(stop)->activated(c.reason);
    EXPECT_EQ(stop.moves, (QList<int>{514, 515, 517, 520, 512}));
    // main receives no moves, so the message reaches only the window whose icon was activated.
    EXPECT_TRUE(main.moves.isEmpty());
    // The moves arrive without mouse tracking being switched on.
    EXPECT_FALSE(stop.hasMouseTracking());
}

TEST_F(TrayIcons, AHandlerMayRemoveTheIconItWasCalledFor)
{
    NotificationArea::setAvailableForTesting(true);
    tray.InitTrayIcon(1, &main, u"Main"_s, &main);
    // The handler kills the very icon whose activation is still being delivered.
    main.onMove = [this] { tray.KillTrayIcon(1); };
    emit shownIcon(main)->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(main.moves, QList<int>{514});
    EXPECT_EQ(tray.IsTrayIconVisible(), kFalse);
    // Flushing deferred deletes makes any deletion scheduled during the removal happen while the
    // test is still running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
