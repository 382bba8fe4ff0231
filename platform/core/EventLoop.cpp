#include "platform/core/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

namespace {

// While yields are paced, window messages run at every this many yields, and at any yield once
// they have waited this long: well below what a user notices.
constexpr int kPacedYields = 8;
constexpr qint64 kPacedNanoseconds = 5'000'000;

struct Pacing {
    int depth = 0;
    int skipped = 0;
    QElapsedTimer last; // since window messages last ran
};

Pacing& pacing()
{
    static Pacing state;
    return state;
}

} // namespace

void yieldToEventLoop()
{
    if (!QCoreApplication::instance())
        return;
    Pacing& state = pacing();
    if (state.depth > 0) {
        if (state.last.isValid() && ++state.skipped < kPacedYields && state.last.nsecsElapsed() < kPacedNanoseconds)
            return;
        state.skipped = 0;
        state.last.start();
    }
    QCoreApplication::processEvents();
}

PacedYields::PacedYields()
{
    if (pacing().depth++ == 0)
        pacing().last.invalidate();
}

PacedYields::~PacedYields() { --pacing().depth; }

} // namespace platform
