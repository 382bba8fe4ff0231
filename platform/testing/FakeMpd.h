#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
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
        // Greets as MPD, then reads without a word, as an MPD stopped right after its greeting,
        // until answerFrom names the MPD that answers.
        GreetsThenListens,
    };

    explicit FakeMpd(Way way);
    ~FakeMpd();
    FakeMpd(const FakeMpd&) = delete;
    FakeMpd& operator=(const FakeMpd&) = delete;

    std::uint16_t port() const { return port_; }
    // The bytes written to all its clients.
    long long written() const { return written_; }
    // For GreetsThenListens: what the client sent and sends goes on to the MPD on that socket,
    // and what that MPD answers, past its own greeting, back to the client.
    void answerFrom(const QString& mpdSocket);

private:
    void serve();
    void answer(int client);
    bool write(int client, const QByteArray& bytes);
    // Holds what the client sends, beginning with held, until answerFrom names MPD.
    void relay(int client, QByteArray held);

    const Way way_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<long long> written_ = 0;
    // The test's thread names MPD while the fake's thread holds the client.
    std::mutex mutex_;
    QString mpdSocket_;
    std::thread thread_;
};

} // namespace platform::testing
