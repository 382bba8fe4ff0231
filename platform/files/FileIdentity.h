#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Who the file is now, by device, inode, size and its modification and change times to the
// nanosecond, as a line of text; empty when it cannot be read. Every write to a file moves its
// change time, and a file put in its place is another inode: a file whose identity is as it was
// is the same file, unchanged.
QByteArray fileIdentity(const QString& path);

} // namespace platform
