#include "ShellTestSupport.h"

#include "app/shell/MainMenuTree.h"
#include "app/shell/TrayIcons.h"
#include "common/clsTrayIcon.h"
#include "platform/testing/ScriptedPopupPresenter.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WindowHandle.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;
using platform::kTrue;
using platform::NotificationArea;
using Reason = QSystemTrayIcon::ActivationReason;

const QStringList kTrayMenu{u"&Play"_s, u"Pause"_s, u"&Stop"_s, u"Previous"_s, u"Next"_s,
                            u"-"_s,     u"&Restore"_s, u"-"_s, u"E&xit"_s};
constexpr int kExitEntry = 9;

// The program started with its tray icons, on a desktop that has a tray unless a test
// says otherwise, and the player hooks the icons reach recorded.
class TrayIconsTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCatalogue(1);
        NotificationArea::setAvailableForTesting(true);
        ShellHooks& hooks = shellHooks();
        hooks.InitTrayIcons = modMain::InitTrayIcons;
        hooks.UpdatePlayerStatus = [](platform::Flag) {};
        hooks.ZephloActionPlay = [this](platform::Flag pause) { calls.append(u"Play "_s + QString::number(pause)); };
        hooks.ZephloStop = [this] { calls.append(u"Stop"_s); };
        hooks.ZephloPrevious = [this] { calls.append(u"Previous"_s); };
        hooks.ZephloNext = [this] { calls.append(u"Next"_s); };
    }

    // The program started with these settings; the status timer runs while no command does.
    void load(const QString& settings)
    {
        writeSettings(u"[Options]\r\n"_s + settings);
        EXPECT_EQ(modMain::Main(), modMain::StartResult::kRunning);
        calls.clear();
    }

    static frmMDIMain* main() { return modMain::frmMDIMain; }

    static QLabel* receiver(int slot)
    {
        QLabel* const receivers[] = {main()->picTrayIcon, main()->picPlayPause, main()->picStop,
                                     main()->picPrevious, main()->picNext};
        return receivers[slot - 1];
    }
    static QSystemTrayIcon* trayIcon(int slot)
    {
        return NotificationArea::trayIcon(platform::windowHandle(receiver(slot)), 1);
    }
    static void click(int slot, Reason reason) { emit trayIcon(slot)->activated(reason); }

    static QAction* exitItem() { return MainMenuTree::Item(*main(), u"mnuTrayIconExit"_s); }
};

TEST_F(TrayIconsTest, EachIconAppearsWhenItsSettingIsOn)
{
    struct Case {
        const char* name;
        QString settings;
        QList<int> shown;
    };
    const Case cases[] = {
        {"no setting", u""_s, {}},
        {"all five", u"TrayIcon1=1\r\nTrayIcon2=1\r\nTrayIcon3=1\r\nTrayIcon4=1\r\nTrayIcon5=1\r\n"_s, {1, 2, 3, 4, 5}},
        {"a number not 0 is on", u"TrayIcon2=-1\r\nTrayIcon4=7\r\n"_s, {2, 4}},
        {"0 and no number are off", u"TrayIcon1=0\r\nTrayIcon3=on\r\nTrayIcon5=1\r\n"_s, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.settings);
        QList<int> shown;
        for (int slot = 1; slot <= 5; ++slot)
            if (trayIcon(slot))
                shown.append(slot);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(platform::isSet(clsTrayIcon().IsTrayIconVisible()), !c.shown.isEmpty());
        endRun();
        // The unload takes them all away again.
        EXPECT_FALSE(platform::isSet(clsTrayIcon().IsTrayIconVisible()));
    }
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(TrayIconsTest, EachIconHasItsTipAndPicture)
{
    load(u"TrayIcon1=1\r\nTrayIcon2=1\r\nTrayIcon3=1\r\nTrayIcon4=1\r\nTrayIcon5=1\r\n"_s);
    const QStringList tips{u"Jubilox"_s, u"Play/Pause"_s, u"Stop"_s, u"Previous"_s, u"Next"_s};
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(trayIcon(slot), nullptr);
        EXPECT_EQ(trayIcon(slot)->toolTip(), tips.at(slot - 1));
        // The main window's icon for the program, the player toolbar's first four pictures for the player.
        const QImage expected = slot == 1 ? main()->windowIcon().pixmap(16, 16).toImage()
                                          : main()->ilsControlBar->image(slot - 1).toImage();
        EXPECT_FALSE(expected.isNull());
        EXPECT_EQ(trayIcon(slot)->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_FALSE(main()->picTrayIcon->isVisible());
}

// Without a tray on the desktop the icons are added all the same, nothing is shown, and nothing
// is said; a minimised main window then stays where the task bar brings it back.
TEST_F(TrayIconsTest, WithoutATrayTheCallsSucceedAndTheWindowIsNeverHidden)
{
    struct Case {
        const char* name;
        bool desktopHasTray;
        QString settings;
        bool hidden;
    };
    const Case cases[] = {
        {"a tray and an icon", true, u"TrayIcon=1\r\nTrayIcon3=1\r\n"_s, true},
        {"no tray", false, u"TrayIcon=1\r\nTrayIcon1=1\r\nTrayIcon3=1\r\n"_s, false},
        {"a tray but every icon off", true, u"TrayIcon=1\r\n"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationArea::setAvailableForTesting(c.desktopHasTray);
        load(c.settings);
        main()->setWindowState(Qt::WindowMinimized);
        EXPECT_EQ(main()->isHidden(), c.hidden);
        endRun();
    }
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// A left click acts at once; a double click acts twice, as two clicks do; the pointer passing
// over an icon, the middle button and the right button on a player icon's action do nothing.
TEST_F(TrayIconsTest, ALeftClickActsAtOnce)
{
    load(u"TrayIcon2=1\r\nTrayIcon3=1\r\nTrayIcon4=1\r\nTrayIcon5=1\r\n"_s);
    platform::testing::ScriptedPopupPresenter menus;
    struct Case {
        int slot;
        QList<Reason> reasons;
        QStringList calls;
    };
    const Case cases[] = {
        {2, {Reason::Trigger}, {u"Play -1"_s}},
        {3, {Reason::Trigger}, {u"Stop"_s}},
        {4, {Reason::Trigger}, {u"Previous"_s}},
        {5, {Reason::Trigger}, {u"Next"_s}},
        {5, {Reason::Trigger, Reason::DoubleClick}, {u"Next"_s, u"Next"_s}},
        {3, {Reason::Unknown, Reason::MiddleClick}, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        for (const Reason reason : c.reasons)
            click(c.slot, reason);
        EXPECT_EQ(calls, c.calls) << c.slot;
    }
    EXPECT_TRUE(menus.popups.isEmpty());
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// The program's icon brings back the main window that minimising hid.
TEST_F(TrayIconsTest, TheProgramsIconBringsTheMainWindowBack)
{
    load(u"TrayIcon=1\r\nTrayIcon1=1\r\n"_s);
    main()->setWindowState(Qt::WindowMinimized);
    // The window system tells of the change before the user can click.
    QCoreApplication::processEvents();
    ASSERT_TRUE(main()->isHidden());
    click(1, Reason::Trigger);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_FALSE(main()->isMinimized());
}

// A right click on any icon pops up the tray menu, Exit greyed while a command runs; the menu's
// Exit ends the program only while none does.
TEST_F(TrayIconsTest, ARightClickPopsUpTheTrayMenu)
{
    load(u"TrayIcon1=1\r\nTrayIcon3=1\r\n"_s);
    platform::testing::ScriptedPopupPresenter menus;
    for (const int slot : {1, 3}) {
        click(slot, Reason::Context);
        ASSERT_FALSE(menus.popups.isEmpty());
        EXPECT_EQ(menus.popups.last().entries, kTrayMenu);
        EXPECT_TRUE(exitItem()->isEnabled()) << slot;
    }

    // The menu opens while a command runs, with Exit greyed, and its Exit ends nothing.
    shellHooks().ZephloStop = [] {
        click(3, Reason::Context);
        EXPECT_FALSE(exitItem()->isEnabled());
    };
    menus.answer(kExitEntry);
    modMain::ExecuteCommand(11);
    EXPECT_EQ(menus.popups.size(), 3);
    EXPECT_FALSE(main()->IsUnloaded());

    // Idle again: Exit ends the program.
    menus.answer(kExitEntry);
    click(1, Reason::Context);
    EXPECT_TRUE(exitItem()->isEnabled());
    EXPECT_TRUE(main()->IsUnloaded());
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// A busy program disables its windows; its icons still answer.
TEST_F(TrayIconsTest, TheIconsAnswerWhileTheProgramsWindowsAreDisabled)
{
    load(u"TrayIcon1=1\r\nTrayIcon3=1\r\n"_s);
    platform::testing::ScriptedPopupPresenter menus;
    main()->setEnabled(false);
    click(3, Reason::Trigger);
    click(1, Reason::Context);
    EXPECT_EQ(calls, QStringList{u"Stop"_s});
    EXPECT_EQ(menus.popups.size(), 1);
}

// An icon's action that yields hears the icons meanwhile: what comes then is ignored, so that no
// second action or menu starts inside the first; the next click after it acts again.
TEST_F(TrayIconsTest, NoActionStartsInsideAnother)
{
    load(u"TrayIcon2=1\r\nTrayIcon3=1\r\n"_s);
    platform::testing::ScriptedPopupPresenter menus;
    shellHooks().ZephloStop = [this] {
        calls.append(u"Stop"_s);
        click(3, Reason::Trigger);
        click(2, Reason::Trigger);
        click(2, Reason::Context);
    };
    click(3, Reason::Trigger);
    EXPECT_EQ(calls, QStringList{u"Stop"_s});
    EXPECT_TRUE(menus.popups.isEmpty());
    click(2, Reason::Trigger);
    EXPECT_EQ(calls, (QStringList{u"Stop"_s, u"Play -1"_s}));
}

// An action that fails is reported under its receiver's name, and the icons go on answering.
TEST_F(TrayIconsTest, AFailedActionLeavesTheIconsWorking)
{
    load(u"TrayIcon2=1\r\n"_s);
    int plays = 0;
    shellHooks().ZephloActionPlay = [&plays](platform::Flag) {
        ++plays;
        throw std::runtime_error("the player link failed");
    };
    click(2, Reason::Trigger);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes.at(0).text.contains(u"the player link failed"_s)) << boxes_.boxes.at(0).text.toStdString();
    EXPECT_TRUE(boxes_.boxes.at(0).text.endsWith(u" from picPlayPause_MouseMove"_s))
        << boxes_.boxes.at(0).text.toStdString();
    click(2, Reason::Trigger);
    EXPECT_EQ(plays, 2);
}

} // namespace
