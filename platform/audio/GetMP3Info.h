#pragma once

#include "platform/audio/AudioProperties.h"

#include <QString>

namespace platform {

// The audio properties of an MPEG audio file: one open, one status call and one read of
// the head, with more reads only when the parser asks for them. Zeros for a file that is
// missing, unreadable or not MPEG audio; never an error.
AudioProperties GetMP3Info(const QString& path);

} // namespace platform
