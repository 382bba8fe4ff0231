#pragma once

#include "zephlo/bridge/PlayerState.h"

#include <QString>

#include <optional>

namespace bridge {

// What names an entry: "Artist - Title" from its tags, the title alone without an artist, else
// the name of its file without the extension.
QString songName(const MpdEntry& entry);

// The player's window title: "<n>. <song> - Zephlo" for the entry at position (counted from 0),
// " [Paused]" after it while paused, and "Zephlo" alone with no entry.
QString playerTitle(const std::optional<MpdEntry>& entry, int position, bool paused);

} // namespace bridge
