#include "platform/testing/FakeMpd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace platform::testing {

namespace {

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

} // namespace

FakeMpd::FakeMpd(Way way) : way_(way)
{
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
        clients.push_back(client);
        answer(client);
    }
    for (const int client : clients)
        ::close(client);
}

bool FakeMpd::write(int client, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size() && !stopping_) {
        pollfd wait{client, POLLOUT, 0};
        if (::poll(&wait, 1, kWaitMs) <= 0)
            continue;
        const ssize_t now = ::send(client, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (now <= 0)
            return false;
        sent += now;
        written_ += now;
    }
    return sent == bytes.size();
}

void FakeMpd::answer(int client)
{
    if (way_ == Way::Garbage) {
        write(client, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    if (!write(client, kGreeting) || !readable(client, stopping_))
        return;
    char command[4096];
    if (::recv(client, command, sizeof command, 0) <= 0)
        return;
    switch (way_) {
    case Way::ClosesMidAnswer:
        write(client, "volume: 50\nrepeat: 0\nstate: pl");
        ::shutdown(client, SHUT_RDWR);
        break;
    case Way::Floods: {
        const QByteArray lines = QByteArray("file: flood.mp3\n").repeated(4096);
        while (write(client, lines)) {
        }
        break;
    }
    case Way::LongLine:
        write(client, QByteArray("file: ").append(QByteArray(10 * 1024 * 1024, 'x')));
        break;
    case Way::Silent:
    case Way::Garbage:
    case Way::ResetsAtOnce:
        break;
    }
}

} // namespace platform::testing
