/*
 * Checks MovraneDelete on a music folder laid out in SetUp, inside a scratch folder that serves as
 * HOME and holds the trash. Each test sets up files, sometimes a scripted answer or an injected
 * fault, and then runs a delete. It then compares file trees, byte checksums, the result code and
 * the recorded boxes. The tests cover what goes to the trash or is removed for good, when the
 * question is asked, and which paths are refused outright, including paths reached through
 * symlinks and "..".
 */
#include "movrane/clsMovrane.h"

#include "movrane/tests/MovraneTestFiles.h"
#include "platform/ui/MessagePresenter.h"

using namespace Qt::StringLiterals;
using namespace movrane::testing;
using platform::kFalse;
using platform::kTrue;
namespace Style = platform::MessageStyle;

namespace {

class DeleteTest : public Scratch {
protected:
    void SetUp() override
    {
        Scratch::SetUp();
        writeFile(path(u"music/a.mp3"_s), "a");
        writeFile(path(u"music/b [live].mp3"_s), "b");
        writeFile(path(u"music/.hidden.mp3"_s), "h");
        writeFile(path(u"music/album/c.mp3"_s), "c");
    }

    // The sixth argument kTrue sends entries to the trash, and the test with kFalse there shows
    // removal for good. The last argument decides whether a failure is shown in a box, as the
    // empty-source test shows.
    std::int32_t toTrash(const QString& from, bool confirm = false, bool withFolders = true) const
    {
        return clsMovrane().MovraneDelete(0, from, kFalse, platform::toFlag(withFolders), platform::toFlag(confirm),
                                          kTrue, kTrue);
    }
};

TEST_F(DeleteTest, ToTheTrashKeepsTheBytesInTheTrash)
{
    // Checksums are taken over music before the deletes and over music plus the trash afterwards,
    // so lostBytes lists any file content that vanished rather than moved.
    const auto before = checksums({path(u"music"_s)});
    EXPECT_EQ(toTrash(path(u"music/album"_s)), 0);
    EXPECT_EQ(toTrash(path(u"music/a.mp3"_s)), 0);
    EXPECT_FALSE(QFileInfo::exists(path(u"music/album"_s)));
    // The folder goes to the trash whole, contents included. Tree marks folders as "<dir>".
    EXPECT_EQ(snapshot(trashFiles()),
              (Tree{{u"a.mp3"_s, "a"}, {u"album"_s, "<dir>"}, {u"album/c.mp3"_s, "c"}}));
    EXPECT_TRUE(lostBytes(before, checksums({path(u"music"_s), trashFiles()})).isEmpty());
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(DeleteTest, APatternTakesWhatMatchesHiddenNamesIncludedAndFoldersOnlyWhenAsked)
{
    // "*.*" also matches the dot-named file. With folders off, album stays with its contents.
    EXPECT_EQ(toTrash(path(u"music/*.*"_s), false, false), 0);
    EXPECT_EQ(snapshot(path(u"music"_s)), (Tree{{u"album"_s, "<dir>"}, {u"album/c.mp3"_s, "c"}}));
    EXPECT_EQ(snapshot(trashFiles()).keys(),
              (QStringList{u".hidden.mp3"_s, u"a.mp3"_s, u"b [live].mp3"_s}));
    // "*" with folders on leaves music empty.
    EXPECT_EQ(toTrash(path(u"music/*"_s)), 0);
    EXPECT_TRUE(snapshot(path(u"music"_s)).isEmpty());
}

TEST_F(DeleteTest, TheQuestionComesFirstAndNoLeavesEverything)
{
    presenter.answer(platform::MessageResult::kNo);
    const Tree before = snapshot(path(u"music"_s));
    // The three items are a.mp3, b [live].mp3 and .hidden.mp3; album/c.mp3 sits one level down.
    // Because of the No answer the tree is unchanged, which shows the question comes before any
    // move.
    EXPECT_EQ(toTrash(path(u"music/*.mp3"_s), true), 117);
    EXPECT_EQ(snapshot(path(u"music"_s)), before);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Confirm Delete"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Are you sure you want to move these 3 items to the trash?"_s);
    EXPECT_EQ(presenter.boxes[0].style, Style::kYesNo + Style::kQuestion);

    presenter.boxes.clear();
    presenter.answer(platform::MessageResult::kYes);
    // A single match is named in quotes instead of being counted.
    EXPECT_EQ(toTrash(path(u"music/a.mp3"_s), true), 0);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Are you sure you want to move \"a.mp3\" to the trash?"_s);
}

TEST_F(DeleteTest, AFinalDeleteAsksWithNoAsTheDefaultAndRemovesForGood)
{
    const clsMovrane movrane;
    // No answer is scripted in this test, so the call returns 117 and the folder stays. The box
    // style makes No the default button.
    EXPECT_EQ(movrane.MovraneDelete(0, path(u"music/album"_s), kFalse, kTrue, kTrue, kFalse, kTrue), 117);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text,
              u"Are you sure you want to delete \"album\" for good? This cannot be undone."_s);
    EXPECT_EQ(presenter.boxes[0].style, Style::kYesNo + Style::kExclamation + Style::kDefaultButton2);
    EXPECT_TRUE(QFileInfo::exists(path(u"music/album/c.mp3"_s)));

    // With confirmation off the folder is removed directly, and the empty trash shows it never
    // went there.
    EXPECT_EQ(movrane.MovraneDelete(0, path(u"music/album"_s), kFalse, kTrue, kFalse, kFalse, kTrue), 0);
    EXPECT_FALSE(QFileInfo::exists(path(u"music/album"_s)));
    EXPECT_TRUE(snapshot(trashFiles()).isEmpty());
}

TEST_F(DeleteTest, WhatTheTrashRefusesStaysWithAMessageAndIsNeverDeletedForGood)
{
    platform::FileFaults::deny(path(u"music/b [live].mp3"_s), platform::FileOperation::Trash);
    // The pattern matches only the refused file. It still exists afterwards, so a refused trash
    // never falls back to a permanent delete.
    EXPECT_EQ(toTrash(path(u"music/b*"_s)), 75);
    EXPECT_TRUE(QFileInfo::exists(path(u"music/b [live].mp3"_s)));
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"File Operation Error"_s);
    // The reason follows a "\r" after the full path.
    EXPECT_EQ(presenter.boxes[0].text, u"Cannot move \""_s + path(u"music/b [live].mp3"_s)
                                           + u"\" to the trash; it was not deleted:\rPath/File access error"_s);
    EXPECT_EQ(presenter.boxes[0].style, Style::kExclamation);
}

TEST_F(DeleteTest, TheRootTheHomeFolderItsParentsAndRelativePathsAreRefused)
{
    writeFile(path(u"home/notes.txt"_s), "notes");
    const auto before = checksums({dir.path()});
    // The refused list covers the root, the home folder written several ways, the scratch folder
    // that holds home, a pattern over it, and relative paths.
    const QStringList refused = {
        u"/"_s, u"//"_s, path(u"home"_s), path(u"home/"_s), path(u"home/../home"_s), dir.path(),
        path(u"*"_s), u"music/a.mp3"_s, u"./music"_s,
    };
    for (const QString& from : refused) {
        SCOPED_TRACE(from.toStdString());
        presenter.boxes.clear();
        EXPECT_EQ(toTrash(from), 1026);
        ASSERT_EQ(presenter.boxes.size(), 1);
        EXPECT_EQ(presenter.boxes[0].text, u"Invalid Path or FileName \r\r"_s + from);
    }
    // Nothing under the scratch folder lost any bytes.
    EXPECT_TRUE(lostBytes(before, checksums({dir.path()})).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path(u"home/notes.txt"_s)));
}

TEST_F(DeleteTest, AHomeFolderReachedThroughALinkIsRefusedButALinkToItIsOnlyALink)
{
    QFile::link(path(u"home"_s), path(u"music/home-link"_s));
    // music/up leads to the scratch folder, so music/up/home reaches the home folder.
    QFile::link(dir.path(), path(u"music/up"_s));
    EXPECT_EQ(toTrash(path(u"music/up/home"_s)), 1026);
    // The link itself goes to the trash as a link, and its target folder stays.
    EXPECT_EQ(toTrash(path(u"music/home-link"_s)), 0);
    EXPECT_TRUE(QFileInfo(path(u"home"_s)).isDir());
    EXPECT_TRUE(QFileInfo(trashFiles() + u"/home-link"_s).isSymLink());
}

// The system reads ".." after a link as the parent of the link's target, not as the folder
// that holds the link; the guards and the delete must take the entry the system would.
TEST_F(DeleteTest, DotDotAfterALinkIsTheParentOfWhereTheLinkLeads)
{
    writeFile(path(u"music/twin.mp3"_s), "music");
    writeFile(path(u"elsewhere/twin.mp3"_s), "elsewhere");
    writeFile(path(u"elsewhere/inner/x"_s), "x");
    QFile::link(path(u"home"_s), path(u"music/home-link"_s));
    QFile::link(path(u"elsewhere/inner"_s), path(u"music/inner-link"_s));
    const Tree music = snapshot(path(u"music"_s));

    // The parent of home-link's target is the scratch folder that holds home, so both paths here
    // are refused.
    EXPECT_EQ(toTrash(path(u"music/home-link/.."_s)), 1026);
    EXPECT_EQ(toTrash(path(u"music/home-link/../home"_s)), 1026);
    // As the system does, nothing is reached through a level that is not there.
    EXPECT_EQ(toTrash(path(u"music/missing/../a.mp3"_s)), 1026);
    // A relative path is refused even when it names an existing file.
    EXPECT_EQ(toTrash(u"../"_s + QFileInfo(dir.path()).fileName() + u"/music/a.mp3"_s), 1026);
    EXPECT_EQ(snapshot(path(u"music"_s)), music);

    // inner-link/.. resolves to elsewhere, so elsewhere/twin.mp3 goes to the trash and
    // music/twin.mp3 stays.
    EXPECT_EQ(toTrash(path(u"music/inner-link/../twin.mp3"_s)), 0);
    EXPECT_EQ(snapshot(path(u"music"_s)), music);
    EXPECT_FALSE(QFileInfo::exists(path(u"elsewhere/twin.mp3"_s)));
    EXPECT_EQ(snapshot(trashFiles()), (Tree{{u"twin.mp3"_s, "elsewhere"}}));
}

TEST_F(DeleteTest, AnEmptySourceIsTheSameAsItsEmptyTargetAndNeverASuccess)
{
    // An empty source returns 113 with the same-source-and-destination box, not 0.
    EXPECT_EQ(toTrash(QString()), 113);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Source file(s) and Destination file(s) cannot be the same!"_s);
    // With the last argument kFalse, the result is still 113 but no second box is shown.
    EXPECT_EQ(clsMovrane().MovraneDelete(0, QString(), kFalse, kTrue, kFalse, kTrue, kFalse), 113);
    EXPECT_EQ(presenter.boxes.size(), 1);
}

} // namespace
