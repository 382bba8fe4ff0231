#include "platform/audio/TailTag.h"

namespace platform {

namespace {

constexpr qsizetype kId3v1Size = 128;
// The six size digits and "LYRICS200" that end a Lyrics3 v2.00 block.
constexpr qsizetype kLyricsEndSize = kTailTagProbeSize - kId3v1Size;

} // namespace

qint64 tailTagSize(QByteArrayView fileEnd)
{
    if (fileEnd.size() < kId3v1Size || !fileEnd.last(kId3v1Size).startsWith("TAG"))
        return 0;
    if (fileEnd.size() < kTailTagProbeSize)
        return kId3v1Size;
    const QByteArrayView lyricsEnd = fileEnd.last(kTailTagProbeSize).first(kLyricsEndSize);
    if (!lyricsEnd.endsWith("LYRICS200"))
        return kId3v1Size;
    // The digits count the block from "LYRICSBEGIN" up to themselves.
    qint64 blockSize = 0;
    for (const char digit : lyricsEnd.first(6)) {
        if (digit < '0' || digit > '9')
            return kId3v1Size;
        blockSize = blockSize * 10 + (digit - '0');
    }
    return blockSize + kLyricsEndSize + kId3v1Size;
}

} // namespace platform
