// Feeds arbitrary bytes to the tag block reader as the whole of a music file. The reader
// must end in values or a run-time error, never a crash or a sanitizer report; and a
// block it did read must come back unchanged through the bytes the writer would put down.

#include "mp3/MP3TagBlock.h"
#include "platform/core/RuntimeError.h"

#include <cstdint>
#include <cstdlib>

namespace {

MP3TagBlock readAll(const QByteArray& file)
{
    // The reader asks only for bytes within the file.
    const auto readAt = [&file](qint64 position, qint64 count) {
        return QByteArrayView(file).sliced(position - 1, count);
    };
    return MP3TagBlock::read(file.size(), readAt, true);
}

char indicatorOrDefault(const std::optional<char>& indicator, char fallback)
{
    return indicator.value_or(0) != 0 ? *indicator : fallback;
}

bool sameValues(const MP3TagBlock& a, const MP3TagBlock& b)
{
    return a.title == b.title && a.artist == b.artist && a.album == b.album && a.year == b.year &&
           a.comment == b.comment && a.genre == b.genre && a.extTrack == b.extTrack && a.extArtist == b.extArtist &&
           a.extAlbum == b.extAlbum && a.lyrics == b.lyrics && a.author == b.author && a.info == b.info &&
           a.others == b.others && indicatorOrDefault(a.indicator1, '1') == b.indicator1 &&
           indicatorOrDefault(a.indicator2, '0') == b.indicator2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    MP3TagBlock block;
    try {
        block = readAll(file);
    } catch (const platform::RuntimeError&) {
        return 0;
    }
    if (block.kind == MP3TagBlock::Kind::None)
        return 0;

    QByteArray written;
    try {
        written = block.toBytes();
    } catch (const platform::RuntimeError&) {
        return 0; // grown past what a block may hold: the writer refuses
    }
    const MP3TagBlock reread = readAll(written);
    if (reread.kind != MP3TagBlock::Kind::Lyrics200 || reread.lyricsStart != 1 || !sameValues(block, reread))
        std::abort();
    return 0;
}
