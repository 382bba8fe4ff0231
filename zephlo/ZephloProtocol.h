#pragma once

#include "platform/files/AppFolder.h"

#include <QString>

#include <cstdint>

// The player's side of the conversation: the class of its main window, the numbers of its
// commands and requests, and the playlist file it writes.
namespace ZephloProtocol {

inline const QString kWindowClass = QStringLiteral("Zephlo v1.x");
inline const QString kPlaylistFileName = QStringLiteral("zephlo.m3u");

// The player's list is the user's, so it lies in the data folder with every other file of the
// user's: beside the player it could not be written where the program is installed read-only.
inline QString playlistFilePath() { return platform::applicationFilePath(kPlaylistFileName); }

// A command is posted with its number in wParam; a request carries its number in lParam and
// its argument in wParam.
inline constexpr std::uint32_t kCommandMessage = 0x0111;
inline constexpr std::uint32_t kRequestMessage = 0x0400;
// The copy-data number of a path to queue.
inline constexpr std::int32_t kQueueRecord = 100;

// The time-out of the sends that always had one, now given to every send, so that a player that
// hangs costs a bounded wait and never the program.
inline constexpr int kAnswerWaitMs = 1000;

namespace Command {
inline constexpr std::int32_t kClose = 40001;
inline constexpr std::int32_t kPreferences = 40012;
inline constexpr std::int32_t kShowEqualiser = 40036;
inline constexpr std::int32_t kShowPlaylist = 40040;
inline constexpr std::int32_t kPrevious = 40044;
inline constexpr std::int32_t kPlay = 40045;
inline constexpr std::int32_t kPause = 40046;
inline constexpr std::int32_t kStop = 40047;
inline constexpr std::int32_t kNext = 40048;
inline constexpr std::int32_t kVolumeUp = 40058;
inline constexpr std::int32_t kVolumeDown = 40059;
inline constexpr std::int32_t kFadeToStop = 40147;
} // namespace Command

namespace Request {
inline constexpr std::int32_t kVersion = 0;
inline constexpr std::int32_t kQueueCharacter = 100;
inline constexpr std::int32_t kClearPlaylist = 101;
inline constexpr std::int32_t kStartPlay = 102;
inline constexpr std::int32_t kChangePathCharacter = 103;
inline constexpr std::int32_t kPlayState = 104;
inline constexpr std::int32_t kOutputTime = 105;
inline constexpr std::int32_t kJumpToTime = 106;
inline constexpr std::int32_t kWritePlaylist = 120;
inline constexpr std::int32_t kJumpToListPos = 121;
inline constexpr std::int32_t kTrackCount = 124;
inline constexpr std::int32_t kTrackPos = 125;
inline constexpr std::int32_t kTrackFileName = 211;
} // namespace Request

} // namespace ZephloProtocol
