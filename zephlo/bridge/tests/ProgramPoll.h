#pragma once

#include "zephlo/clsZephlo.h"

// Every question the program's status poll may ask the player in one tick, for the benchmark
// that times how long a poll keeps the interface thread.
inline void pollLikeTheProgram(const clsZephlo& zephlo)
{
    zephlo.GetZephloTitle();
    zephlo.IsZephloPlaying();
    zephlo.GetPlaylistTrackCount();
    zephlo.GetPlaylistTrackPos();
    zephlo.ZephloGetOutPutTime(1);
    zephlo.ZephloGetOutPutTime(0);
}
