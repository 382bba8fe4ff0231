#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <thread>

namespace platform::testing {

// A server on this machine's loopback address that takes MPD's place and misbehaves as told.
class FakeMpd {
public:
    enum class Way {
        // Takes connections and never says a word.
        Silent,
        // Answers with what no MPD would say.
        Garbage,
        // Greets as MPD, then closes the connection halfway through its first answer.
        ClosesMidAnswer,
        // Greets as MPD, then answers the first command with lines that never end.
        Floods,
        // Greets as MPD, then answers the first command with a line of 10 MB and keeps quiet.
        LongLine,
        // Takes each connection and resets it at once, as an MPD too busy to greet may drop it.
        ResetsAtOnce,
    };

    explicit FakeMpd(Way way);
    ~FakeMpd();
    FakeMpd(const FakeMpd&) = delete;
    FakeMpd& operator=(const FakeMpd&) = delete;

    std::uint16_t port() const { return port_; }
    // The bytes written to all its clients.
    long long written() const { return written_; }

private:
    void serve();
    void answer(int client);
    bool write(int client, const QByteArray& bytes);

    const Way way_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<long long> written_ = 0;
    std::thread thread_;
};

} // namespace platform::testing
