#pragma once

#include "platform/system/WindowProtocol.h"
#include "platform/testing/WindowThread.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <cstdint>
#include <optional>

namespace platform::testing {

// The external player as the program drives it, for tests: a window of class "Zephlo v1.x" on
// a thread of its own that keeps every message it receives, in order, and answers them from a
// script. It also acts on them as a player would: the transport commands change its state and
// its place in the list, a clear empties the list, a queued path adds a track or the tracks of
// a playlist file, and asked for its list it writes "zephlo.m3u" into the data folder.
class TestPlayer {
public:
    static inline const QString kClassName = QStringLiteral("Zephlo v1.x");
    // What the player answers when asked for its current track's file name: a value that means
    // something only inside the player.
    static constexpr std::int32_t kFileNameValue = 0x0BADF00D;

    enum State : std::int32_t { kStopped = 0, kPlaying = 1, kPaused = 3 };

    struct Setup {
        QString title = QStringLiteral("Zephlo");
        // Keeps every message and answers none, as a player that hangs.
        bool silent = false;
        // The window registers that long after the start, as the window of a player that is
        // still starting.
        int registerAfterMs = 0;
    };

    explicit TestPlayer(const Setup& setup);
    TestPlayer(const TestPlayer&) = delete;
    TestPlayer& operator=(const TestPlayer&) = delete;

    std::int32_t handle() const { return window_.handle(); }
    bool waitRegistered(int timeoutMs = 10000) const { return window_.waitRegistered(timeoutMs); }
    QString playlistFile() const;

    // The script; any of it may change at any time.
    void setState(State state);
    // current: the playing entry, counted from 0.
    void setPlaylist(const QStringList& paths, std::int32_t current = 0);
    void setTime(std::int32_t positionMs, std::int32_t lengthSeconds);
    void setVersion(std::int32_t version);
    void setTitle(const QString& title);
    // Asked for its list, the player writes no file, as one whose folder it cannot write.
    void setWritesPlaylist(bool writes);
    // Asked to start playing, the player stays as it is, as one whose output cannot start.
    void setStartsPlaying(bool starts);
    // The request with this number, when it comes, takes the window away unanswered.
    void closeOnRequest(std::int32_t request);

    State state() const;
    QStringList playlist() const;
    std::int32_t current() const;
    std::int32_t positionMs() const;
    QList<WindowMessage> messages() const;
    // Waits until at least count messages have come: posted ones come in their own time.
    bool waitForMessages(qsizetype count, int timeoutMs = 10000) const;

private:
    std::optional<std::int32_t> receive(const WindowMessage& message);
    std::optional<std::int32_t> command(std::int32_t number);
    std::optional<std::int32_t> request(std::int32_t number, std::int32_t argument);
    void queue(const QByteArray& data);
    void writePlaylist() const;

    const bool silent_;
    mutable QMutex mutex_;
    mutable QWaitCondition arrived_;
    QList<WindowMessage> messages_;
    State state_ = kStopped;
    QStringList playlist_;
    std::int32_t current_ = 0;
    std::int32_t positionMs_ = 0;
    std::int32_t lengthSeconds_ = 0;
    std::int32_t version_ = 0x2095;
    bool writesPlaylist_ = true;
    bool startsPlaying_ = true;
    bool visible_ = true;
    std::optional<std::int32_t> closeOn_;
    // Last: it goes first, so that no message comes in while the rest is taken down.
    WindowThread window_;
};

} // namespace platform::testing
