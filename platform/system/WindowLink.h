#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// A non-blocking stream connection to the local socket at the path: its descriptor, made or
// refused at once; -1 with errno set when refused (ECONNREFUSED: nobody listens any more).
int connectLocalSocket(const QString& socketPath);

// One connection to another program's window (WindowProtocol.h), kept for all the messages
// to it so that they arrive in the order they were made. Nothing here waits longer than the
// deadline it is given, and nothing lets events run.
class WindowLink {
public:
    // Nothing when nobody listens on the socket, or when the listener runs as another user.
    static std::unique_ptr<WindowLink> connectTo(const QString& socketPath);
    ~WindowLink();
    WindowLink(const WindowLink&) = delete;
    WindowLink& operator=(const WindowLink&) = delete;

    // False once the window has closed its end, or the link broke. Answers that came after
    // their sender gave up are read and skipped on the way.
    bool isOpen();
    // The whole frame, or the link closes: a frame written in part would garble every later one.
    bool write(const QByteArray& frame, const QDeadlineTimer& deadline);
    // The answer to the send with this serial. Nothing when the deadline passes first, or when
    // the window goes away or breaks the rules, which closes the link.
    std::optional<std::int32_t> answer(std::uint32_t serial, const QDeadlineTimer& deadline);

private:
    explicit WindowLink(int descriptor) : descriptor_(descriptor) {}
    // Reads what is there now, or waits for more until the deadline. False when the link closed.
    bool receive(const QDeadlineTimer& deadline);
    // Takes the answers received so far; the one with the serial, when it came.
    std::optional<std::int32_t> takeAnswers(std::uint32_t serial);
    void close();

    int descriptor_ = -1;
    QByteArray received_;
};

} // namespace platform
