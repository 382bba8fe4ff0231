#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

// The progress dialog with Cancel over a window, for batches that run on the user-interface
// thread. Every caller follows one cycle: ShowProgressBar once; for each item its work, then
// StepProgressbar with the batch's total, then (when Cancel is offered) GetProgressCancel,
// stopping when it is True; KillProgressBar on every way out. KillProgressBar clears the
// cancel flag, so a caller that needs to know reads GetProgressCancel before it.
//
// The dialog is one per process and so is its cancel flag: one cycle runs at a time. Each
// object counts its own items.
class clsProgress {
public:
    using Flag = platform::Flag;

    // nHwndParent: the handle of the window to disable and stand over, 0 for none.
    void ShowProgressBar(std::int32_t nHwndParent, const QString& cCaption, const QString& cMessage,
                         Flag lCancel) const;
    std::int16_t GetProgressCancel() const;
    void SetProgressCancel(std::int16_t lNewValue) const;
    // Counts one item of nTotalCount, moves the bar in steps of about a hundredth of the
    // total and lets window messages run every nAllowEventsEverynSteps items (never for 0 or
    // less); -1 asks for every item and is written back as 1.
    void StepProgressbar(std::int32_t nTotalCount, std::int32_t& nAllowEventsEverynSteps);
    void KillProgressBar() const;
    void SetProgressMsg(const QString& cNewValue) const;
    void SetProgressAllowCancel(Flag lAllowCancel) const;

private:
    std::int32_t itemCount_ = 0;
    std::int32_t yieldCount_ = 0;
};
