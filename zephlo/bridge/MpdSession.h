#pragma once

#include "zephlo/bridge/MpdClient.h"
#include "zephlo/bridge/PlayerState.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace bridge {

// MPD as the player sees it, from a thread of its own: a connection that waits for MPD's news
// and keeps state() up to date, runs the commands given to it in order, and, when MPD goes
// away, connects again, waiting longer each time up to kLongestRetryMs. Nothing here makes the
// caller's thread wait for MPD beyond the bound it gives, and the session ends once MPD has kept
// its end waiting kLastCommandsMs, whatever MPD is at.
class MpdSession {
public:
    using Job = std::function<void(MpdClient&)>;

    static constexpr int kFirstRetryMs = 100;
    static constexpr int kLongestRetryMs = 5000;
    // How long the commands given last (the stop of a player that closes) may keep the end
    // waiting for MPD's answer. A list read meanwhile (MpdClient::ListReading) is not counted:
    // it stops at once, and the commands behind it still go.
    static constexpr int kLastCommandsMs = 500;

    // changed is called on the session's thread whenever the state may have changed.
    MpdSession(MpdServer server, std::function<void()> changed);
    ~MpdSession();
    MpdSession(const MpdSession&) = delete;
    MpdSession& operator=(const MpdSession&) = delete;

    // What the session knows of MPD, and whether MPD is late with an answer now.
    PlayerState state() const;
    // Hands the job to the session's thread and waits waitMs at most for it to be done, MPD's
    // news included; true when it was. While MPD is not running or shuts the player out for its
    // password, a job is refused at once, and one given before is told as not done; while MPD
    // does not answer, a job waits for the player to connect again.
    bool run(Job job, int waitMs);
    // Waits waitMs at most until every job given is done. Once such a wait has run out, the
    // next ones return at once until the jobs it waited for are done: MPD is busy with something
    // long, and a caller that waited each time would be held for as long.
    void settle(int waitMs);

private:
    void work();
    // Waits for MPD's news or a job; false when the connection went.
    bool idle();
    void runJobs();
    void publish();
    void wake();

    const MpdServer server_;
    const std::function<void()> changed_;
    MpdClient client_;

    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::condition_variable wanted_;
    PlayerState state_;
    std::deque<Job> jobs_;
    unsigned long long given_ = 0;
    unsigned long long finished_ = 0;
    // The jobs a settle waited for in vain, counted as given_ counts.
    unsigned long long late_ = 0;
    // The jobs up to this one, counted as given_ counts, waited for the player to connect again
    // after a job the connection went with: what it told is kept while they run.
    unsigned long long keptUpTo_ = 0;
    bool stopping_ = false;
    bool ended_ = false;
    // The connection went with a job since the player last connected; on the session's thread.
    bool lostWithJob_ = false;
    // What was lost with MPD is told while MPD stays gone (PlayerState::refusalTellsLoss); on the
    // session's thread.
    bool lossTold_ = false;
    // Wakes the thread from its wait for MPD.
    int wakeDescriptor_ = -1;
    std::thread thread_;
};

} // namespace bridge
