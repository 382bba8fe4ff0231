#pragma once

#include <cstdint>

namespace platform {

// What the catalogue keeps of a music file's audio. All zeros when the file could not be
// read as audio, which the catalogue shows as such.
struct AudioProperties {
    std::int32_t bitRate = 0;    // bit/s
    std::int32_t sampleRate = 0; // Hz
    std::int32_t playTime = 0;   // whole seconds

    friend bool operator==(const AudioProperties&, const AudioProperties&) = default;
};

} // namespace platform
