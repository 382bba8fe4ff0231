/*
 * Keeps one non-blocking Unix stream connection to a foreign window and carries frames over it.
 * write pushes a whole frame, and answer reads into received_ until takeAnswers finds the answer
 * with the wanted serial. receive and takeAnswers share the buffer received_, and any failure goes
 * through close, which drops both the descriptor and whatever was buffered. Every wait is a poll
 * bounded by the caller's deadline.
 */
#include "platform/system/WindowLink.h"

#include "platform/system/PeerUser.h"
#include "platform/system/WindowProtocol.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Serial 0 is no send's: taking answers for it skips them all.
constexpr std::uint32_t kNoSend = 0;

bool waitFor(int descriptor, short events, const QDeadlineTimer& deadline)
{
    pollfd wanted{descriptor, events, 0};
    // The remaining time is clamped into poll's int milliseconds; an expired deadline gives 0, a
    // poll that only checks.
    const int milliseconds = static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
    // An interrupted poll counts as success: the caller's loop then tries the socket again.
    return ::poll(&wanted, 1, milliseconds) >= 0 || errno == EINTR;
}

} // namespace

int connectLocalSocket(const QString& socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    // sun_path needs room for the terminating zero, which the zeroed address supplies, so a path
    // of exactly its size is refused too.
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return -1;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close may change errno, so the connect error is kept and restored for the caller.
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

std::unique_ptr<WindowLink> WindowLink::connectTo(const QString& socketPath)
{
    // A local connection is made or refused at once; a window with too many waiting to be
    // taken counts as none.
    const int descriptor = connectLocalSocket(socketPath);
    if (descriptor < 0)
        return nullptr;
    // The link owns the descriptor before the peer check, so returning nullptr below closes it
    // through the destructor.
    std::unique_ptr<WindowLink> link(new WindowLink(descriptor));
    if (!peerIsThisUser(descriptor))
        return nullptr;
    return link;
}

WindowLink::~WindowLink() { close(); }

bool WindowLink::isOpen()
{
    // QDeadlineTimer(0) has already expired, so receive only reads what is waiting, and the stale
    // answers in it are then dropped; a false from receive has already closed the link.
    if (descriptor_ >= 0 && receive(QDeadlineTimer(0)))
        takeAnswers(kNoSend);
    return descriptor_ >= 0;
}

bool WindowLink::write(const QByteArray& frame, const QDeadlineTimer& deadline)
{
    qsizetype written = 0;
    while (descriptor_ >= 0 && written < frame.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE, which closes the link,
        // instead of raising SIGPIPE.
        const ssize_t count =
            ::send(descriptor_, frame.constData() + written, frame.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0)
            written += count;
        else if (count < 0 && errno == EINTR)
            continue;
        else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !deadline.hasExpired()
                 && waitFor(descriptor_, POLLOUT, deadline))
            continue;
        else
            close();
    }
    return descriptor_ >= 0;
}

std::optional<std::int32_t> WindowLink::answer(std::uint32_t serial, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (const std::optional<std::int32_t> answered = takeAnswers(serial))
            return answered;
        if (descriptor_ < 0 || deadline.hasExpired() || !receive(deadline))
            return std::nullopt;
    }
}

bool WindowLink::receive(const QDeadlineTimer& deadline)
{
    for (;;) {
        bool got = false;
        for (;;) {
            char buffer[4096];
            const ssize_t count = ::recv(descriptor_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (count > 0) {
                received_.append(buffer, count);
                got = true;
            } else if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
                close();
                return false;
            } else if (errno != EINTR) {
                break;
            }
        }
        // Returning true with nothing read once the deadline passed lets answer tell a time-out
        // from a closed link by descriptor_.
        if (got || deadline.hasExpired())
            return true;
        if (!waitFor(descriptor_, POLLIN, deadline)) {
            close();
            return false;
        }
    }
}

std::optional<std::int32_t> WindowLink::takeAnswers(std::uint32_t serial)
{
    Frame frame;
    for (;;) {
        switch (takeFrame(received_, frame)) {
        case FrameTake::NeedMore:
            return std::nullopt;
        case FrameTake::Taken:
            if (frame.kind != FrameKind::Answer)
                break;
            if (serial != kNoSend && frame.serial == serial)
                return frame.lParam;
            continue;
        case FrameTake::Broken:
            break;
        }
        // A window sends answers and nothing else.
        close();
        return std::nullopt;
    }
}

void WindowLink::close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    received_.clear();
}

} // namespace platform
