/*
 * Checks MovraneRename in a scratch music folder. Files and folders take new names, including
 * names that differ only in letter case. An existing file or folder is never replaced, whatever
 * the confirmation flag. A missing source or target folder, a folder moved into itself, a refused
 * rename and an unchanged name each return a distinct code, and with failures told they show a
 * box.
 */
#include "movrane/clsMovrane.h"

#include "movrane/tests/MovraneTestFiles.h"
#include "platform/ui/MessagePresenter.h"

using namespace Qt::StringLiterals;
using namespace movrane::testing;
using platform::kFalse;
using platform::kTrue;

namespace {

class RenameTest : public Scratch {
protected:
    void SetUp() override
    {
        Scratch::SetUp();
        writeFile(path(u"music/song.mp3"_s), "song");
        writeFile(path(u"music/other.mp3"_s), "other");
        writeFile(path(u"music/album/c.mp3"_s), "c");
    }

    // Both names are passed through path(), so tests give them relative to the scratch folder. The
    // last argument kTrue has failures shown in a box.
    std::int32_t rename(const QString& from, const QString& to, bool confirm = true) const
    {
        return clsMovrane().MovraneRename(0, path(from), path(to), platform::toFlag(confirm), kTrue);
    }
};

TEST_F(RenameTest, FilesAndFoldersTakeTheNewName)
{
    // Non-ASCII letters, guillemets and brackets in the new names are taken as they are.
    EXPECT_EQ(rename(u"music/song.mp3"_s, u"music/Sång «1».mp3"_s), 0);
    EXPECT_EQ(rename(u"music/album"_s, u"music/Album [2001]"_s), 0);
    EXPECT_EQ(snapshot(path(u"music"_s)), (Tree{{u"Album [2001]"_s, "<dir>"},
                                                {u"Album [2001]/c.mp3"_s, "c"},
                                                {u"Sång «1».mp3"_s, "song"},
                                                {u"other.mp3"_s, "other"}}));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(RenameTest, ANewLetterCaseIsANewNameHere)
{
    // After a rename that changes only the case, the old spelling no longer exists, so the two are
    // separate names on this file system.
    EXPECT_EQ(rename(u"music/song.mp3"_s, u"music/SONG.mp3"_s), 0);
    EXPECT_EQ(snapshot(path(u"music"_s)).value(u"SONG.mp3"_s), "song");
    EXPECT_FALSE(QFileInfo::exists(path(u"music/song.mp3"_s)));
}

TEST_F(RenameTest, ATakenNameIsNeverReplacedWhateverTheConfirmationSays)
{
    const Tree before = snapshot(path(u"music"_s));
    // Both confirmation values must give 58 and leave the tree unchanged.
    for (const bool confirm : {true, false}) {
        presenter.boxes.clear();
        EXPECT_EQ(rename(u"music/song.mp3"_s, u"music/other.mp3"_s, confirm), 58);
        EXPECT_EQ(rename(u"music/song.mp3"_s, u"music/album"_s, confirm), 58);
        EXPECT_EQ(snapshot(path(u"music"_s)), before);
        // There is one box for each call. The first names both paths, with the reason after a
        // "\r".
        ASSERT_EQ(presenter.boxes.size(), 2);
        EXPECT_EQ(presenter.boxes[0].title, u"File Operation Error"_s);
        EXPECT_EQ(presenter.boxes[0].text, u"Cannot rename \""_s + path(u"music/song.mp3"_s) + u"\" to \""_s
                                               + path(u"music/other.mp3"_s) + u"\":\rFile already exists"_s);
    }
}

TEST_F(RenameTest, AMissingSourceOrTargetFolderIsAnInvalidPath)
{
    EXPECT_EQ(rename(u"music/gone.mp3"_s, u"music/new.mp3"_s), 1026);
    // When the target folder is missing, the box shows the source path, as the check on the second
    // box shows.
    EXPECT_EQ(rename(u"music/song.mp3"_s, u"nowhere/new.mp3"_s), 1026);
    ASSERT_EQ(presenter.boxes.size(), 2);
    EXPECT_EQ(presenter.boxes[0].text, u"Invalid Path or FileName \r\r"_s + path(u"music/gone.mp3"_s));
    EXPECT_EQ(presenter.boxes[1].text, u"Invalid Path or FileName \r\r"_s + path(u"music/song.mp3"_s));
    presenter.boxes.clear();
    // With the last argument kFalse, the result stays 1026 but no box appears.
    EXPECT_EQ(clsMovrane().MovraneRename(0, path(u"music/gone.mp3"_s), path(u"music/x"_s), kTrue, kFalse), 1026);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(RenameTest, AFolderCannotGoInsideItself)
{
    // Renaming a folder into its own subfolder returns 118 and leaves its contents where they
    // were.
    EXPECT_EQ(rename(u"music/album"_s, u"music/album/inner"_s), 118);
    EXPECT_TRUE(QFileInfo::exists(path(u"music/album/c.mp3"_s)));
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_TRUE(presenter.boxes[0].text.endsWith(u":\rThe destination folder is inside the source folder."_s));
}

TEST_F(RenameTest, ARefusedRenameChangesNothing)
{
    platform::FileFaults::deny(path(u"music/song.mp3"_s), platform::FileOperation::Rename);
    // The injected fault makes the rename return 75, and both names are left as they were.
    EXPECT_EQ(rename(u"music/song.mp3"_s, u"music/new.mp3"_s), 75);
    EXPECT_TRUE(QFileInfo::exists(path(u"music/song.mp3"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"music/new.mp3"_s)));
    EXPECT_EQ(presenter.boxes.size(), 1);
}

TEST_F(RenameTest, TheSameNameIsNeverASuccess)
{
    // Renaming a path to itself returns 113 with the same-source-and-destination box.
    EXPECT_EQ(rename(u"music/song.mp3"_s, u"music/song.mp3"_s), 113);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Source file(s) and Destination file(s) cannot be the same!"_s);
}

} // namespace
