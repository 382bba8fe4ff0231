/*
 * Asks the player at a window handle to write its list into the data folder. The old file is
 * deleted first, so a file found afterwards can only be the one written for this request.
 */
#include "zephlo/PlayerPlaylistFile.h"

#include "common/clsFile.h"
#include "platform/system/WindowMessages.h"
#include "zephlo/ZephloProtocol.h"

using namespace ZephloProtocol;
using platform::kFalse;
using platform::kTrue;

PlayerPlaylistFile PlayerPlaylistFile::request(std::int32_t handle, QString& cZephloPath)
{
    const clsFile file;
    cZephloPath = playlistFilePath();
    PlayerPlaylistFile list;
    // An old list that stays would pass for the new one.
    if (file.IsExistingFile(cZephloPath, kFalse) == kTrue) {
        file.DeleteFile(cZephloPath, kFalse, kFalse, kFalse);
        // If the old file survives deletion, the player is not asked, and the result reports no
        // list and no current entry.
        if (file.IsExistingFile(cZephloPath, kFalse) == kTrue)
            return list;
    }
    list.current = platform::sendMessage(handle, kRequestMessage, 1, Request::kWritePlaylist, kAnswerWaitMs);
    // The check runs after the send returns or times out.
    list.written = file.IsExistingFile(cZephloPath, kFalse) == kTrue;
    return list;
}
