#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// The bytes of a file the program wrote for itself (a note of unfinished work, a mark beside a
// file), read only when the name is a regular file of this user: it is opened without following
// a link and without waiting, so that a link, a FIFO or a device put in its place is never
// read, and a file larger than the limit is not read at all. Nothing when it is not there or
// not such a file.
std::optional<QByteArray> readOwnFile(const QByteArray& path, qint64 maxBytes);

} // namespace platform
