/*
 * Tests GetCurrentSong and ZephloWritePlaylist. Both ask the running player to write its list with
 * one sent 0x400 message (wParam 1, lParam 120), then use the list file in the user's data folder.
 * Each test starts a TestPlayer through the fixture and gives it tracks and a playing index. It
 * then passes a path, which both members overwrite with the data-folder list's path. Results are
 * checked against the file's bytes, the messages the player received and the boxes the scripted
 * presenter collected. File faults injected in a test are cleared in TearDown.
 */
#include "ZephloFixture.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"
#include "platform/files/FileFaults.h"

#include <QFile>

using namespace Qt::StringLiterals;
using platform::WindowMessage;
using platform::testing::TestPlayer;

namespace {

const QStringList kTracks = {u"/music/One.mp3"_s, u"/music/Zwei – Drei.mp3"_s, u"/music/Three.mp3"_s};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class PlaylistFile : public ZephloTest {
protected:
    // FileFaults is used only through static calls, so a deny left in place would reach the next
    // test.
    void TearDown() override { platform::FileFaults::clear(); }

    // The user's data folder, where the player keeps its list as every file of the user's.
    QString playlist() const { return home.filePath(u"zephlo.m3u"_s); }
    QString programFile() const { return programFolder.filePath(u"zephlo"_s); }
};

TEST_F(PlaylistFile, CurrentSongIsTheLineOfThePlayingEntryWithoutTheCommentLines)
{
    TestPlayer& running = startPlayer();
    // Index 3 is one past the last track: kTracks.value(3) gives an empty string, so the expected
    // song there is empty.
    for (const std::int32_t current : {0, 1, 2, 3}) {
        running.setPlaylist(kTracks, current);
        QString path = programFile();
        EXPECT_EQ(zephlo.GetCurrentSong(path), kTracks.value(current)) << current;
        EXPECT_EQ(path, playlist());
    }
    // After GetCurrentSong the list holds only the track lines, each ending in CRLF; the #EXTM3U
    // header the player writes (see the next test) is gone.
    EXPECT_EQ(contentOf(playlist()), kTracks.join(u"\r\n"_s).toUtf8() + "\r\n");
    // Each of the four calls asks the player once to write its list, and asks nothing else.
    EXPECT_EQ(received(), QList<WindowMessage>(4, sent(0x400, 1, 120)));
}

TEST_F(PlaylistFile, WritePlaylistTellsWhetherThePlayerWroteItsList)
{
    TestPlayer& running = startPlayer();
    running.setPlaylist(kTracks, 0);
    QString path = programFile();
    // -1 is the true answer: the player wrote a new list. Unlike GetCurrentSong, this member
    // leaves the header line in place.
    EXPECT_EQ(zephlo.ZephloWritePlaylist(path), -1);
    EXPECT_EQ(path, playlist());
    EXPECT_TRUE(contentOf(playlist()).startsWith("#EXTM3U"));
    EXPECT_EQ(received(), QList<WindowMessage>{sent(0x400, 1, 120)});
}

TEST_F(PlaylistFile, WithoutAPlayerTheOldListIsRemovedAndNothingIsRead)
{
    // With no player found the old list is still removed, so it cannot be read as the current one,
    // and the path is rewritten all the same.
    ASSERT_TRUE(writeFile(playlist(), "/music/Old.mp3\r\n"));
    QString path = programFile();
    EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s);
    EXPECT_EQ(path, playlist());
    EXPECT_FALSE(QFile::exists(playlist()));
    path = programFile();
    // 0 is false: with no player there is no list.
    EXPECT_EQ(zephlo.ZephloWritePlaylist(path), 0);
    EXPECT_EQ(path, playlist());
}

// What is there is no list written for this call: it is never read as the player's list.
TEST_F(PlaylistFile, AStaleListIsNeverReadAsTheCurrentOne)
{
    const QByteArray stale = "#EXTM3U\r\n/music/Old.mp3\r\n/music/Older.mp3\r\n";
    // written is the expected ZephloWritePlaylist result: only in the third case does the player
    // write its list, so only there is it -1.
    const struct Case {
        const char* what;
        std::function<void(TestPlayer&)> arrange;
        std::int32_t written;
    } cases[] = {
        {"the old list cannot be removed",
         [this](TestPlayer&) { ASSERT_TRUE(QFile(playlist()).setPermissions(QFile::ReadOwner)); }, 0},
        {"the player writes no new list", [](TestPlayer& p) { p.setWritesPlaylist(false); }, 0},
        {"the comment lines cannot be taken out",
         [this](TestPlayer&) { platform::FileFaults::deny(playlist(), platform::FileOperation::OpenForWrite); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPlayer& running = startPlayer();
        running.setPlaylist(kTracks, 1);
        // Each pass starts a new player and puts the stale list back, since the previous pass may
        // have removed it.
        QFile::remove(playlist());
        ASSERT_TRUE(writeFile(playlist(), stale));
        c.arrange(running);
        QString path = programFile();
        EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s);
        EXPECT_EQ(path, playlist());
        path = programFile();
        EXPECT_EQ(zephlo.ZephloWritePlaylist(path), c.written);
        // The fault and the read-only mode are undone before the next pass, which must be able to
        // remove and rewrite the list.
        platform::FileFaults::clear();
        QFile(playlist()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // The third case's failed rewrite was reported.
    ASSERT_FALSE(presenter.boxes.isEmpty());
    // The box text ends with the name of the step that failed, here the one that takes the comment
    // lines out.
    const QString report = presenter.boxes.last().text;
    EXPECT_TRUE(report.endsWith(u" from StripAsciiLines"_s)) << report.toStdString();
}

TEST_F(PlaylistFile, AHungPlayerGivesNoCurrentSong)
{
    // A silent player takes messages but never answers, so both sends end at their time-out with
    // nothing.
    startPlayer({.silent = true});
    QString path = programFile();
    EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s);
    EXPECT_EQ(zephlo.ZephloWritePlaylist(path), 0);
}

TEST_F(PlaylistFile, AnAnswerThatCountsPastTheLastLineIsReportedAsAnOverflow)
{
    TestPlayer& running = startPlayer();
    // A playing index of the largest int32 counts past the last line: no song is returned and an
    // Overflow box names the member.
    running.setPlaylist(kTracks, std::numeric_limits<std::int32_t>::max());
    QString path = programFile();
    EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 6 ' Overflow ' in Zephlo from GetCurrentSong"_s);
}

// Whatever path the caller gives, the list read and removed is the one in the data folder: a
// list of that name beside the player's program file, or in the current folder, is some other
// file, and the player's folder may be one its user cannot write.
TEST_F(PlaylistFile, TheListIsTheDataFoldersWhateverPathIsGiven)
{
    TestPlayer& running = startPlayer();
    running.setPlaylist(kTracks, 2);
    const QByteArray stale = "/music/Old.mp3\r\n";
    const QString besideProgram = programFolder.filePath(u"zephlo.m3u"_s);
    ASSERT_TRUE(writeFile(besideProgram, stale));
    // A relative name: this copy lands in the current folder, which the fixture needs empty, so it
    // is removed at the end.
    ASSERT_TRUE(writeFile(u"zephlo.m3u"_s, stale));
    // The empty path, a bare name, the program file, a list beside it and the data-folder list
    // itself all lead to the same list and song.
    for (const QString& given : {QString(), u"zephlo"_s, programFile(), besideProgram, playlist()}) {
        SCOPED_TRACE(given.toStdString());
        QString path = given;
        EXPECT_EQ(zephlo.GetCurrentSong(path), kTracks[2]);
        EXPECT_EQ(path, playlist());
        path = given;
        EXPECT_EQ(zephlo.ZephloWritePlaylist(path), -1);
        EXPECT_EQ(path, playlist());
    }
    // The stale copies were neither read nor removed.
    EXPECT_EQ(contentOf(besideProgram), stale);
    EXPECT_EQ(contentOf(u"zephlo.m3u"_s), stale);
    QFile::remove(u"zephlo.m3u"_s);
}

} // namespace
