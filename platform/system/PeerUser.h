#pragma once

#include <QtGlobal>

#include <sys/types.h>

namespace platform {

// Whether the process at the other end of a connected local socket runs as the given user,
// as the system recorded it when the connection was made. False when it cannot be told.
bool peerIsUser(qintptr socketDescriptor, uid_t user);

// The same for the user this process runs as: only a program of the same user may talk to
// this one's windows and copies, or be talked to by them.
bool peerIsThisUser(qintptr socketDescriptor);

} // namespace platform
