#include "app/library/MP3FileRead.h"

#include "mp3/clsMP3Tag.h"
#include "platform/audio/GetMP3Info.h"
#include "platform/files/FileEnds.h"

MP3FileRead readMP3File(const QString& cFullName)
{
    platform::FileEnds file(cFullName);
    return readMP3File(file);
}

MP3FileRead readMP3File(platform::FileEnds& file)
{
    MP3FileRead read;
    read.tagResult = clsMP3Tag().GetMP3Tag(file, read.tag, platform::kFalse, platform::kFalse);
    read.audio = platform::GetMP3Info(file.length(),
                                      [&file](qint64 offset, qint64 count) { return file.bytesAt(offset, count); });
    return read;
}
