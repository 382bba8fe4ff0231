#include "ZephloFixture.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"
#include "platform/files/FileFaults.h"

#include <QDir>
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
    void TearDown() override { platform::FileFaults::clear(); }

    QString playlist() const { return programFolder.filePath(u"zephlo.m3u"_s); }
    QString programFile() const { return programFolder.filePath(u"zephlo"_s); }
};

TEST_F(PlaylistFile, CurrentSongIsTheLineOfThePlayingEntryWithoutTheCommentLines)
{
    TestPlayer& running = startPlayer();
    for (const std::int32_t current : {0, 1, 2, 3}) {
        running.setPlaylist(kTracks, current);
        QString path = programFile();
        EXPECT_EQ(zephlo.GetCurrentSong(path), kTracks.value(current)) << current;
        EXPECT_EQ(path, playlist());
    }
    EXPECT_EQ(contentOf(playlist()), kTracks.join(u"\r\n"_s).toUtf8() + "\r\n");

    // The playlist file's own path names the same folder.
    running.setPlaylist(kTracks, 1);
    QString path = playlist();
    EXPECT_EQ(zephlo.GetCurrentSong(path), kTracks[1]);
    EXPECT_EQ(path, playlist());
    EXPECT_EQ(received(), QList<WindowMessage>(5, sent(0x400, 1, 120)));
}

TEST_F(PlaylistFile, WritePlaylistTellsWhetherThePlayerWroteItsList)
{
    TestPlayer& running = startPlayer();
    running.setPlaylist(kTracks, 0);
    QString path = programFile();
    EXPECT_EQ(zephlo.ZephloWritePlaylist(path), -1);
    EXPECT_EQ(path, playlist());
    EXPECT_TRUE(contentOf(playlist()).startsWith("#EXTM3U"));
    EXPECT_EQ(received(), QList<WindowMessage>{sent(0x400, 1, 120)});
}

TEST_F(PlaylistFile, WithoutAPlayerTheOldListIsRemovedAndNothingIsRead)
{
    ASSERT_TRUE(writeFile(playlist(), "/music/Old.mp3\r\n"));
    QString path = programFile();
    EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s);
    EXPECT_EQ(path, playlist());
    EXPECT_FALSE(QFile::exists(playlist()));
    path = programFile();
    EXPECT_EQ(zephlo.ZephloWritePlaylist(path), 0);
    EXPECT_EQ(path, playlist());
}

// What is there is no list written for this call: it is never read as the player's list.
TEST_F(PlaylistFile, AStaleListIsNeverReadAsTheCurrentOne)
{
    const QByteArray stale = "#EXTM3U\r\n/music/Old.mp3\r\n/music/Older.mp3\r\n";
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
        QFile::remove(playlist());
        ASSERT_TRUE(writeFile(playlist(), stale));
        c.arrange(running);
        QString path = programFile();
        EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s);
        EXPECT_EQ(path, playlist());
        path = programFile();
        EXPECT_EQ(zephlo.ZephloWritePlaylist(path), c.written);
        platform::FileFaults::clear();
        QFile(playlist()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // The third case's failed rewrite was reported.
    ASSERT_FALSE(presenter.boxes.isEmpty());
    const QString report = presenter.boxes.last().text;
    EXPECT_TRUE(report.endsWith(u" from StripAsciiLines"_s)) << report.toStdString();
}

TEST_F(PlaylistFile, AHungPlayerGivesNoCurrentSong)
{
    startPlayer({.silent = true});
    QString path = programFile();
    EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s);
    EXPECT_EQ(zephlo.ZephloWritePlaylist(path), 0);
}

TEST_F(PlaylistFile, AnAnswerThatCountsPastTheLastLineIsReportedAsAnOverflow)
{
    TestPlayer& running = startPlayer();
    running.setPlaylist(kTracks, std::numeric_limits<std::int32_t>::max());
    QString path = programFile();
    EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Error : 6 ' Overflow ' in Zephlo from GetCurrentSong"_s);
}

// The current folder is where the program was started from, not the player's folder.
TEST_F(PlaylistFile, AProgramFileWithoutAFolderNeverMakesTheListBeReadOrRemovedInTheCurrentFolder)
{
    TestPlayer& running = startPlayer();
    running.setPlaylist(kTracks, 0);
    const QByteArray stale = "/music/Old.mp3\r\n";
    ASSERT_TRUE(writeFile(u"zephlo.m3u"_s, stale));
    ASSERT_TRUE(QDir().mkdir(u"zephlo"_s) && writeFile(u"zephlo/zephlo.m3u"_s, stale));
    const struct {
        QString given;
        QString path;
    } cases[] = {
        {u""_s, u"zephlo.m3u"_s},
        {u"zephlo"_s, u"zephlo/zephlo.m3u"_s},
        {u"zephlo.m3u"_s, u"zephlo.m3u/zephlo.m3u"_s},
    };
    for (const auto& c : cases) {
        QString path = c.given;
        EXPECT_EQ(zephlo.GetCurrentSong(path), u""_s) << c.given.toStdString();
        EXPECT_EQ(path, c.path);
        path = c.given;
        EXPECT_EQ(zephlo.ZephloWritePlaylist(path), 0) << c.given.toStdString();
    }
    EXPECT_EQ(contentOf(u"zephlo.m3u"_s), stale);
    EXPECT_EQ(contentOf(u"zephlo/zephlo.m3u"_s), stale);
    EXPECT_EQ(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{u"zephlo"_s, u"zephlo.m3u"_s}));
    EXPECT_TRUE(received().isEmpty());
    QDir(u"zephlo"_s).removeRecursively();
    QFile::remove(u"zephlo.m3u"_s);
}

} // namespace
