#pragma once

#include "mp3/clsMP3TagData.h"
#include "platform/audio/AudioProperties.h"
#include "platform/files/FileEnds.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the catalogue reads of one music file: its tag as the tag library gives it and its
// audio properties.
struct MP3FileRead {
    // -1 when a tag was read into tag, 0 when the file has none, else the error that stopped
    // the read (tag then stays empty).
    std::int16_t tagResult = 0;
    clsMP3TagData tag;
    platform::AudioProperties audio;
};

// Reads the tag (no message for a file error, the extended values kept apart) and the audio
// properties with one open of the file: the reads of its ends serve both.
MP3FileRead readMP3File(const QString& cFullName);
// The same from a file opened already, whose ends may have been read.
MP3FileRead readMP3File(platform::FileEnds& file);
// readMP3File's read of a file opened already, when it is a clean one: nothing when the file
// could not be opened or its read met an error, which readMP3File then reports. Reports
// nothing itself and touches no state of the program's (it reads the genre table only), so
// that it can run on a thread of its own.
std::optional<MP3FileRead> parseMP3File(platform::FileEnds& file);
