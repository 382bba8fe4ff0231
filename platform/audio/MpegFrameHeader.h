#pragma once

#include <QByteArrayView>

#include <optional>

namespace platform {

enum class MpegVersion { Mpeg1, Mpeg2, Mpeg25 };

// The four bytes that begin every frame of an MPEG audio stream.
struct MpegFrameHeader {
    static constexpr qsizetype kSize = 4;

    // Nothing for bytes that are no header: no sync, a reserved version, layer or sample
    // rate, or a bit rate index that gives no rate. Free-format frames are refused too:
    // without a rate they have no size by which to find the next frame.
    static std::optional<MpegFrameHeader> decode(QByteArrayView bytes);

    int samplesPerFrame() const;
    // The whole frame, this header included.
    int frameSize() const;
    int channels() const { return mono ? 1 : 2; }
    // Where the side information of a Layer III frame ends, from the frame's start: an
    // encoder's header frame puts its own fields there.
    int sideInformationEnd() const;
    // Frames of one stream share version, layer and sample rate.
    bool sameStream(const MpegFrameHeader& other) const;

    MpegVersion version = MpegVersion::Mpeg1;
    int layer = 3;
    int bitRate = 0;    // bit/s
    int sampleRate = 0; // Hz
    bool padded = false;
    bool checksum = false; // a 16-bit check follows the header
    bool mono = false;
};

} // namespace platform
