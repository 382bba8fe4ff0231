#include "platform/core/StopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The handler may only write to a pipe; the event loop reads the other end.
int pipeEnds[2] = {-1, -1};
// What the signals did before, put back when the object goes.
struct sigaction earlier[std::size(kSignals)];

void noteSignal(int)
{
    const int saved = errno;
    const char mark = 1;
    // A full pipe holds a request already.
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &mark, 1);
    errno = saved;
}

void takeOver()
{
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &earlier[i]);
}

void giveBack()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &earlier[i], nullptr);
}

} // namespace

StopSignals::StopSignals(std::function<void()> stop) : stop_(std::move(stop))
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { takeSignals(); });
    takeOver();
}

StopSignals::~StopSignals()
{
    if (!notifier_)
        return;
    giveBack();
    notifier_.reset();
    for (int& end : pipeEnds)
        ::close(std::exchange(end, -1));
}

void StopSignals::takeSignals()
{
    char marks[16];
    while (::read(pipeEnds[0], marks, sizeof marks) > 0) {
    }
    stop_();
}

} // namespace platform
