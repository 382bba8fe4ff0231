/*
 * Tests that a catalogue path splits at its last "/" into a folder and a file name, and that
 * joining the two parts gives back the full name. Names with spaces, dots, other scripts or
 * backslashes all pass through unchanged; only the root folder is stored as an empty string.
 */
#include "app/library/CataloguePath.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CataloguePath, FullNameIsFolderSlashFileNameForEveryFile)
{
    const struct {
        QString fullName;
        QString folder;
        QString fileName;
    } cases[] = {
        {u"/music/Artist/Album/01 Song.mp3"_s, u"/music/Artist/Album"_s, u"01 Song.mp3"_s},
        // The root is kept without its "/", so that the rule holds there too.
        {u"/a.mp3"_s, u""_s, u"a.mp3"_s},
        {u"/music/a.mp3"_s, u"/music"_s, u"a.mp3"_s},
        {u"/music/ blank ends /b .mp3 "_s, u"/music/ blank ends "_s, u"b .mp3 "_s},
        {u"/music/\u00C9t\u00E9/\u6771\u4EAC.mp3"_s, u"/music/\u00C9t\u00E9"_s, u"\u6771\u4EAC.mp3"_s},
        {u"/music/.hidden.mp3"_s, u"/music"_s, u".hidden.mp3"_s},
        {u"/music/a.b.c.mp3"_s, u"/music"_s, u"a.b.c.mp3"_s},
        {u"/music/no extension"_s, u"/music"_s, u"no extension"_s},
        // A backslash is a character of a name here, not a separator.
        {u"/music/AC\\DC/back\\slash.mp3"_s, u"/music/AC\\DC"_s, u"back\\slash.mp3"_s},
    };
    for (const auto& c : cases) {
        const CataloguePath split = splitCataloguePath(c.fullName);
        // The full name streamed after each check shows which case failed.
        EXPECT_EQ(split.folder, c.folder) << c.fullName.toStdString();
        EXPECT_EQ(split.fileName, c.fileName) << c.fullName.toStdString();
        // For the root case, "" and "a.mp3" must join back to "/a.mp3".
        EXPECT_EQ(joinCataloguePath(split.folder, split.fileName), c.fullName);
    }
}

TEST(CataloguePath, AFolderIsStoredAsItIsExceptTheRoot)
{
    // The root is stored as "", the same folder that splitting "/a.mp3" gives.
    EXPECT_EQ(catalogueFolder(u"/"_s), u""_s);
    EXPECT_EQ(catalogueFolder(u"/music"_s), u"/music"_s);
    EXPECT_EQ(catalogueFolder(u"/music/Artist"_s), u"/music/Artist"_s);
}

} // namespace
