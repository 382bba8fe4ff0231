/*
 * Tests of the player status poll and the player's control bar, run against a test player program
 * and a main window of each test's own. The fixture sets the player's hooks, puts recorders in
 * place of the playlist sync and time display so that each call lands in `calls`, and raises tray
 * icon 1 so the tip can be read back. Status tests start a TestPlayer with a title and state, run
 * one poll and compare the panel text, the tray tip and the calls. The other tests press, click or
 * tick the toolbar's buttons and timers and check the hooks, timers and message boxes they reach.
 */
#include "ShellTestSupport.h"

#include "app/shell/ControlBar.h"
#include "app/shell/PlayerHooks.h"
#include "app/shell/modPlayerStatus.h"
#include "common/clsTrayIcon.h"
#include "platform/testing/TestPlayer.h"
#include "platform/ui/NotificationArea.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/WindowHandle.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QToolBar>

#include <memory>
#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::TestPlayer;

// A main window of its own with the player's hooks of the program, tray icon 1 on it where a
// tray is, and the calls that go on to the player's playlist window and the time display.
class PlayerStatusTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        useSettingsFile();
        // The two recorders are assigned after Install, so they are the hooks in force when the
        // poll runs.
        PlayerHooks::Install();
        ShellHooks& hooks = shellHooks();
        hooks.SyncZephloPlaylist = [this](const QString& song) { calls.append(u"Sync '"_s + song + u"'"_s); };
        hooks.ShowZephloTime = [this] { calls.append(u"ShowZephloTime"_s); };
        modMain::frmMDIMain = new frmMDIMain;
        main()->MDIForm_Load();
        main()->show();
        // The notification area is made available before InitTrayIcon, so that icon 1 exists for
        // trayTip to find.
        platform::NotificationArea::setAvailableForTesting(true);
        QLabel picture;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::darkCyan);
        picture.setPixmap(pixmap);
        clsTrayIcon().InitTrayIcon(1, main(), u"Jubilox"_s, &picture);
    }

    // Tray icon 1 is removed before the base fixture tears down the rest.
    void TearDown() override
    {
        clsTrayIcon().KillTrayIcon(1);
        ShellFixture::TearDown();
    }

    static frmMDIMain* main() { return modMain::frmMDIMain; }
    // The poll writes its status here with four spaces after it, which every expected panel text
    // carries.
    static QString panelText() { return main()->sbrStatusBar->panel(u"Zephlo"_s)->text(); }
    // The tip is found by the main window's handle and icon number 1, as SetUp made it.
    static QString trayTip()
    {
        return platform::NotificationArea::trayIcon(platform::windowHandle(main()), 1)->toolTip();
    }

    // Clearing first leaves in `calls` only what this one run did; kFalse leaves out the
    // ShowZephloTime call.
    void poll(platform::Flag showTime = kTrue)
    {
        calls.clear();
        modPlayerStatus::UpdatePlayerStatus(showTime);
    }

    // Waiting for the player to register lets the next poll find it; silent makes a player that
    // answers none of the poll's questions.
    std::unique_ptr<TestPlayer> startPlayer(const QString& title, TestPlayer::State state, bool silent = false)
    {
        auto player = std::make_unique<TestPlayer>(TestPlayer::Setup{.title = title, .silent = silent});
        EXPECT_TRUE(player->waitRegistered());
        player->setState(state);
        return player;
    }
};

TEST_F(PlayerStatusTest, APlayerThatIsNotRunningIsSaidSo)
{
    poll();
    // With no player the poll still syncs an empty song and shows the time.
    EXPECT_EQ(panelText(), u"Zephlo not running!    "_s);
    EXPECT_EQ(trayTip(), u"Jubilox:-Zephlo not running!"_s);
    EXPECT_EQ(calls, (QStringList{u"Sync ''"_s, u"ShowZephloTime"_s}));
}

TEST_F(PlayerStatusTest, TheSongAndStateOfTheRunningPlayerAreShown)
{
    // The title's " - Zephlo [Paused]" tail is dropped; the state in brackets comes from the
    // player's state, as the second half shows with a title that has no state in it.
    const auto player = startPlayer(u"12. Artist - Song - Zephlo [Paused]"_s, TestPlayer::kPaused);
    poll();
    EXPECT_EQ(panelText(), u"12. Artist - Song [Paused]    "_s);
    EXPECT_EQ(trayTip(), u"Jubilox:-12. Artist - Song [Paused]"_s);
    EXPECT_EQ(calls, (QStringList{u"Sync '12. Artist - Song'"_s, u"ShowZephloTime"_s}));

    player->setTitle(u"Other - Zephlo"_s);
    player->setState(TestPlayer::kPlaying);
    poll(kFalse);
    EXPECT_EQ(panelText(), u"Other [Playing]    "_s);
    EXPECT_EQ(calls, (QStringList{u"Sync 'Other'"_s}));
}

// The panel and the tip are rewritten only when their text changes: what was put there
// meanwhile stays while the player shows the same.
TEST_F(PlayerStatusTest, AnUnchangedStatusIsNotWrittenAgain)
{
    const auto player = startPlayer(u"Song - Zephlo"_s, TestPlayer::kPlaying);
    // The second poll leaves the panel as set even though its text lacks the four spaces: it
    // compares with what it wrote last, not with what the panel holds.
    poll();
    main()->sbrStatusBar->panel(u"Zephlo"_s)->setText(u"Song [Playing]"_s);
    clsTrayIcon().ModifyTrayIconToolTip(1, u"set meanwhile"_s);
    poll();
    EXPECT_EQ(panelText(), u"Song [Playing]"_s);
    EXPECT_EQ(trayTip(), u"set meanwhile"_s);

    player->setState(TestPlayer::kStopped);
    poll();
    EXPECT_EQ(panelText(), u"Song [Stopped]    "_s);
    EXPECT_EQ(trayTip(), u"Jubilox:-Song [Stopped]"_s);
}

TEST_F(PlayerStatusTest, AMinimisedWindowKeepsOnlyThePanelAndTheTipUpToDate)
{
    const auto player = startPlayer(u"Song - Zephlo"_s, TestPlayer::kPlaying);
    // Minimised, neither the playlist sync nor the time display is called.
    main()->setWindowState(Qt::WindowMinimized);
    poll();
    EXPECT_EQ(panelText(), u"Song [Playing]    "_s);
    EXPECT_EQ(trayTip(), u"Jubilox:-Song [Playing]"_s);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u", "_s).toStdString();
}

// A run that fails lets go of its guard; a tick that comes while a run is under way returns.
TEST_F(PlayerStatusTest, AFailedRunDoesNotStopThePoll)
{
    int runs = 0;
    // The hook calls the poll again from inside a run and then throws; two runs from two polls
    // show that the inner call returned at once and that the throw did not leave the guard held or
    // escape the poll.
    shellHooks().SyncZephloPlaylist = [&runs](const QString&) {
        ++runs;
        platform::Flag showTime = kTrue;
        modPlayerStatus::UpdatePlayerStatus(showTime);
        throw std::runtime_error("playlist window failed");
    };
    poll();
    poll();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(panelText(), u"Zephlo not running!    "_s);
}

// A player that answers nothing is asked one short question a tick, and said not to answer;
// the poll asks it nothing more, so the interface waits on it for that one question alone.
TEST_F(PlayerStatusTest, ASilentPlayerIsSaidNotToAnswerAndCostsTheInterfaceLittle)
{
    // Each poll sends the silent player one message, so after two polls it has had exactly two.
    const auto player = startPlayer(u"Song - Zephlo"_s, TestPlayer::kPlaying, true);
    poll();
    EXPECT_EQ(panelText(), u"Zephlo is not answering    "_s);
    EXPECT_EQ(trayTip(), u"Jubilox:-Zephlo is not answering"_s);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u", "_s).toStdString();
    ASSERT_TRUE(player->waitForMessages(1));
    EXPECT_EQ(player->messages().size(), 1);
    poll();
    EXPECT_EQ(panelText(), u"Zephlo is not answering    "_s);
    ASSERT_TRUE(player->waitForMessages(2));
    EXPECT_EQ(player->messages().size(), 2);
}

// What keeps the player from playing, as its title tells it, is shown in place of a song.
TEST_F(PlayerStatusTest, WhatKeepsThePlayerFromPlayingIsShown)
{
    // Text in brackets after the player's name is shown as it stands, with no song to sync.
    const auto player = startPlayer(u"Zephlo [MPD is not answering]"_s, TestPlayer::kStopped);
    poll();
    EXPECT_EQ(panelText(), u"MPD is not answering    "_s);
    EXPECT_EQ(calls, (QStringList{u"Sync ''"_s, u"ShowZephloTime"_s}));
}

// The timer shows the time only while the control bar is visible and the slider is not held.
TEST_F(PlayerStatusTest, TheTimerShowsTheTimeWhileTheBarShowsAndTheSliderIsFree)
{
    struct Case {
        bool barVisible;
        platform::Flag sliderMoving;
        QStringList calls;
    };
    // Sync is called in every case; ShowZephloTime only when the bar shows and the slider is not
    // moving.
    const Case cases[] = {
        {true, kFalse, {u"Sync ''"_s, u"ShowZephloTime"_s}},
        {true, kTrue, {u"Sync ''"_s}},
        {false, kFalse, {u"Sync ''"_s}},
    };
    for (const Case& each : cases) {
        main()->tlbControlBar->setVisible(each.barVisible);
        main()->bSliderMoving = each.sliderMoving;
        calls.clear();
        // The timer's handler is called directly, so no timer needs to run.
        ControlBar::tmrTimer_Timer(*main());
        EXPECT_EQ(calls, each.calls) << each.barVisible << " " << each.sliderMoving;
    }
}

TEST_F(PlayerStatusTest, TheSliderJumpsThePlayerToItsPlaceInTheTrack)
{
    const auto player = startPlayer(u"Song - Zephlo"_s, TestPlayer::kPlaying);
    // With a length of 200 seconds, each of the slider's steps is 2000 ms, so a value of 50 is
    // 100000 ms.
    player->setTime(0, 200);
    // A page step is a user's action on the slider, and it jumps the player.
    main()->sliZephlo->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int value = main()->sliZephlo->value();
    ASSERT_GT(value, 0);
    EXPECT_TRUE(shelltest::eventually([&] { return player->positionMs() == value * 2000; }));

    // The poll moving the slider is no jump.
    main()->sliZephlo->setValue(50);
    // A value set by code, with no action and no release, leaves the player where it was.
    QCoreApplication::processEvents();
    EXPECT_EQ(player->positionMs(), value * 2000);

    // Holding the slider sets bSliderMoving, which keeps the timer from showing the time; letting
    // go clears it and jumps to 50, that is 100000 ms.
    main()->sliZephlo->setSliderDown(true);
    EXPECT_TRUE(platform::isSet(main()->bSliderMoving));
    main()->sliZephlo->setSliderDown(false);
    EXPECT_FALSE(platform::isSet(main()->bSliderMoving));
    EXPECT_TRUE(shelltest::eventually([&] { return player->positionMs() == 100000; }));
}

// Buttons are found by their action's name, "B" and the index; the indexes count the separators
// too, so 6 is Volume Control and 10 Launch/Show.
QAbstractButton* playerButton(int index)
{
    auto* bar = modMain::frmMDIMain->tlbZephlo;
    return qobject_cast<QAbstractButton*>(bar->widgetForAction(bar->findChild<QAction*>(u"B"_s + QString::number(index))));
}

TEST_F(PlayerStatusTest, AVolumeButtonRepeatsWhileItIsHeld)
{
    int down = 0;
    int up = 0;
    shellHooks().ZephloVolumeDown = [&down] { ++down; };
    shellHooks().ZephloVolumeUp = [&up] { ++up; };
    struct Case {
        int button;
        std::int16_t mode;
        int down;
        int up;
    };
    // Button 7 is Decrease and 8 Increase; each case gives three ticks while held and one after
    // release.
    for (const Case& each : {Case{7, 7, 3, 0}, Case{8, 8, 0, 3}}) {
        down = up = 0;
        // Pressing only sets the mode and starts the 50 ms timer; the hooks are called by its
        // ticks, not by the press.
        emit playerButton(each.button)->pressed();
        EXPECT_EQ(main()->nVolumeMode, each.mode);
        EXPECT_TRUE(main()->tmrVolume->isActive());
        EXPECT_EQ(main()->tmrVolume->interval(), 50);
        // The test's ticks stand in for the timer's.
        main()->tmrVolume->stop();
        for (int tick = 0; tick < 3; ++tick)
            ControlBar::tmrVolume_Timer(*main());
        emit playerButton(each.button)->released();
        EXPECT_EQ(main()->nVolumeMode, 0);
        // With the mode back to 0 this tick calls neither hook, so the counts stay at 3.
        ControlBar::tmrVolume_Timer(*main());
        EXPECT_EQ(down, each.down);
        EXPECT_EQ(up, each.up);
    }
}

TEST_F(PlayerStatusTest, TheRightButtonOnAVolumeButtonDoesNothing)
{
    QAbstractButton* button = playerButton(7);
    const QPointF centre = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // A right press reaches the button directly, and it neither sets a mode nor starts the timer.
    QCoreApplication::sendEvent(button, &press);
    EXPECT_EQ(main()->nVolumeMode, 0);
    EXPECT_FALSE(main()->tmrVolume->isActive());
}

TEST_F(PlayerStatusTest, TheButtonsHaveTheirTipsAndActions)
{
    QStringList tips;
    for (QAction* action : main()->tlbZephlo->actions())
        tips.append(action->isSeparator() ? u"-"_s : action->toolTip());
    EXPECT_EQ(tips, (QStringList{u"Play/Pause"_s, u"Stop"_s, u"Previous Track"_s, u"Next Track"_s, u"-"_s,
                                 u"Volume Control"_s, u"Decrease Zephlo Volume"_s, u"Increase Zephlo Volume"_s,
                                 u"-"_s, u"Launch/Show Zephlo"_s}));
    EXPECT_EQ(main()->sliZephlo->toolTip(), u"Current position in track"_s);

    ShellHooks& hooks = shellHooks();
    hooks.ZephloActionPlay = [this](platform::Flag pause) { calls.append(u"Play "_s + QString::number(pause)); };
    hooks.ZephloStop = [this] { calls.append(u"Stop"_s); };
    hooks.ZephloPrevious = [this] { calls.append(u"Previous"_s); };
    hooks.ZephloNext = [this] { calls.append(u"Next"_s); };
    calls.clear();
    for (int index = 1; index <= 4; ++index)
        playerButton(index)->click();
    // The Play/Pause button passes its flag set, shown as -1.
    EXPECT_EQ(calls, (QStringList{u"Play -1"_s, u"Stop"_s, u"Previous"_s, u"Next"_s}));
}

TEST_F(PlayerStatusTest, LaunchOrShowStartsThePlayerOnlyWhenItIsNotRunning)
{
    int starts = 0;
    shellHooks().ZephloAction = [&starts](platform::Flag all, platform::Flag clear, platform::Flag play,
                                          platform::Flag exportRows) {
        // Only the clear flag is set when the button launches the player.
        EXPECT_EQ((QList<int>{all, clear, play, exportRows}), (QList<int>{0, -1, 0, 0}));
        ++starts;
    };
    playerButton(10)->click();
    EXPECT_EQ(starts, 1);

    const auto player = startPlayer(u"Song - Zephlo"_s, TestPlayer::kPlaying);
    // With a player running, the button calls ZephloAction no more.
    playerButton(10)->click();
    EXPECT_EQ(starts, 1);
}

TEST_F(PlayerStatusTest, TheVolumeControlIsStartedWithoutAShellOrAskedFor)
{
    // A name a shell would split at its blank and run the rest of.
    const QString program = path(u"volume control;false"_s);
    const QString marker = path(u"started"_s);
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script's only work is to make the marker, which shows that it ran.
        script.write(("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n"));
    }
    // The owner's execute bit lets the script be run directly as a program.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeSettings(u"[Options]\nVolumeEXE="_s + program + u"\n"_s);
    playerButton(6)->click();
    EXPECT_TRUE(shelltest::eventually([&] { return QFile::exists(marker); }));
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    // An empty setting brings one error box asking for the location.
    writeSettings(u"[Options]\nVolumeEXE=\n"_s);
    playerButton(6)->click();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes.at(0).title, u"Error!"_s);
    EXPECT_EQ(boxes_.boxes.at(0).text,
              u"Please set the location of the Volume Control application via the options screen!\r\r"
              u"It is normally pavucontrol however this file cannot be found on your system!"_s);

    // A program that is not there is named, with the option that names another.
    writeSettings(u"[Options]\nVolumeEXE="_s + path(u"no such volume control"_s) + u"\n"_s);
    // The second box names the missing program's path and the option to set another.
    playerButton(6)->click();
    ASSERT_EQ(boxes_.boxes.size(), 2);
    EXPECT_EQ(boxes_.boxes.at(1).title, u"Error!"_s);
    EXPECT_TRUE(boxes_.boxes.at(1).text.contains(u"\"%1\" could not be started"_s.arg(path(u"no such volume control"_s))))
        << boxes_.boxes.at(1).text.toStdString();
    EXPECT_TRUE(boxes_.boxes.at(1).text.contains(u"Prefered Volume Control Executable Location"_s));
}

} // namespace
