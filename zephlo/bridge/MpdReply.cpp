/*
 * Reads one answer's pairs from a libmpdclient connection, counting its bytes against
 * kMaxReplyBytes, and tells how it ended from the connection's error state.
 */
#include "zephlo/bridge/MpdReply.h"

#include <mpd/client.h>

#include <cstring>

namespace bridge {

ReplyEnd readReply(mpd_connection* connection, const std::function<void(const mpd_pair&)>& each)
{
    long long bytes = 0;
    // Null marks the answer's end or an error; the connection's error code tells which.
    while (mpd_pair* pair = mpd_recv_pair(connection)) {
        // A name, ": ", a value and the line's end.
        bytes += static_cast<long long>(std::strlen(pair->name) + std::strlen(pair->value) + 3);
        if (bytes > kMaxReplyBytes) {
            // The pair goes back to the library on this path too, before the connection is given
            // up.
            mpd_return_pair(connection, pair);
            return ReplyEnd::TooLong;
        }
        if (each)
            each(*pair);
        mpd_return_pair(connection, pair);
    }
    switch (mpd_connection_get_error(connection)) {
    case MPD_ERROR_SUCCESS:
        return mpd_response_finish(connection) ? ReplyEnd::Done : ReplyEnd::Broken;
    case MPD_ERROR_SERVER:
        return ReplyEnd::Refused;
    default:
        return ReplyEnd::Broken;
    }
}

} // namespace bridge
