/*
 * Answers questions from a snapshot without asking MPD: elapsedAt carries the position forward
 * from when it was read, problem picks the one text the title shows, and shutOut names the links
 * on which MPD turns the player away.
 */
#include "zephlo/bridge/PlayerState.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace bridge {

qint64 PlayerState::clockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double PlayerState::elapsedAt(qint64 nowMs) const
{
    if (play != Play::Playing)
        return elapsed;
    // Elapsed 10 read at 5000 ms and asked at 7500 gives 12.5, capped at a known duration; a clock
    // behind the read adds nothing.
    const double now = elapsed + double(std::max<qint64>(nowMs - elapsedAtMs, 0)) / 1000.0;
    return duration > 0 ? std::min(now, duration) : now;
}

QString PlayerState::problem() const
{
    // MPD that keeps the player waiting is there, whatever its link was last.
    if (late || link == Link::NotAnswering)
        return u"MPD is not answering"_s;
    // Only while MPD is missing does a kept refusal stand in for the plain "not running".
    if (link == Link::Missing)
        return refusalTellsLoss ? refusal : u"MPD is not running"_s;
    const QString shut = shutOut(link);
    return shut.isEmpty() ? refusal : shut;
}

QString PlayerState::shutOut(Link link)
{
    switch (link) {
    case Link::PasswordRefused:
        return u"MPD refused the password"_s;
    case Link::PasswordNeeded:
        return u"MPD asks for a password"_s;
    case Link::ReadRefused:
        return u"MPD gives the password no right to read"_s;
    case Link::Connecting:
    case Link::Missing:
    case Link::NotAnswering:
    case Link::Ready:
        break;
    }
    return {};
}

} // namespace bridge
