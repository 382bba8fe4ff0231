/*
 * Maps the player's play-state answer to a word; every number except 0, 1 and 3, including 2, gets
 * the default.
 */
#include "zephlo/PlayState.h"

using namespace Qt::StringLiterals;

namespace PlayState {

QString word(std::int32_t answer)
{
    switch (answer) {
    case 0:
        return u"Stopped"_s;
    case 1:
        return u"Playing"_s;
    case 3:
        return u"Paused"_s;
    default:
        return u"Screwed"_s;
    }
}

} // namespace PlayState
