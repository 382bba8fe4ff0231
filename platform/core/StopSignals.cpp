#include "platform/core/StopSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The handler may only write to a pipe; the event loop reads the other end. The pipe is made
// once and kept for the life of the process: a handler that another thread is running as the
// object goes may still write, and its descriptor must never have been closed, or handed to
// another file, by then.
int readEnd = -1;
std::atomic<int> writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read inside a signal handler");

bool havePipe()
{
    static const bool made = [] {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        readEnd = ends[0];
        writeEnd.store(ends[1]);
        return true;
    }();
    return made;
}

void drainPipe()
{
    char marks[16];
    while (::read(readEnd, marks, sizeof marks) > 0) {
    }
}

// What the signals did before, put back when the object goes. A signal ignored then is never
// taken: whoever started the process asked for it to be ignored.
struct Earlier {
    struct sigaction action {};
    bool taken = false;
};
Earlier earlier[std::size(kSignals)];

void noteSignal(int)
{
    const int saved = errno;
    const char mark = 1;
    // A full pipe holds a request already.
    [[maybe_unused]] const auto written = ::write(writeEnd.load(std::memory_order_relaxed), &mark, 1);
    errno = saved;
}

void takeOver()
{
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        Earlier& before = earlier[i];
        before.taken = ::sigaction(kSignals[i], nullptr, &before.action) == 0 && before.action.sa_handler != SIG_IGN
                       && ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

void giveBack()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (std::exchange(earlier[i].taken, false))
            ::sigaction(kSignals[i], &earlier[i].action, nullptr);
    }
}

} // namespace

StopSignals::StopSignals(std::function<void()> stop) : stop_(std::move(stop))
{
    if (!havePipe())
        return;
    // A signal that came as an earlier object went asked that one, not this one, to stop.
    drainPipe();
    notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { takeSignals(); });
    takeOver();
}

StopSignals::~StopSignals()
{
    if (!notifier_)
        return;
    giveBack();
    notifier_.reset();
}

void StopSignals::takeSignals()
{
    drainPipe();
    stop_();
}

} // namespace platform
