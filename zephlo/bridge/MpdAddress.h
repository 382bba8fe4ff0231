#pragma once

#include <QString>

#include <cstdint>

namespace bridge {

// Where MPD listens, as its clients are told: MPD_HOST holds a host name or a socket path, with
// "password@" in front when MPD asks for one, and MPD_PORT the port of a host. A path that
// starts with "/" is a socket in the file system; one that starts with "@" is a socket in the
// abstract namespace. Without MPD_HOST, MPD's own socket of this user or of the system is
// taken when it is there, else the port on this machine.
struct MpdAddress {
    enum class Kind { Socket, AbstractSocket, Host };

    static constexpr std::uint16_t kDefaultPort = 6600;

    Kind kind = Kind::Host;
    // The socket's path or name, or the host's name.
    QString target;
    std::uint16_t port = kDefaultPort;
    QString password;

    // MPD takes files outside its music folder only from a client on its socket, whose user
    // it can tell.
    bool isSocket() const { return kind != Kind::Host; }

    bool operator==(const MpdAddress&) const = default;
};

// runtimeFolder: the user's run-time folder (XDG_RUNTIME_DIR), where a user's own MPD puts
// its socket.
MpdAddress mpdAddress(const QString& host, const QString& port, const QString& runtimeFolder);

// From this process's environment.
MpdAddress mpdAddressFromEnvironment();

} // namespace bridge
