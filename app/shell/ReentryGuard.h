#pragma once

// Held for one run of a handler that must not run inside itself: a run that finds the flag set
// has not taken it and returns, and the run that took it lets go however it ends.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& running) : running_(running), taken_(!running) { running_ = true; }
    ~ReentryGuard()
    {
        if (taken_)
            running_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    bool taken() const { return taken_; }

private:
    bool& running_;
    const bool taken_;
};
