/*
 * Drives the numbered command dispatcher, both directly and through the main toolbar. It checks
 * which operation each number reaches and how the busy state is kept. The fixture records each
 * operation as a call, together with whether the timer and the toolbar were on at that moment; a
 * stopped timer is the busy flag. The tests expect the flag to be set during the operation and the
 * timer to run again afterwards. This holds whether the command succeeds, fails, pops up a menu
 * that runs another command, or ends the program.
 */
#include "app/shell/modMain.h"

#include "CommandTestSupport.h"
#include "common/clsForms.h"
#include "platform/ui/PopupPresenter.h"

#include <QCursor>

using namespace Qt::StringLiterals;
using platform::testing::TestForm;

namespace {

class ExecuteCommandTest : public commandtest::CommandFixture {
protected:
    frmMDIMain* main() const { return modMain::frmMDIMain; }

    // Starts the whole program, then forgets the calls start-up made, so each test sees only its
    // own.
    void start()
    {
        startProgram();
        seen.clear();
    }

    // Toolbar buttons are actions named B followed by their command number.
    void click(int button) const
    {
        main()->tlbToolBar->findChild<QAction*>(u"B"_s + QString::number(button))->trigger();
    }
};

TEST_F(ExecuteCommandTest, EachNumberRunsItsOperationWithTheBusyFlagOff)
{
    openMainWindow();
    // Numbers without an operation must call nothing and still leave the timer running. These
    // include gaps such as 15, 20 and 29, negatives and both 16-bit extremes.
    const std::pair<std::int16_t, QStringList> cases[] = {
        {3, {u"OpenMP3Playlist '' -1"_s}},
        {4, {u"SavePlaylist '' 0"_s}},
        {5, {u"RefreshMP3Database 0"_s}},
        {6, {u"OpenMP3Search"_s}},
        {7, {u"ShowOptions"_s}},
        {9, {u"ZephloActionPlay 0"_s}},
        {10, {u"ZephloPause"_s}},
        {11, {u"ZephloStop"_s}},
        {12, {u"ZephloPrevious"_s}},
        {13, {u"ZephloNext"_s}},
        // The rows (all or the selected), the player's list cleared, playing started, rows exported.
        {30, {u"ZephloAction 0 -1 -1 -1"_s}},
        {31, {u"ZephloAction -1 -1 -1 -1"_s}},
        {32, {u"ZephloAction 0 0 0 -1"_s}},
        {33, {u"ZephloAction -1 0 0 -1"_s}},
        {0, {}},
        {15, {}},
        {20, {}},
        {29, {}},
        {34, {}},
        {-1, {}},
        {-32768, {}},
        {32767, {}},
    };
    for (const auto& [number, expected] : cases) {
        SCOPED_TRACE(number);
        seen.clear();
        // Stopped first, so that isActive afterwards proves the command started it again.
        main()->tmrTimer->stop();
        modMain::ExecuteCommand(number);
        EXPECT_EQ(callsSeen(), expected);
        for (const Call& during : seen)
            EXPECT_FALSE(during.timerOn);
        EXPECT_TRUE(main()->tmrTimer->isActive());
    }
    EXPECT_TRUE(popups.popups.isEmpty());
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(ExecuteCommandTest, CommandOnePopsUpTheNewWindowMenuAtThePointer)
{
    openMainWindow();
    const QPoint pointer = QCursor::pos();
    // 3 picks Search, the third entry of the New Window menu.
    popups.answer(3);
    modMain::ExecuteCommand(1);
    ASSERT_EQ(popups.popups.size(), 1);
    EXPECT_EQ(popups.popups.first().entries, (QStringList{u"&Browser"_s, u"&Playlist"_s, u"&Search"_s}));
    EXPECT_EQ(popups.popups.first().at, pointer);
    // The window chosen opens while the command still holds the busy flag.
    ASSERT_EQ(callsSeen(), QStringList{u"OpenMP3Search"_s});
    EXPECT_FALSE(seen.first().timerOn);
    EXPECT_TRUE(main()->tmrTimer->isActive());

    seen.clear();
    // With no answer queued the popup is dismissed and nothing opens.
    modMain::ExecuteCommand(1);
    EXPECT_EQ(popups.popups.size(), 2);
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(ExecuteCommandTest, CommandTwoClosesTheActiveChildWindowIfThereIsOne)
{
    openMainWindow();
    // With no child window, command 2 does nothing and shows no box.
    modMain::ExecuteCommand(2);
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    TestForm* first = makeChild(u"frmMP3Search"_s);
    showChild(first);
    TestForm* second = makeChild(u"frmMP3Playlist"_s);
    showChild(second);
    // Only the active child, the one shown last, gets a close request.
    modMain::ExecuteCommand(2);
    EXPECT_EQ(second->closeRequests, 1);
    EXPECT_EQ(first->closeRequests, 0);
    EXPECT_TRUE(main()->tmrTimer->isActive());
}

TEST_F(ExecuteCommandTest, CommandEightPopsUpTheActionMenuOverAChildWindowOnly)
{
    openMainWindow();
    modMain::ExecuteCommand(8);
    EXPECT_TRUE(popups.popups.isEmpty());
    // Without a child no popup is shown, and every Action entry but More is left disabled.
    for (QAction* entry : main()->mnuAction->actions()) {
        if (!entry->isSeparator() && entry->objectName() != u"mnuActionMore"_s) {
            EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();
        }
    }

    childWithTrackList(u"frmMP3Search"_s, u"Search :- All"_s, u"lvwMP3Search"_s);
    popups.answer(1);
    modMain::ExecuteCommand(8);
    ASSERT_EQ(popups.popups.size(), 1);
    EXPECT_EQ(popups.popups.first().entries.first(), u"Play Selected"_s);
    ASSERT_EQ(callsSeen(), QStringList{u"ZephloAction 0 -1 -1 -1"_s});
    EXPECT_FALSE(seen.first().timerOn);
    EXPECT_TRUE(main()->tmrTimer->isActive());
}

// The busy flag is a switch, not a count: a command chosen from a command's popup switches the
// timer on when it ends, while the first command is still running.
TEST_F(ExecuteCommandTest, ACommandFromAPopupSwitchesTheTimerOnWhenItEnds)
{
    // Triggers the first entry from inside the popup, so the nested command ends before the outer
    // one does. It records the timer state at that point.
    class ChooseFirstEntry final : public platform::PopupPresenter {
    public:
        QAction* popup(QMenu& menu, const QPoint&) override
        {
            QAction* first = menu.actions().first();
            first->trigger();
            timerOnAfterChoice = modMain::frmMDIMain->tmrTimer->isActive();
            return first;
        }
        bool timerOnAfterChoice = false;
    } chooser;
    // setPopupPresenter returns the presenter it replaces; that presenter is put back after the
    // command.
    platform::PopupPresenter* scripted = platform::setPopupPresenter(&chooser);

    openMainWindow();
    childWithTrackList(u"frmMP3Search"_s, u"Search :- All"_s, u"lvwMP3Search"_s);
    modMain::ExecuteCommand(8);
    platform::setPopupPresenter(scripted);
    EXPECT_EQ(callsSeen(), QStringList{u"ZephloAction 0 -1 -1 -1"_s});
    EXPECT_TRUE(chooser.timerOnAfterChoice);
    EXPECT_TRUE(main()->tmrTimer->isActive());
}

TEST_F(ExecuteCommandTest, AFailingCommandIsReportedAndTheProgramGoesOn)
{
    openMainWindow();
    // The named operation fails when called, and the failure is reported as coming from
    // ExecuteCommand.
    failing = QStringList{u"ZephloStop"_s};
    modMain::ExecuteCommand(11);
    EXPECT_EQ(errorBoxes(), QStringList{failureReport(u"ExecuteCommand"_s)});
    EXPECT_FALSE(seen.first().timerOn);
    EXPECT_TRUE(main()->tmrTimer->isActive());

    // The next command still runs and adds no second box.
    modMain::ExecuteCommand(12);
    EXPECT_EQ(callsSeen(), (QStringList{u"ZephloStop"_s, u"ZephloPrevious"_s}));
    EXPECT_EQ(errorBoxes().size(), 1);
}

TEST_F(ExecuteCommandTest, CommandFourteenEndsTheProgram)
{
    openMainWindow();
    // The main window is registered in the form list, so FormCount can show that ending the
    // program unloads every form.
    clsForms().LoadForm(main(), clsForms::kModeLoading, platform::kTrue);
    modMain::ExecuteCommand(14);
    ASSERT_NE(main(), nullptr);
    EXPECT_TRUE(main()->IsUnloaded());
    // Nothing polls the player once the program ends.
    EXPECT_FALSE(main()->tmrTimer->isActive());
    EXPECT_EQ(clsForms().FormCount(), 0);
    // The main window object stays until pending deletions run; only then does the pointer become
    // null.
    platform::testing::flushDeletes();
    EXPECT_EQ(main(), nullptr);
}

TEST_F(ExecuteCommandTest, ButtonNRunsCommandNWithTheToolbarDisabledUntilItEnds)
{
    start();
    const std::pair<int, QString> cases[] = {
        {3, u"OpenMP3Playlist '' -1"_s}, {4, u"SavePlaylist '' 0"_s}, {5, u"RefreshMP3Database 0"_s},
        {6, u"OpenMP3Search"_s},         {7, u"ShowOptions"_s},       {9, u"ZephloActionPlay 0"_s},
        {10, u"ZephloPause"_s},          {11, u"ZephloStop"_s},       {12, u"ZephloPrevious"_s},
        {13, u"ZephloNext"_s},
    };
    for (const auto& [button, expected] : cases) {
        SCOPED_TRACE(button);
        seen.clear();
        click(button);
        ASSERT_EQ(callsSeen(), QStringList{expected});
        // During the operation both the toolbar and the timer are off, and both are on again once
        // it ends.
        EXPECT_FALSE(seen.first().toolBarOn);
        EXPECT_FALSE(seen.first().timerOn);
        EXPECT_TRUE(main()->tlbToolBar->isEnabled());
        EXPECT_TRUE(main()->tmrTimer->isActive());
    }
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(ExecuteCommandTest, ButtonsOneAndEightKeepTheToolbarDisabledWhileTheirPopupsCommandRuns)
{
    start();
    childWithTrackList(u"frmMP3Search"_s, u"Search :- All"_s, u"lvwMP3Search"_s);
    popups.answer(2); // New Window > Playlist
    click(1);
    popups.answer(4); // Action > Queue Selected
    click(8);
    // The popup's command also runs with the toolbar disabled; the toolbar is enabled again only
    // when the button's command ends.
    EXPECT_EQ(callsSeen(), (QStringList{u"OpenMP3Playlist '' 0"_s, u"ZephloAction 0 0 0 -1"_s}));
    for (const Call& during : seen) {
        EXPECT_FALSE(during.toolBarOn) << during.call.toStdString();
        EXPECT_FALSE(during.timerOn) << during.call.toStdString();
    }
    EXPECT_TRUE(main()->tlbToolBar->isEnabled());
    EXPECT_TRUE(main()->tmrTimer->isActive());
}

TEST_F(ExecuteCommandTest, AFailureBehindAButtonLeavesTheToolbarEnabled)
{
    start();
    failing = QStringList{u"OpenMP3Search"_s};
    click(6);
    // A button whose key holds no command the dispatcher could be given.
    auto* unreadable = new QAction(main()->tlbToolBar);
    // 70000 does not fit a 16-bit command number. The click handler reports an overflow itself,
    // and the toolbar and timer still end up on.
    unreadable->setObjectName(u"B70000"_s);
    main()->tlbToolBar->addAction(unreadable);
    unreadable->trigger();

    EXPECT_EQ(errorBoxes(), (QStringList{failureReport(u"ExecuteCommand"_s),
                                         u"Error : 6 ' Overflow ' in Jubilox from tlbToolBar_ButtonClick"_s}));
    EXPECT_TRUE(main()->tlbToolBar->isEnabled());
    EXPECT_TRUE(main()->tmrTimer->isActive());
}

TEST_F(ExecuteCommandTest, ButtonFourteenEndsTheProgram)
{
    start();
    click(14);
    EXPECT_TRUE(main()->IsUnloaded());
    EXPECT_FALSE(main()->tmrTimer->isActive());
    EXPECT_EQ(clsForms().FormCount(), 0);
}

} // namespace
