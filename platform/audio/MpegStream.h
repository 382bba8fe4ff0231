#pragma once

#include "platform/audio/AudioProperties.h"
#include "platform/audio/MpegFrameHeader.h"
#include "platform/audio/VbrHeader.h"

#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace platform {

// An MPEG audio stream as its first frames describe it.
struct MpegStream {
    // A variable rate is averaged over the stream, in whole kbit/s like the nominal rates;
    // a constant rate is the frame header's own.
    bool variableRate() const;
    std::int32_t bitRate() const; // bit/s
    qint64 durationMs() const;
    std::int32_t playTime() const; // whole seconds, halves rounded up
    AudioProperties properties() const;

    MpegFrameHeader first;         // the first frame's header
    qint64 offset = 0;             // where the first frame begins in the file
    std::optional<VbrHeader> vbr;  // when the first frame is an encoder's header frame
    qint64 audioBytes = 0;         // the bytes of the audio frames, a header frame not counted

private:
    // The duration as a count of units and the units in a second: samples when a header
    // frame counts the frames, else bits at the nominal rate.
    struct Duration {
        qint64 units;
        qint64 perSecond;
    };
    Duration duration() const;
};

} // namespace platform
