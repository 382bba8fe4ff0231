#pragma once

#include "dialogs/progress/frmProgress.h"
#include "platform/ui/WindowOwner.h"

#include <QPointer>
#include <QProgressBar>

#include <cstdint>
#include <memory>

// The progress dialog's state, one per process and shared by every clsProgress: the dialog
// while it is loaded, the bar placed on it by the last show, the owner window it stands over,
// whether a cycle of steps is under way, and the cancel flag.
namespace modProgress {

struct ProgressState {
    std::unique_ptr<frmProgress> form;
    QPointer<QProgressBar> bar;
    platform::WindowOwner owner;
    bool cycleStarted = false;
    std::int16_t cancelled = 0;
};

ProgressState& state();

} // namespace modProgress
