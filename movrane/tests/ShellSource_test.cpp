/*
 * Tests ShellSource::expand, which turns one path into the entries it names. A path with wildcards
 * lists the matching entries of its folder, hidden ones and dangling links included, and sets
 * pattern. A name that exists stands for itself, wildcard characters and all. The second argument
 * lets matched folders, and links to folders, into a pattern's list.
 */
#include "movrane/ShellSource.h"

#include "movrane/tests/MovraneTestFiles.h"

using namespace Qt::StringLiterals;
using namespace movrane::testing;

namespace {

class ShellSourceTest : public Scratch {
protected:
    void SetUp() override
    {
        Scratch::SetUp();
        writeFile(path(u"m/a.mp3"_s), "");
        writeFile(path(u"m/.b.mp3"_s), "");
        // Writing a file inside sub.mp3 makes it a folder whose name still matches *.mp3.
        writeFile(path(u"m/sub.mp3/c"_s), "");
        QFile::link(path(u"m/sub.mp3"_s), path(u"m/link.mp3"_s));
        // The link leads nowhere, so it is dangling yet still an entry, counted among files.
        QFile::link(u"nowhere"_s, path(u"m/dangling.mp3"_s));
    }
};

TEST_F(ShellSourceTest, APatternNamesTheMatchingEntriesOfItsFolder)
{
    const ShellSource all = ShellSource::expand(path(u"m/*.mp3"_s), true);
    EXPECT_TRUE(all.pattern);
    EXPECT_EQ(all.items, (QStringList{path(u"m/.b.mp3"_s), path(u"m/a.mp3"_s), path(u"m/dangling.mp3"_s),
                                      path(u"m/link.mp3"_s), path(u"m/sub.mp3"_s)}));
    // Files only: a link to a folder counts as a folder.
    EXPECT_EQ(ShellSource::expand(path(u"m/*.mp3"_s), false).items,
              (QStringList{path(u"m/.b.mp3"_s), path(u"m/a.mp3"_s), path(u"m/dangling.mp3"_s)}));
    EXPECT_TRUE(ShellSource::expand(path(u"m/*.flac"_s), true).items.isEmpty());
    // A pattern in a missing folder yields no items rather than an error.
    EXPECT_TRUE(ShellSource::expand(path(u"gone/*"_s), true).items.isEmpty());
}

TEST_F(ShellSourceTest, AnExistingNameIsItselfWhateverItHolds)
{
    // The name holds '?' but exists, so expand takes it literally and pattern stays false.
    writeFile(path(u"m/what?.mp3"_s), "");
    const ShellSource one = ShellSource::expand(path(u"m/what?.mp3"_s), false);
    EXPECT_FALSE(one.pattern);
    EXPECT_EQ(one.items, QStringList{path(u"m/what?.mp3"_s)});
    // A single folder is taken even when only files are asked for: that is for patterns.
    EXPECT_EQ(ShellSource::expand(path(u"m/sub.mp3/"_s), false).items, QStringList{path(u"m/sub.mp3"_s)});
    EXPECT_EQ(ShellSource::expand(path(u"m/dangling.mp3"_s), false).items, QStringList{path(u"m/dangling.mp3"_s)});
    EXPECT_TRUE(ShellSource::expand(path(u"m/missing.mp3"_s), true).items.isEmpty());
    // An empty path names nothing.
    EXPECT_TRUE(ShellSource::expand(QString(), true).items.isEmpty());
}

} // namespace
