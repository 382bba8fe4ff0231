#pragma once

#include <functional>

struct mpd_connection;
struct mpd_pair;

namespace bridge {

// How an answer of MPD ended.
enum class ReplyEnd {
    Done,
    // MPD refused the command: its reason is the connection's error until that is cleared.
    Refused,
    // The connection failed or timed out, or MPD wrote what its protocol does not allow.
    Broken,
    // The answer went on beyond any sane size: it is given up with its connection, since nothing
    // after it could be told apart from it.
    TooLong,
};

// The most an answer may hold: eight times what MPD's output buffer lets it send by default.
inline constexpr long long kMaxReplyBytes = 64LL * 1024 * 1024;

// Reads the lines of the answer to the command sent last, handing each to each, within the
// bound above and the connection's time-out for every wait. No clock bounds the answer as a
// whole: MPD that a busy machine holds up partway through it is late, not lost.
ReplyEnd readReply(mpd_connection* connection, const std::function<void(const mpd_pair&)>& each = {});

} // namespace bridge
