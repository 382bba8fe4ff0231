/*
 * Reads one music file's tag and audio properties through a single platform::FileEnds, so that
 * both reads share its one open and any end bytes read already.
 */
#include "app/library/MP3FileRead.h"

#include "mp3/clsMP3Tag.h"
#include "platform/audio/GetMP3Info.h"
#include "platform/files/FileEnds.h"

namespace {

platform::AudioProperties audioOf(platform::FileEnds& file)
{
    // The audio reader pulls its bytes through the lambda, which borrows file by reference, so the
    // file must stay open for the whole call.
    return platform::GetMP3Info(file.length(),
                                [&file](qint64 offset, qint64 count) { return file.bytesAt(offset, count); });
}

} // namespace

MP3FileRead readMP3File(const QString& cFullName)
{
    platform::FileEnds file(cFullName);
    return readMP3File(file);
}

MP3FileRead readMP3File(platform::FileEnds& file)
{
    MP3FileRead read;
    read.tagResult = clsMP3Tag().GetMP3Tag(file, read.tag, platform::kFalse, platform::kFalse);
    read.audio = audioOf(file);
    return read;
}

std::optional<MP3FileRead> parseMP3File(platform::FileEnds& file)
{
    if (!file.opened().ok())
        return std::nullopt;
    MP3FileRead read;
    try {
        // Any exception, from the tag read or the audio read, gives nothing rather than a
        // half-filled result.
        read.tagResult = clsMP3Tag().ReadMP3Tag(file, read.tag);
        read.audio = audioOf(file);
    } catch (...) {
        return std::nullopt;
    }
    return read;
}
