/*
 * Compares the user id that the kernel recorded for a local socket's peer with a given user; any
 * error counts as a mismatch.
 */
#include "platform/system/PeerUser.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

bool peerIsUser(qintptr socketDescriptor, uid_t user)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // A negative descriptor short-circuits before getsockopt is called.
    return socketDescriptor >= 0
           && ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
           && credentials.uid == user;
}

bool peerIsThisUser(qintptr socketDescriptor) { return peerIsUser(socketDescriptor, ::getuid()); }

} // namespace platform
