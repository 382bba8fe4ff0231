#pragma once

#include "platform/audio/MpegStream.h"

#include <QByteArrayView>

#include <optional>
#include <variant>

namespace platform {

// Finds the audio stream of an MPEG audio file in bytes the caller has already read:
// first the file's head, then whatever the parser asks for, so that a caller that reads
// the head once pays for a second read only when a large ID3v2 tag or odd bytes before
// the audio need one. ID3v2 tags in front are skipped; a frame header counts only when
// the next frame's header follows where the frame ends.
class MpegAudioParser {
public:
    // Read at least count bytes from offset (more lets the parser go on without asking
    // again) and feed them.
    struct NeedBytes {
        qint64 offset;
        qint64 count;
    };
    struct NotMpeg {};
    using Step = std::variant<MpegStream, NeedBytes, NotMpeg>;

    // How far past the ID3v2 tags the first frame is looked for.
    static constexpr qint64 kSearchWindow = 64 * 1024;

    // tailTagSize: the size of the tag block at the end of the file when the caller knows
    // it; otherwise the parser asks for the file's last bytes and finds it there, and only
    // when the stream's length depends on where its audio ends.
    explicit MpegAudioParser(qint64 fileLength, std::optional<qint64> tailTagSize = std::nullopt);

    // bytes: the file's bytes from offset on; the head first, then what the last step asked for.
    Step feed(QByteArrayView bytes, qint64 offset);

private:
    enum class Phase { Tags, Frames, Tail };

    Step skipTags(QByteArrayView bytes, qint64 offset);
    Step findFirstFrame(QByteArrayView bytes, qint64 offset);
    // frame: the first frame's bytes, within the bytes fed from offset on.
    Step measure(QByteArrayView frame, QByteArrayView bytes, qint64 offset);
    Step readTail(QByteArrayView bytes, qint64 offset);
    Step finish(qint64 tagSize);
    // Where the audio ends as far as the caller has told.
    qint64 audioEnd() const;

    qint64 fileLength_;
    std::optional<qint64> tailTagSize_;
    Phase phase_ = Phase::Tags;
    qint64 position_ = 0;  // the next byte to look at
    qint64 searchEnd_ = 0; // no first frame begins here or later
    qint64 audioStart_ = 0; // behind the first frame when that is a header frame
    MpegStream stream_;
};

} // namespace platform
