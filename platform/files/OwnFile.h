#pragma once

#include <QByteArray>

#include <optional>

#include <sys/stat.h>

namespace platform {

// Whether the status found (by lstat or fstat) is a regular file of this user's: never a link, a
// FIFO, a device, a folder, or another user's file put where the program's own would be.
bool isOwnRegularFile(const struct stat& info);
// The same for the name itself, a link never followed.
bool isOwnRegularFile(const QByteArray& path);

// The bytes of a file the program wrote for itself (a note of unfinished work, a mark beside a
// file), read only when the name is a regular file of this user: it is opened without following
// a link and without waiting, so that a link, a FIFO or a device put in its place is never
// read, and a file larger than the limit is not read at all. Nothing when it is not there or
// not such a file.
std::optional<QByteArray> readOwnFile(const QByteArray& path, qint64 maxBytes);

} // namespace platform
