#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The player's list as it writes it into the data folder when asked.
struct PlayerPlaylistFile {
    // A list written for this request is there to be read.
    bool written = false;
    // The player's answer: the entry it plays, counted from 0.
    std::optional<std::int32_t> current;

    // Points cZephloPath at the list in the data folder, takes any old list away and asks the
    // player at handle for a new one.
    static PlayerPlaylistFile request(std::int32_t handle, QString& cZephloPath);
};
