#pragma once

#include "platform/audio/AudioProperties.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace platform {

// The audio properties of an MPEG audio file: one open, one status call and one read of
// the head, with more reads only when the parser asks for them. Zeros for a file that is
// missing, unreadable or not MPEG audio; never an error.
AudioProperties GetMP3Info(const QString& path);

// The file's bytes from offset on: count of them or more; fewer when they cannot be read.
using FileBytes = std::function<QByteArrayView(qint64 offset, qint64 count)>;

// The same from bytes a caller serves from a file it holds open, so that the bytes it read
// for itself serve the parser too.
AudioProperties GetMP3Info(qint64 fileLength, const FileBytes& bytesAt);

} // namespace platform
