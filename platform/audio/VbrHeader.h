#pragma once

#include "platform/audio/MpegFrameHeader.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace platform {

// The frame an encoder puts first in a stream to describe it: "Xing" for a variable
// rate, "Info" for a constant one, or "VBRI". It carries no audio of its own.
struct VbrHeader {
    enum class Kind { Xing, Info, Vbri };

    // The header in the bytes of the stream's first frame, when it holds one.
    static std::optional<VbrHeader> find(QByteArrayView frame, const MpegFrameHeader& header);

    Kind kind = Kind::Xing;
    std::uint32_t frames = 0; // audio frames; 0 when not given
    std::uint32_t bytes = 0;  // bytes of the stream, this frame included; 0 when not given
};

} // namespace platform
