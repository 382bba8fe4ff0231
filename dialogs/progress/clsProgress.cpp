/*
 * Drives the one progress dialog through the state shared in modProgress. ShowProgressBar loads
 * the form or reuses it, puts a fresh bar on it, disables the owner window and stands over it, and
 * clears the cancel flag. StepProgressbar keeps its item and yield counts in the calling object,
 * while the bar and the cycle flag are shared. KillProgressBar gives the owner back and destroys
 * the form. frmProgress's Cancel writes the shared cancel flag and ends the cycle, so the next
 * step starts a fresh one.
 */
#include "dialogs/progress/clsProgress.h"

#include "dialogs/progress/modProgress.h"
#include "platform/core/EventLoop.h"
#include "platform/ui/MousePointer.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The bar sits in the lower part of the dialog, in pixels of its inside.
constexpr int kBarLeft = 13;
// The bar's top sits 70 px above the form's bottom, and its width is the form's width less 13 px
// on each side.
constexpr int kBarAboveBottom = 70;
constexpr int kBarHeight = 20;

// An arrow with an hourglass lets the user still aim at Cancel; without Cancel the pointer is a
// plain hourglass.
int pointerFor(platform::Flag lCancel)
{
    return lCancel != 0 ? platform::MousePointer::kArrowHourglass : platform::MousePointer::kHourglass;
}

} // namespace

void clsProgress::ShowProgressBar(std::int32_t nHwndParent, const QString& cCaption, const QString& cMessage,
                                  Flag lCancel) const
{
    modProgress::ProgressState& progress = modProgress::state();
    // A dialog that is still loaded is reused, so a second show only retitles it and moves it to a
    // new owner.
    if (!progress.form)
        progress.form = std::make_unique<frmProgress>();
    frmProgress& form = *progress.form;
    form.setWindowTitle(cCaption);
    form.cmdCancel->setVisible(lCancel != 0);
    form.lblMessage->setText(cMessage);

    // A new bar for every show, so the next step starts a cycle on it from the left.
    delete progress.bar;
    // The bar is a child of the form, so it dies with the form, and the QPointer in the state then
    // reads null; deleting a null pointer here does nothing.
    progress.bar = new QProgressBar(&form);
    progress.bar->setTextVisible(false);
    progress.bar->setGeometry(kBarLeft, form.height() - kBarAboveBottom, form.width() - 2 * kBarLeft, kBarHeight);
    progress.bar->show();
    progress.cycleStarted = false;

    // hold takes the new owner. The tests show that a second show gives the first owner back
    // enabled, and that an owner disabled beforehand stays disabled after the kill.
    progress.owner.hold(nHwndParent, true);
    progress.owner.attach(form);
    form.showNormal();
    form.raise();
    form.activateWindow();

    // Any cancel left over from an earlier cycle is cleared, so a new batch does not stop at its
    // first check.
    progress.cancelled = platform::kFalse;
    platform::setScreenMousePointer(pointerFor(lCancel));
    // Letting messages run paints the dialog before the caller's batch takes the thread.
    platform::yieldToEventLoop();
}

std::int16_t clsProgress::GetProgressCancel() const { return modProgress::state().cancelled; }

void clsProgress::SetProgressCancel(std::int16_t lNewValue) const { modProgress::state().cancelled = lNewValue; }

void clsProgress::StepProgressbar(std::int32_t nTotalCount, std::int32_t& nAllowEventsEverynSteps)
{
    modProgress::ProgressState& progress = modProgress::state();
    // A hundredth of the total, halves to even: totals up to 50 never move the bar.
    const auto step = static_cast<std::int32_t>(std::nearbyint(nTotalCount / 100.0));
    if (!progress.cycleStarted) {
        // Every cycle starts from the left, so a later phase never shows the last one's end.
        if (progress.bar) {
            // The range is the total itself, so steps never overshoot: total 151 with step 2 ends
            // at 150. The minimum of 1 keeps a valid range for a total of 0.
            progress.bar->setRange(0, std::max(nTotalCount, 1));
            progress.bar->setValue(0);
        }
        progress.cycleStarted = true;
        itemCount_ = 0;
        yieldCount_ = 0;
    }
    ++itemCount_;
    if (nAllowEventsEverynSteps == -1)
        nAllowEventsEverynSteps = 1;
    // yieldCount_ restarts with each cycle, so with 3 the yields fall on items 3 and 6 of a 7-item
    // cycle, not on the running count.
    if (nAllowEventsEverynSteps > 0 && ++yieldCount_ >= nAllowEventsEverynSteps) {
        yieldCount_ = 0;
        platform::yieldToEventLoop();
    }
    // Checking the bar for null lets steps count even when no dialog is shown.
    if (step > 0 && itemCount_ % step == 0 && progress.bar)
        progress.bar->setValue(progress.bar->value() + step);
    // The cycle ends only on an exact match. A total of 0 never matches, because itemCount_ is
    // already 1, so that cycle never ends.
    if (itemCount_ == nTotalCount) {
        progress.cycleStarted = false;
        itemCount_ = 0;
        yieldCount_ = 0;
    }
}

void clsProgress::KillProgressBar() const
{
    modProgress::ProgressState& progress = modProgress::state();
    // The form is detached from its owner before the owner is released and the form destroyed; the
    // bar goes with the form.
    if (progress.form)
        platform::WindowOwner::detach(*progress.form);
    progress.owner.release();
    if (progress.form) {
        progress.form->hide();
        progress.form.reset();
    }
    // Clearing the flag here is why a caller must read GetProgressCancel before killing the
    // dialog.
    progress.cancelled = platform::kFalse;
    platform::setScreenMousePointer(platform::MousePointer::kDefault);
    // The next StepProgressbar after a kill starts a new cycle from zero.
    progress.cycleStarted = false;
    platform::yieldToEventLoop();
}

void clsProgress::SetProgressMsg(const QString& cNewValue) const
{
    if (frmProgress* form = modProgress::state().form.get())
        form->lblMessage->setText(cNewValue);
    // With no dialog loaded, only the yield happens.
    platform::yieldToEventLoop();
}

void clsProgress::SetProgressAllowCancel(Flag lAllowCancel) const
{
    if (frmProgress* form = modProgress::state().form.get())
        form->cmdCancel->setVisible(lAllowCancel != 0);
    // Messages run once after Cancel's visibility changes and again after the pointer changes, so
    // both reach the screen.
    platform::yieldToEventLoop();
    platform::setScreenMousePointer(pointerFor(lAllowCancel));
    platform::yieldToEventLoop();
}
