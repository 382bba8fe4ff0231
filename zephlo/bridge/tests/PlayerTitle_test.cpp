/*
 * Checks bridge::playerTitle against a table of cases, each giving an optional entry, a place
 * counted from 0 and whether play is paused, with the title expected; with no entry only the
 * program's name is left.
 */
#include "zephlo/bridge/PlayerTitle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bridge::MpdEntry;

namespace {

struct TitleCase {
    const char* name;
    std::optional<MpdEntry> entry;
    int position;
    bool paused;
    QString expected;
};

TEST(PlayerTitle, NamesTheEntryItsPlaceAndThePause)
{
    const MpdEntry tagged{u"/music/a/01 x.mp3"_s, u"Artist"_s, u"Song"_s, 200};
    // Place 11 shows as 12, and a file named 01 x.y.mp3 loses only its last suffix.
    const TitleCase cases[] = {
        {"artist and title", tagged, 11, false, u"12. Artist - Song - Zephlo"_s},
        {"paused", tagged, 11, true, u"12. Artist - Song - Zephlo [Paused]"_s},
        {"a title without an artist", MpdEntry{u"/music/x.mp3"_s, {}, u"Song"_s, 1}, 0, false, u"1. Song - Zephlo"_s},
        {"an artist without a title names the file", MpdEntry{u"/music/01 x.y.mp3"_s, u"Artist"_s, {}, 1}, 0, false,
         u"1. 01 x.y - Zephlo"_s},
        {"no entry", std::nullopt, 0, false, u"Zephlo"_s},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(bridge::playerTitle(c.entry, c.position, c.paused), c.expected) << c.name;
}

} // namespace
