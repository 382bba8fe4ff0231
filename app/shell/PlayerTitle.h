#pragma once

#include <QString>

// What the status poll makes of the player's window caption, without touching any window.
namespace PlayerTitle {

// The song in a player caption such as "12. Artist - Song - Zephlo [Paused]", however far the
// player has scrolled it: "12. Artist - Song". Empty when the caption does not name the player.
QString CurrentSong(const QString& cTitle);

// The status line for a caption and the player's play state: "Zephlo not running!" for an
// empty caption, else the song followed by the state in brackets.
QString StatusText(const QString& cTitle, const QString& cState);

} // namespace PlayerTitle
