/*
 * Tests clsProgress against the dialog and the state shared in modProgress. The checks cover the
 * bar's values over a cycle, when steps let messages run, the Cancel confirmation and flag, how
 * the owner window is disabled and given back, and the mouse pointer. Every test kills the dialog
 * in TearDown, so no dialog, owner or cancel flag carries over between tests.
 */
#include "dialogs/progress/clsProgress.h"

#include "dialogs/progress/frmProgress.h"
#include "dialogs/progress/modProgress.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;

namespace {

// The test must match kYesNo | kDefaultButton2, the style frmProgress asks for, written as a plain
// number so the value itself is checked.
constexpr int kYesNoDefaultNo = 4 + 256;

frmProgress* dialog() { return modProgress::state().form.get(); }
// This reads null once KillProgressBar has destroyed the form that owns the bar.
QProgressBar* bar() { return modProgress::state().bar.data(); }

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(400, 300);
        owner.show();
    }
    // KillProgressBar runs after every test, even one that never showed the dialog, which the
    // kill-without-show test shows is harmless.
    void TearDown() override { clsProgress().KillProgressBar(); }

    std::int32_t ownerHandle() { return platform::windowHandle(&owner); }

    QWidget owner;
    clsProgress progress;
};

// --- The bar over one cycle --------------------------------------------------------------------

struct CycleCase {
    const char* name;
    std::int32_t total;
    std::int32_t steps;
    int barValue;
    bool cycleGoesOn;
};

// Worked cases: total 150 has step 2, so 3 items move the bar once, to 2. Total 250 has step 2 and
// total 350 has step 4. Total 151 ends at 150, on item 151, which is odd. Total 100000 has step
// 1000, so it reaches 100000. Total 0 has step 0 and never ends.
class ProgressCycle : public ProgressTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ProgressCycle, MovesTheBarInHundredthsAndEndsAfterTheTotal)
{
    const CycleCase& c = GetParam();
    progress.ShowProgressBar(ownerHandle(), u"Copying"_s, u"Table Customers"_s, kFalse);
    std::int32_t every = 0;
    for (std::int32_t i = 0; i < c.steps; ++i)
        progress.StepProgressbar(c.total, every);
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->value(), c.barValue);
    // The range is the total, so no cycle may push the value past it.
    EXPECT_LE(bar()->value(), bar()->maximum());
    EXPECT_EQ(modProgress::state().cycleStarted, c.cycleGoesOn);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, ProgressCycle,
    ::testing::Values(CycleCase{"FiftyOrLessNeverMoves", 50, 50, 0, false},
                      CycleCase{"ZeroNeverEnds", 0, 10, 0, true},
                      CycleCase{"Total150StepsByTwo", 150, 3, 2, true},
                      CycleCase{"Total150ReachesTheEnd", 150, 150, 150, false},
                      CycleCase{"Total151EndsOneShort", 151, 151, 150, false},
                      CycleCase{"Total250RoundsHalfToEven", 250, 5, 4, true},
                      CycleCase{"Total350RoundsHalfToEven", 350, 4, 4, true},
                      CycleCase{"TotalBeyondSixteenBits", 100000, 100000, 100000, false}),
    [](const ::testing::TestParamInfo<CycleCase>& param) { return std::string(param.param.name); });

// The first cycle ends at item 100 with the bar full. The first step with total 200 starts a new
// cycle: the range becomes 200, the value resets to 0, and 50 items at step 2 give 50.
TEST_F(ProgressTest, EveryCycleStartsTheBarFromTheLeft)
{
    progress.ShowProgressBar(ownerHandle(), u"Compare"_s, u"Phase 1"_s, kFalse);
    std::int32_t every = 0;
    for (int i = 0; i < 100; ++i)
        progress.StepProgressbar(100, every);
    EXPECT_EQ(bar()->value(), 100);
    for (int i = 0; i < 50; ++i)
        progress.StepProgressbar(200, every);
    EXPECT_EQ(bar()->maximum(), 200);
    EXPECT_EQ(bar()->value(), 50);
}

// With no dialog, the bar pointer is null, yet the cycle still counts to its total and ends.
TEST_F(ProgressTest, StepsCountWithoutADialog)
{
    std::int32_t every = 1;
    for (int i = 0; i < 3; ++i)
        progress.StepProgressbar(3, every);
    EXPECT_FALSE(modProgress::state().cycleStarted);
    EXPECT_EQ(dialog(), nullptr);
}

// --- Yielding ----------------------------------------------------------------------------------

// Counts the events delivered to it: one posted before a step is delivered only when the
// step lets window messages run.
class EventCounter : public QObject {
public:
    // Only User events are counted; all other events go to the normal handling.
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++delivered;
        return true;
    }
    int delivered = 0;
};

// Which of the steps let window messages run (1-based).
QList<int> yieldingSteps(clsProgress& progress, std::int32_t total, int steps, std::int32_t& every)
{
    // An event posted before a step is delivered only if that step lets messages run.
    EventCounter counter;
    QList<int> yielded;
    for (int i = 1; i <= steps; ++i) {
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        const int before = counter.delivered;
        progress.StepProgressbar(total, every);
        if (counter.delivered > before)
            yielded.append(i);
        // Any undelivered event is dropped, so a later step cannot count it.
        QCoreApplication::removePostedEvents(&counter);
    }
    return yielded;
}

TEST_F(ProgressTest, MinusOneYieldsEveryItemAndIsWrittenBackAsOne)
{
    std::int32_t every = -1;
    EXPECT_EQ(yieldingSteps(progress, 4, 4, every), QList<int>({1, 2, 3, 4}));
    // The caller's variable is rewritten, so later calls ask for every item without passing -1
    // again.
    EXPECT_EQ(every, 1);
}

TEST_F(ProgressTest, YieldsEveryNItemsCountedFromTheCycleStart)
{
    std::int32_t every = 3;
    // Item 7 ends the first cycle and resets the yield count, so the second call, a new cycle,
    // yields at its own item 3.
    EXPECT_EQ(yieldingSteps(progress, 7, 7, every), QList<int>({3, 6}));
    EXPECT_EQ(yieldingSteps(progress, 7, 3, every), QList<int>({3})) << "a new cycle counts afresh";
    every = 200;
    // 300 steps of total 150 form two cycles, and the yield count resets at each end, so it never
    // reaches 200.
    EXPECT_TRUE(yieldingSteps(progress, 150, 300, every).isEmpty());
    every = 0;
    EXPECT_TRUE(yieldingSteps(progress, 10, 10, every).isEmpty());
    // With 0, no step yields and the variable is not rewritten.
    EXPECT_EQ(every, 0);
}

// --- Cancel ------------------------------------------------------------------------------------

TEST_F(ProgressTest, ConfirmedCancelRaisesTheFlagUntilKillProgressBar)
{
    ScriptedPresenter presenter;
    presenter.answer(platform::MessageResult::kYes);
    progress.ShowProgressBar(ownerHandle(), u"Transfer Data"_s, u"Working"_s, kTrue);
    std::int32_t every = 1;
    progress.StepProgressbar(10, every);
    // click runs cmdCancel_Click at once, so the scripted Yes is used before the checks.
    dialog()->cmdCancel->click();

    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Transfer Data"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Are you sure you wish to cancel?"_s);
    EXPECT_EQ(presenter.boxes[0].style, kYesNoDefaultNo);
    EXPECT_EQ(presenter.beeps, 0);
    EXPECT_EQ(progress.GetProgressCancel(), kTrue);
    // A confirmed cancel also ends the cycle, so the next step would start the bar from the left.
    EXPECT_FALSE(modProgress::state().cycleStarted);
    EXPECT_TRUE(dialog()->isVisible()) << "the dialog stays until the caller closes it";

    progress.KillProgressBar();
    EXPECT_EQ(progress.GetProgressCancel(), kFalse);
}

TEST_F(ProgressTest, CancelAnsweredNoLeavesTheFlagClear)
{
    ScriptedPresenter presenter;
    presenter.answer(platform::MessageResult::kNo);
    progress.ShowProgressBar(ownerHandle(), u"Transfer Data"_s, u"Working"_s, kTrue);
    dialog()->cmdCancel->click();
    EXPECT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(progress.GetProgressCancel(), kFalse);
    EXPECT_TRUE(dialog()->isVisible());
}

TEST_F(ProgressTest, ACancelClickedWhileTheBatchRunsStopsIt)
{
    ScriptedPresenter presenter;
    presenter.answer(platform::MessageResult::kYes);
    progress.ShowProgressBar(ownerHandle(), u"Refresh"_s, u"Reading tags"_s, kTrue);
    // A zero-delay timer fires during the first step's yield (every is 1), so Cancel is clicked
    // and confirmed mid-batch and the loop sees the flag.
    QTimer::singleShot(0, [] { dialog()->cmdCancel->click(); });
    const std::int32_t total = 1000;
    std::int32_t every = 1;
    std::int32_t done = 0;
    while (done < total) {
        ++done;
        progress.StepProgressbar(total, every);
        if (progress.GetProgressCancel() != 0)
            break;
    }
    EXPECT_LT(done, total);
    EXPECT_EQ(presenter.boxes.size(), 1);
}

// --- The owner window --------------------------------------------------------------------------

TEST_F(ProgressTest, StandsOverItsDisabledOwnerAndStaysUsable)
{
    progress.ShowProgressBar(ownerHandle(), u"Copying"_s, u"Table Customers"_s, kTrue);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(dialog()->isEnabled());
    EXPECT_TRUE(dialog()->cmdCancel->isVisible());
    EXPECT_TRUE(dialog()->cmdCancel->isEnabled());
    ASSERT_NE(dialog()->windowHandle(), nullptr);
    // The dialog stands over the owner as a transient window and is centred inside the owner's
    // frame.
    EXPECT_EQ(dialog()->windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_TRUE(owner.frameGeometry().contains(dialog()->frameGeometry().center()));
    EXPECT_EQ(dialog()->windowTitle(), u"Copying"_s);
    EXPECT_EQ(dialog()->lblMessage->text(), u"Table Customers"_s);

    progress.KillProgressBar();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(ProgressTest, AnOwnerDisabledBeforeStaysDisabled)
{
    owner.setEnabled(false);
    progress.ShowProgressBar(ownerHandle(), u"Copying"_s, u"Table"_s, kFalse);
    progress.KillProgressBar();
    // The owner keeps the state it had before the show, rather than being enabled by the kill.
    EXPECT_FALSE(owner.isEnabled());
}

TEST_F(ProgressTest, NoOwnerDisablesNothing)
{
    progress.ShowProgressBar(0, u"Copying"_s, u"Table"_s, kFalse);
    EXPECT_TRUE(owner.isEnabled());
    // With handle 0 the dialog has no transient parent and no window is disabled.
    EXPECT_EQ(dialog()->windowHandle()->transientParent(), nullptr);
    progress.KillProgressBar();
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(ProgressTest, ASecondShowOverAnotherWindowGivesTheFirstBack)
{
    QWidget other;
    other.show();
    progress.ShowProgressBar(ownerHandle(), u"Phase 1"_s, u"One"_s, kFalse);
    progress.ShowProgressBar(platform::windowHandle(&other), u"Phase 2"_s, u"Two"_s, kTrue);
    // Moving to a new owner re-enables the first owner straight away, before any kill.
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(other.isEnabled());
    EXPECT_EQ(dialog()->windowTitle(), u"Phase 2"_s);
    progress.KillProgressBar();
    EXPECT_TRUE(other.isEnabled());
}

// --- Pointer, message, Cancel's visibility -----------------------------------------------------

TEST_F(ProgressTest, PointerFollowsCancelAndKillRestoresTheDefault)
{
    progress.ShowProgressBar(ownerHandle(), u"Copying"_s, u"Table"_s, kTrue);
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kArrowHourglass);
    progress.SetProgressAllowCancel(kFalse);
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kHourglass);
    EXPECT_FALSE(dialog()->cmdCancel->isVisible());
    progress.SetProgressAllowCancel(kTrue);
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kArrowHourglass);
    EXPECT_TRUE(dialog()->cmdCancel->isVisible());
    progress.SetProgressMsg(u"Indexes"_s);
    EXPECT_EQ(dialog()->lblMessage->text(), u"Indexes"_s);
    progress.KillProgressBar();
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
}

TEST_F(ProgressTest, KillWithoutShowLeavesEverythingClosed)
{
    // The pointer and the flag are set as if a show had run, to check that the kill resets them
    // with no dialog loaded.
    platform::setScreenMousePointer(platform::MousePointer::kHourglass);
    progress.SetProgressCancel(kTrue);
    progress.KillProgressBar();
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
    EXPECT_EQ(progress.GetProgressCancel(), kFalse);
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
