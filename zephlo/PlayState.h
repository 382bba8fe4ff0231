#pragma once

#include <QString>

#include <cstdint>

namespace PlayState {

// The word for the player's answer to the play-state request: "Stopped" (0, also no answer),
// "Playing" (1), "Paused" (3), else "Screwed".
QString word(std::int32_t answer);

} // namespace PlayState
