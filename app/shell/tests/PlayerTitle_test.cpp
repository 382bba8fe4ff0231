#include "app/shell/PlayerTitle.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct TitleCase {
    QString title;
    QString song;
};

// Captions as the player shows them, scrolled or not, and what the poll makes of them.
TEST(PlayerTitle, TheSongIsCutFromThePlayersCaption)
{
    const TitleCase cases[] = {
        {u"12. Artist - Song - Zephlo"_s, u"12. Artist - Song"_s},
        {u"12. Artist - Song - Zephlo [Paused]"_s, u"12. Artist - Song"_s},
        // Scrolled part-way through the song's name.
        {u"ist - Song - Zephlo *** 12. Art"_s, u"12. Artist - Song"_s},
        {u"*** 12.  Artist   -  Song - Zephlo ***"_s, u"12. Artist - Song"_s},
        {u"zephlo 12. Song - ZEPHLO"_s, QString()},
        {u"Some other window"_s, QString()},
        {u"Zephlo"_s, QString()},
        // Too short once the separator is dropped.
        {u"-Zephlo"_s, QString()},
        {u" x Zephlo"_s, QString()},
        {u"a -Zephlo"_s, u"a"_s},
    };
    for (const TitleCase& each : cases)
        EXPECT_EQ(PlayerTitle::CurrentSong(each.title), each.song) << each.title.toStdString();
}

TEST(PlayerTitle, TheStatusNamesTheSongAndTheState)
{
    EXPECT_EQ(PlayerTitle::StatusText(QString(), QString()), u"Zephlo not running!"_s);
    EXPECT_EQ(PlayerTitle::StatusText(u"12. Artist - Song - Zephlo [Paused]"_s, u"Paused"_s),
              u"12. Artist - Song [Paused]"_s);
    EXPECT_EQ(PlayerTitle::StatusText(u"A browser"_s, u"Stopped"_s), u" [Stopped]"_s);
}

} // namespace
