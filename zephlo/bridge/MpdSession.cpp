#include "zephlo/bridge/MpdSession.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

// Why no command can reach MPD over such a link, for those it turns away; empty when they may
// wait for it.
QString whyNotDone(PlayerState::Link link)
{
    return link == PlayerState::Link::Missing ? u"MPD was not running"_s : PlayerState::shutOut(link);
}

} // namespace

MpdSession::MpdSession(MpdServer server, std::function<void()> changed)
    : server_(std::move(server)), changed_(std::move(changed)),
      wakeDescriptor_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), thread_([this] { work(); })
{
}

MpdSession::~MpdSession()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    client_.end();
    wanted_.notify_all();
    wake();
    // A list read when the end came stops as soon as it asks whether to, which may take a while
    // on a busy machine: what is waited for is MPD, so that the stop of a player that closes, given
    // behind the list, still goes.
    const qint64 endMs = PlayerState::clockMs();
    const qint64 readBeforeMs = client_.listReadingMs(endMs);
    const auto mpdMs = [&] {
        const qint64 nowMs = PlayerState::clockMs();
        return nowMs - endMs - (client_.listReadingMs(nowMs) - readBeforeMs);
    };
    bool ended = false;
    {
        std::unique_lock lock(mutex_);
        for (qint64 waitedMs = 0; !ended_ && waitedMs < kLastCommandsMs; waitedMs = mpdMs())
            done_.wait_for(lock, std::chrono::milliseconds(kLastCommandsMs - waitedMs), [this] { return ended_; });
        ended = ended_;
    }
    // MPD that keeps the end waiting is left: what it was last handed, it may still do.
    if (!ended)
        client_.abandon();
    thread_.join();
    if (wakeDescriptor_ >= 0)
        ::close(wakeDescriptor_);
}

PlayerState MpdSession::state() const
{
    const std::lock_guard lock(mutex_);
    PlayerState state = state_;
    // Also while the first connection waits for MPD's answers, before anything was published.
    state.late = client_.isLate(PlayerState::clockMs());
    return state;
}

bool MpdSession::run(Job job, int waitMs)
{
    std::unique_lock lock(mutex_);
    if (!whyNotDone(state_.link).isEmpty())
        return false;
    jobs_.push_back(std::move(job));
    const unsigned long long mine = ++given_;
    lock.unlock();
    wanted_.notify_all();
    wake();
    lock.lock();
    return done_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return finished_ >= mine; });
}

void MpdSession::settle(int waitMs)
{
    std::unique_lock lock(mutex_);
    if (finished_ < late_)
        return;
    if (!done_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return finished_ >= given_; }))
        late_ = given_;
}

void MpdSession::wake()
{
    const std::uint64_t one = 1;
    if (wakeDescriptor_ >= 0)
        [[maybe_unused]] const auto written = ::write(wakeDescriptor_, &one, sizeof one);
}

void MpdSession::work()
{
    int retryMs = kFirstRetryMs;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (stopping_) {
                // What was asked last, such as the stop of a player that closes, still goes.
                lock.unlock();
                runJobs();
                lock.lock();
                ended_ = true;
                lock.unlock();
                done_.notify_all();
                return;
            }
        }
        if (!client_.isOpen()) {
            const bool opened = client_.open(server_);
            // The jobs that waited for this connection since one went with a job were given
            // before what that job told could be seen: they keep it.
            if (opened && std::exchange(lostWithJob_, false)) {
                const std::lock_guard lock(mutex_);
                keptUpTo_ = given_;
            }
            publish();
            if (!opened) {
                std::unique_lock lock(mutex_);
                wanted_.wait_for(lock, std::chrono::milliseconds(retryMs), [this] { return stopping_; });
                retryMs = std::min(retryMs * 2, kLongestRetryMs);
                continue;
            }
            retryMs = kFirstRetryMs;
        }
        runJobs();
        if (client_.isOpen() && idle())
            publish();
    }
}

bool MpdSession::idle()
{
    {
        const std::lock_guard lock(mutex_);
        if (!jobs_.empty() || stopping_)
            return false;
    }
    if (!client_.startIdle())
        return client_.finishIdle();
    pollfd waits[] = {{client_.descriptor(), POLLIN, 0}, {wakeDescriptor_, POLLIN, 0}};
    while (::poll(waits, 2, -1) < 0) {
    }
    if (waits[1].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(wakeDescriptor_, &count, sizeof count);
    }
    // MPD ends its wait by itself when news came, else when told to.
    if (!(waits[0].revents & (POLLIN | POLLHUP | POLLERR)))
        client_.stopIdle();
    client_.finishIdle();
    return true;
}

// A job is run only on an open connection: one given behind a job that the connection went
// with waits for the player to connect again, as any job given while MPD does not answer does.
void MpdSession::runJobs()
{
    while (client_.isOpen()) {
        Job job;
        {
            const std::lock_guard lock(mutex_);
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            client_.keepRefusal(finished_ < keptUpTo_);
        }
        job(client_);
        client_.refresh();
        if (!client_.isOpen())
            lostWithJob_ = true;
        publish();
        {
            const std::lock_guard lock(mutex_);
            ++finished_;
        }
        done_.notify_all();
    }
}

void MpdSession::publish()
{
    {
        const std::lock_guard lock(mutex_);
        // Jobs wait for an MPD that does not answer (too busy to greet the player in time, or its
        // connection gone), to run once the player connects again. Once MPD is gone, or refuses
        // the player, they have nothing to run on: they are told, not lost without a word.
        const PlayerState::Link link = client_.state().link;
        const QString whyNot = whyNotDone(link);
        const bool turnedAway = !whyNot.isEmpty() && !jobs_.empty();
        if (turnedAway) {
            // Behind a job the connection went with, they are counted with it; else they are
            // requests of their own, and what MPD refused before them is forgotten.
            if (!lostWithJob_) {
                client_.keepRefusal(false);
                client_.forgetRefusal();
            }
            client_.refuse(u"A command was not done: "_s + whyNot, jobs_.size());
            finished_ += jobs_.size();
            jobs_.clear();
        }
        // What the player found MPD gone with, or waiting for it, is told as soon as it knows,
        // and as long as MPD stays gone: the user need not start MPD again to learn of it.
        if (link != PlayerState::Link::Missing)
            lossTold_ = false;
        else if (turnedAway || lostWithJob_)
            lossTold_ = !client_.state().refusal.isEmpty();
        state_ = client_.state();
        state_.refusalTellsLoss = lossTold_;
    }
    done_.notify_all();
    if (changed_)
        changed_();
}

} // namespace bridge
