/*
 * A resumable parser that finds the audio of an MPEG file. Each call to feed resumes the phase it
 * stopped in. The phases are: skip ID3v2 tags, search for a frame header confirmed by the one
 * after it, read any encoder header frame, then if needed read the file's last bytes to size its
 * tag block. Whenever a step needs bytes outside the range fed, it returns NeedBytes. In that case
 * phase_ and position_ stay on the byte it could not read, so the next feed must cover the
 * requested range, and the step retries that same byte. The result is a filled MpegStream, or
 * NotMpeg.
 */
#include "platform/audio/MpegAudioParser.h"

#include "platform/audio/Id3v2Tag.h"
#include "platform/audio/TailTag.h"

namespace platform {

namespace {

// The count bytes at a file position, when the bytes fed from offset on hold them all.
std::optional<QByteArrayView> slice(QByteArrayView bytes, qint64 offset, qint64 position, qint64 count)
{
    // Nothing when the range starts before the fed bytes or runs past their end. For example, 4096
    // bytes fed at offset 0 serve position 4000 for a count of 4, but not for a count of 388; that
    // refusal is what turns into a NeedBytes.
    if (position < offset || position + count > offset + bytes.size())
        return std::nullopt;
    return bytes.sliced(position - offset, count);
}

} // namespace

MpegAudioParser::MpegAudioParser(qint64 fileLength, std::optional<qint64> tailTagSize)
    : fileLength_(fileLength)
    , tailTagSize_(tailTagSize)
{
}

// The bytes fed must cover what the last NeedBytes asked for. Otherwise the same phase asks again
// for the same range.
MpegAudioParser::Step MpegAudioParser::feed(QByteArrayView bytes, qint64 offset)
{
    switch (phase_) {
    case Phase::Tags: return skipTags(bytes, offset);
    case Phase::Frames: return findFirstFrame(bytes, offset);
    case Phase::Tail: return readTail(bytes, offset);
    }
    // Reached only for a Phase value outside the three enumerators.
    return NotMpeg{};
}

// Until the caller gives the tail tag size, the whole file counts as audio.
qint64 MpegAudioParser::audioEnd() const { return fileLength_ - tailTagSize_.value_or(0); }

MpegAudioParser::Step MpegAudioParser::skipTags(QByteArrayView bytes, qint64 offset)
{
    // Tags may follow one another. A tag whose size runs past the audio end leaves position_
    // beyond it, so the frame search that follows finds nothing.
    while (position_ + kId3v2HeaderSize <= audioEnd()) {
        const std::optional<QByteArrayView> header = slice(bytes, offset, position_, kId3v2HeaderSize);
        if (!header)
            return NeedBytes{position_, kId3v2HeaderSize};
        const qint64 size = id3v2TagSize(*header);
        // No "ID3" here: the frame search starts at this byte.
        if (size == 0)
            break;
        position_ += size;
    }
    phase_ = Phase::Frames;
    // Set once, after the last tag, so the window counts from where the tags end rather than from
    // the file's start. A resumed search keeps it.
    searchEnd_ = position_ + kSearchWindow;
    return findFirstFrame(bytes, offset);
}

MpegAudioParser::Step MpegAudioParser::findFirstFrame(QByteArrayView bytes, qint64 offset)
{
    constexpr qint64 kHeader = MpegFrameHeader::kSize;
    // Each candidate needs room for its own header and the next frame's. A rejected candidate
    // moves the search on by one byte.
    for (; position_ < searchEnd_ && position_ + 2 * kHeader <= audioEnd(); ++position_) {
        const std::optional<QByteArrayView> headerBytes = slice(bytes, offset, position_, kHeader);
        if (!headerBytes)
            return NeedBytes{position_, kHeader};
        const std::optional<MpegFrameHeader> header = MpegFrameHeader::decode(*headerBytes);
        if (!header)
            continue;
        // A sync pattern in other bytes is taken for a frame only when the next frame's
        // header follows where it ends.
        const qint64 checked = header->frameSize() + kHeader;
        // A frame that would end past the audio end cannot be confirmed, so the search moves on
        // rather than asking for bytes that do not exist.
        if (position_ + checked > audioEnd())
            continue;
        const std::optional<QByteArrayView> frame = slice(bytes, offset, position_, checked);
        if (!frame)
            return NeedBytes{position_, checked};
        // The four bytes just past the frame. For a 384-byte frame at 1104, these are the bytes
        // from 1488 on.
        const std::optional<MpegFrameHeader> next = MpegFrameHeader::decode(frame->last(kHeader));
        if (!next || !header->sameStream(*next))
            continue;
        stream_.first = *header;
        stream_.offset = position_;
        return measure(frame->first(header->frameSize()), bytes, offset);
    }
    return NotMpeg{};
}

MpegAudioParser::Step MpegAudioParser::measure(QByteArrayView frame, QByteArrayView bytes, qint64 offset)
{
    // Only a Layer III frame can hold a header frame.
    stream_.vbr = VbrHeader::find(frame, stream_.first);
    audioStart_ = stream_.offset;
    if (stream_.vbr) {
        // A header frame carries no audio, so the audio starts behind it.
        audioStart_ += frame.size();
        // A count past the end of the file is stale or damaged; the file itself tells then.
        const qint64 counted = stream_.vbr->bytes;
        // The count includes the header frame. For example, 384 + 33792 counted with a 384-byte
        // frame gives 33792. A count no larger than the frame leaves audioBytes at 0.
        if (counted > frame.size() && stream_.offset + counted <= fileLength_)
            stream_.audioBytes = counted - frame.size();
    }
    const bool framesCounted = stream_.vbr && stream_.vbr->frames > 0;
    // The length is already known when the frames are counted and either the rate is constant or
    // the byte count is there for averaging. Otherwise audioBytes must come from the file's length
    // less its tag block.
    if (framesCounted && (!stream_.variableRate() || stream_.audioBytes > 0))
        return stream_;
    // A tag size the caller gives spares the read of the tail.
    if (tailTagSize_)
        return finish(*tailTagSize_);
    phase_ = Phase::Tail;
    return readTail(bytes, offset);
}

MpegAudioParser::Step MpegAudioParser::readTail(QByteArrayView bytes, qint64 offset)
{
    // A file shorter than the probe is read whole.
    const qint64 count = std::min<qint64>(kTailTagProbeSize, fileLength_);
    // For example, a 58,010-byte file asks for 143 bytes at 57,867.
    const std::optional<QByteArrayView> fileEnd = slice(bytes, offset, fileLength_ - count, count);
    if (!fileEnd)
        return NeedBytes{fileLength_ - count, count};
    return finish(tailTagSize(*fileEnd));
}

MpegAudioParser::Step MpegAudioParser::finish(qint64 tagSize)
{
    // Replaces any count measure took. For example, 48,000 bytes of frames and a 128-byte ID3v1
    // tag with audioStart_ 0 give 48,000.
    stream_.audioBytes = fileLength_ - tagSize - audioStart_;
    // Tags and a header frame that take up the whole file leave no audio.
    if (stream_.audioBytes <= 0)
        return NotMpeg{};
    return stream_;
}

} // namespace platform
