#include "platform/files/PlaylistLines.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PlaylistLines, EachLineNamesAPathReadInThePlaylistsFolder)
{
    const QString folder = u"/music/lists"_s;
    const struct {
        QString line;
        QString path;
    } cases[] = {
        {u"/music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"a.mp3"_s, u"/music/lists/a.mp3"_s},
        {u"../b/c.mp3"_s, u"/music/b/c.mp3"_s},
        // File URLs, as players on Linux write them, name the local path.
        {u"file:///music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file:///music/Big%20Band/caf%C3%A9%20%2523.mp3"_s, u"/music/Big Band/caf\u00e9 %23.mp3"_s},
        {u"FILE:///music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file://localhost/music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file://LocalHost/music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file:/music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file:///music/caf%E9.mp3"_s, u"/music/caf\u00e9.mp3"_s},        // escaped Windows-1252
        {u"file:///music/caf\u00e9 x?.mp3#1"_s, u"/music/caf\u00e9 x?.mp3#1"_s}, // written unescaped
        {u"file:///music/./x/../a.mp3"_s, u"/music/a.mp3"_s},
        {u"file:///music/a%.mp3"_s, u"/music/a%.mp3"_s},
        {u"file:///music/100%"_s, u"/music/100%"_s},
        {u"file:///music/a%4"_s, u"/music/a%4"_s},
        {u"file:///music/%41%62"_s, u"/music/Ab"_s},
        // A file URL that names no local file names nothing.
        {u"file://server/music/a.mp3"_s, QString()},
        {u"file://"_s, QString()},
        {u"file:///music/a%00.mp3"_s, QString()},
        // Not a file URL: a name in the folder.
        {u"file:a.mp3"_s, u"/music/lists/file:a.mp3"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::playlistLinePath(c.line, folder), c.path) << c.line.toStdString();
}

} // namespace
