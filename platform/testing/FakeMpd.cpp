/*
 * A loopback TCP server that stands in for MPD and misbehaves in the way it was built with. The
 * constructor binds a port the system picks and starts one thread in serve, which accepts
 * connections and hands each to answer on that same thread, so a second client waits until the
 * first is done. Every wait polls in 50 ms steps so that the destructor, by setting stopping_,
 * ends each loop soon and can join the thread. In the GreetsThenListens way, relay bridges the
 * client to a real MPD on a local socket once answerFrom has named it under mutex_.
 */
#include "platform/testing/FakeMpd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::testing {

namespace {

// Each poll waits at most this long, so a set stopping_ is seen within about this time.
constexpr int kWaitMs = 50;
const QByteArray kGreeting = "OK MPD 0.23.5\n";

// Waits for the descriptor to be readable; false when the fake is to stop first.
bool readable(int descriptor, const std::atomic<bool>& stopping)
{
    pollfd wait{descriptor, POLLIN, 0};
    while (!stopping) {
        if (::poll(&wait, 1, kWaitMs) > 0)
            return true;
    }
    return false;
}

// Sends the bytes, all of them unless the fake is to stop first; how many it sent.
qsizetype sendAll(int descriptor, const QByteArray& bytes, const std::atomic<bool>& stopping)
{
    qsizetype sent = 0;
    while (sent < bytes.size() && !stopping) {
        pollfd wait{descriptor, POLLOUT, 0};
        if (::poll(&wait, 1, kWaitMs) <= 0)
            continue;
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would
        // end the test process.
        const ssize_t now = ::send(descriptor, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (now <= 0)
            break;
        sent += now;
    }
    return sent;
}

// What came on the descriptor, if anything did within the wait; nullopt once it is closed.
std::optional<QByteArray> received(int descriptor)
{
    pollfd wait{descriptor, POLLIN, 0};
    // An empty array means nothing came within the wait, while nullopt means the peer closed or
    // the read failed.
    if (::poll(&wait, 1, kWaitMs) <= 0)
        return QByteArray();
    char bytes[65536];
    const ssize_t read = ::recv(descriptor, bytes, sizeof bytes, 0);
    if (read <= 0)
        return std::nullopt;
    return QByteArray(bytes, read);
}

int connectTo(const QString& socketPath)
{
    const QByteArray path = socketPath.toUtf8();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with room for its ending zero, which the zeroed address already supplies
    // after the copy.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return descriptor;
    ::close(descriptor);
    return -1;
}

} // namespace

FakeMpd::FakeMpd(Way way) : way_(way)
{
    // The address stays zeroed apart from family and host, so port 0 lets the system pick a free
    // port, which getsockname reads back. If any step fails, port_ stays 0 and no thread starts.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 16) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

FakeMpd::~FakeMpd()
{
    // Set before the join, so that serve's loops see it and return.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    ::close(listener_);
}

void FakeMpd::serve()
{
    // A silent server leaves its connections waiting in the queue the system keeps for it.
    if (way_ == Way::Silent) {
        while (!stopping_)
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
        return;
    }
    std::vector<int> clients;
    while (readable(listener_, stopping_)) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        if (way_ == Way::ResetsAtOnce) {
            // Closed with nothing left to send: the client meets a reset, not the end of a talk.
            const linger reset{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(client);
            continue;
        }
        // The client stays open until serve ends, so it never meets a close it did not cause.
        clients.push_back(client);
        answer(client);
    }
    for (const int client : clients)
        ::close(client);
}

bool FakeMpd::write(int client, const QByteArray& bytes)
{
    const qsizetype sent = sendAll(client, bytes, stopping_);
    // Partial sends count too, so the total holds what the clients were actually given.
    written_ += sent;
    return sent == bytes.size();
}

void FakeMpd::answerFrom(const QString& mpdSocket)
{
    const std::lock_guard lock(mutex_);
    mpdSocket_ = mpdSocket;
}

void FakeMpd::relay(int client, QByteArray held)
{
    QString mpdSocket;
    // Client bytes pile up in held until answerFrom names a socket. The shared name is read under
    // the mutex on each round.
    while (mpdSocket.isEmpty() && !stopping_) {
        const std::optional<QByteArray> bytes = received(client);
        if (!bytes)
            return;
        held += *bytes;
        const std::lock_guard lock(mutex_);
        mpdSocket = mpdSocket_;
    }
    const int mpd = mpdSocket.isEmpty() ? -1 : connectTo(mpdSocket);
    if (mpd < 0)
        return;
    // MPD's own greeting: the client had the fake's.
    QByteArray answer;
    while (!answer.contains('\n') && !stopping_) {
        const std::optional<QByteArray> bytes = received(mpd);
        if (!bytes)
            break;
        answer += *bytes;
    }
    // Drops MPD's greeting line. With no newline, indexOf gives -1 and nothing is removed.
    answer.remove(0, answer.indexOf('\n') + 1);
    // What the client sent before MPD was named goes first, then MPD's answer past its greeting.
    bool open = sendAll(mpd, held, stopping_) == held.size() && write(client, answer);
    while (open && !stopping_) {
        pollfd waits[] = {{client, POLLIN, 0}, {mpd, POLLIN, 0}};
        if (::poll(waits, 2, kWaitMs) <= 0)
            continue;
        char bytes[65536];
        for (const pollfd& from : waits) {
            // A side that reports any event but reads zero or fails, such as a hang-up, ends the
            // relay.
            const ssize_t read = from.revents != 0 ? ::recv(from.fd, bytes, sizeof bytes, 0) : 0;
            if (from.revents != 0 && read <= 0)
                open = false;
            else if (read > 0 && from.fd == client)
                open = sendAll(mpd, QByteArray(bytes, read), stopping_) == read;
            else if (read > 0)
                open = write(client, QByteArray(bytes, read));
        }
    }
    ::close(mpd);
}

void FakeMpd::answer(int client)
{
    if (way_ == Way::Garbage) {
        write(client, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    // Only one recv follows, so a command split across reads arrives in part. For
    // GreetsThenListens, relay takes that part as held.
    if (!write(client, kGreeting) || !readable(client, stopping_))
        return;
    char command[4096];
    const ssize_t read = ::recv(client, command, sizeof command, 0);
    if (read <= 0)
        return;
    switch (way_) {
    case Way::ClosesMidAnswer:
        write(client, "volume: 50\nrepeat: 0\nstate: pl");
        ::shutdown(client, SHUT_RDWR);
        break;
    case Way::Floods: {
        const QByteArray lines = QByteArray("file: flood.mp3\n").repeated(4096);
        // Stops only when a send falls short, through stopping or a client that stops reading.
        while (write(client, lines)) {
        }
        break;
    }
    case Way::LongLine:
        // Six bytes of "file: " and then 10 MiB of 'x' with no newline.
        write(client, QByteArray("file: ").append(QByteArray(10 * 1024 * 1024, 'x')));
        break;
    case Way::GreetsThenListens:
        relay(client, QByteArray(command, read));
        break;
    case Way::Silent:
    case Way::Garbage:
    case Way::ResetsAtOnce:
        break;
    }
}

} // namespace platform::testing
