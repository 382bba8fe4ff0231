#include "platform/audio/Id3v2Tag.h"

namespace platform {

qint64 id3v2TagSize(QByteArrayView bytes)
{
    if (bytes.size() < kId3v2HeaderSize || !bytes.startsWith("ID3"))
        return 0;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (byte(3) == 0xFF || byte(4) == 0xFF)
        return 0;
    // Seven bits a byte, so that the size never looks like a frame sync.
    qint64 size = 0;
    for (qsizetype i = 6; i < kId3v2HeaderSize; ++i) {
        if (byte(i) & 0x80)
            return 0;
        size = size << 7 | byte(i);
    }
    const bool footer = byte(3) == 4 && (byte(5) & 0x10);
    return kId3v2HeaderSize + size + (footer ? kId3v2HeaderSize : 0);
}

} // namespace platform
