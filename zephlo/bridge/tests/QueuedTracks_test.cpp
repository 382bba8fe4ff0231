/*
 * Tests bridge::queuedTracks, which turns a path into the tracks to hand MPD and the refusals to
 * tell. A path such as /music/a.mp3 is queued as it stands, while a missing .m3u gives nothing. A
 * playlist is read line by line: comments and blank lines are skipped, relative lines are joined
 * to the list's folder, and file URLs are decoded. A TrackCarried predicate says whether MPD can
 * be handed each track, and an optional third callable is asked whether to stop reading. The
 * fixture writes each list into a temporary subfolder named lists, so a line such as ../up/x
 * resolves beside it.
 */
#include "zephlo/bridge/QueuedTracks.h"

#include "platform/testing/FifoReader.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// MPD is handed any track.
bool anyTrack(const QString&) { return true; }

// With anyTrack no track is refused for MPD's sake, so only a line's length or form can refuse
// one.
bridge::QueuedTracks queuedTracks(const QString& path) { return bridge::queuedTracks(path, anyTrack); }

// Each test gets its own temporary folder, which goes with the test.
class QueuedTracks : public ::testing::Test {
protected:
    // A playlist file of these bytes in the folder "lists".
    QString playlist(const QByteArray& bytes, const QString& name = u"list.m3u"_s)
    {
        // mkpath succeeds when lists already exists, so a test may write several playlists, and
        // WriteOnly truncates, so the same name may be written again.
        QDir(dir_.path()).mkpath(u"lists"_s);
        const QString path = folder() + u'/' + name;
        QFile file(path);
        // The QFile closes as it leaves scope, which flushes the bytes before the caller reads the
        // path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString folder() const { return dir_.filePath(u"lists"_s); }

    QTemporaryDir dir_;
};

TEST_F(QueuedTracks, AFileThatIsNoPlaylistIsQueuedItself)
{
    EXPECT_EQ(queuedTracks(u"/music/a.mp3"_s).tracks, QStringList{u"/music/a.mp3"_s});
    EXPECT_EQ(queuedTracks(folder() + u"/missing.m3u"_s).tracks, QStringList());
}

TEST_F(QueuedTracks, APlaylistGivesTheTracksItsLinesName)
{
    // Lines may end in CR LF, LF or a lone CR: three.mp3 ends in CR alone and four.mp3 is still
    // its own line. Backslashes separate folders, a leading colon stays part of a relative name,
    // http lines pass as streams, and file URLs are decoded, with localhost taken as this machine.
    const QString list = playlist("#EXTM3U\r\n"
                                  "#EXTINF:12,One\r\n"
                                  "/music/one.mp3\r\n"
                                  "\r\n"
                                  "   \r\n"
                                  "two.mp3\n"
                                  "../up/three.mp3\r"
                                  "..\\up\\four.mp3\r\n"
                                  ":colon.mp3\r\n"
                                  ":/in a folder.mp3\r\n"
                                  "http://radio.example/stream\r\n"
                                  "file:///music/Big%20Band/caf%C3%A9.mp3\r\n"
                                  "file://localhost/music/b.mp3\r\n"
                                  "file://elsewhere/music/c.mp3\r\n");
    const bridge::QueuedTracks queued = queuedTracks(list);
    EXPECT_EQ(queued.refusals, QStringList());
    // Of the ten lines that name something, nine give tracks; the file URL on another host gives
    // neither a track nor a refusal.
    EXPECT_EQ(queued.tracks, (QStringList{
                                              u"/music/one.mp3"_s,
                                              folder() + u"/two.mp3"_s,
                                              dir_.filePath(u"up/three.mp3"_s),
                                              dir_.filePath(u"up/four.mp3"_s),
                                              folder() + u"/:colon.mp3"_s,
                                              folder() + u"/:/in a folder.mp3"_s,
                                              u"http://radio.example/stream"_s,
                                              u"/music/Big Band/caf\u00e9.mp3"_s,
                                              u"/music/b.mp3"_s,
                                          }));
}

TEST_F(QueuedTracks, ALineThatCannotNameAFileIsPassedOver)
{
    // A NUL cannot be part of a path, so both the line holding one and the line of a lone NUL are
    // dropped, with no refusal.
    const QString list = playlist("/music/a\0.mp3\r\n\0\r\n/music/one.mp3\r\n"_ba);
    const bridge::QueuedTracks queued = queuedTracks(list);
    EXPECT_EQ(queued.tracks, QStringList{u"/music/one.mp3"_s});
    EXPECT_EQ(queued.refusals, QStringList());
}

// No path is that long, or MPD cannot be handed the track: the line is refused, saying which it
// is and why, and the others go. So is a path given alone. A comment names no track, however long.
TEST_F(QueuedTracks, ALineNamingNoTrackThePlayerCanHandOnIsRefused)
{
    // The longest path has PATH_MAX - 1 bytes; with the usual 4,096 that leaves a name of 4,088
    // bytes after the 7 of /music/.
    const QByteArray longestName(PATH_MAX - 1 - 7, 'a'); // "/music/" and the name: the longest path
    const QString longestPath = u"/music/"_s + QString::fromLatin1(longestName);
    const QByteArray longLine = "/music/" + QByteArray(64 * 1024, 'a') + ".mp3";
    // The escapes of a file URL are taken away before a path is measured.
    const QByteArray escaped = "file:///music/" + QByteArray(3000, 'a').toPercentEncoding("", "a");
    const QString stream = u"http://radio.example/"_s + QString(5000, u's');
    const QByteArray longStream = "http://radio.example/" + QByteArray(20'000, 's');
    const QByteArray longComment = "#EXTINF:1," + QByteArray(20'000, 'c');
    // Refuses only the given track, so exactly one line is turned down for MPD's sake while the
    // rest pass.
    const auto carriesNo = [](const QString& refused) {
        return bridge::TrackCarried([refused](const QString& track) { return track != refused; });
    };
    const QString tooLong = u": no track path is that long"_s;
    const QString notCarried = u": MPD cannot be handed a command that long"_s;
    // The refused numbers count every line from 1, comments and blanks included, and why is the
    // text that follows the line's name in each refusal.
    const struct {
        const char* name;
        QByteArray lines;
        bridge::TrackCarried carried;
        QStringList tracks;
        QList<int> refused;
        QString why;
    } cases[] = {
        {"longer than a line can be", "/music/one.mp3\r\n" + longLine + "\r\n/music/two.mp3\r\n" + longLine, anyTrack,
         {u"/music/one.mp3"_s, u"/music/two.mp3"_s}, {2, 4}, tooLong},
        {"the longest path", "/music/" + longestName + "\n/music/two.mp3", anyTrack, {longestPath, u"/music/two.mp3"_s},
         {}, {}},
        {"a byte longer", "/music/" + longestName + "a\n/music/two.mp3", anyTrack, {u"/music/two.mp3"_s}, {1}, tooLong},
        {"letters of two bytes", "/music/" + QString(PATH_MAX / 2, u'\u00e9').toUtf8() + "\n/music/two.mp3", anyTrack,
         {u"/music/two.mp3"_s}, {1}, tooLong},
        {"joined to the list's folder", QByteArray(PATH_MAX - 8, 'a') + "\n/music/two.mp3", anyTrack,
         {u"/music/two.mp3"_s}, {1}, tooLong},
        {"a file URL of a shorter path", escaped + "\n/music/two.mp3", anyTrack,
         {u"/music/"_s + QString(3000, u'a'), u"/music/two.mp3"_s}, {}, {}},
        {"a long stream", stream.toUtf8() + "\n/music/two.mp3", anyTrack, {stream, u"/music/two.mp3"_s}, {}, {}},
        {"a track MPD cannot be handed", "/music/one.mp3\n#/music/two.mp3\n/music/two.mp3\n/music/three.mp3",
         carriesNo(u"/music/two.mp3"_s), {u"/music/one.mp3"_s, u"/music/three.mp3"_s}, {3}, notCarried},
        {"a stream MPD cannot be handed", "/music/one.mp3\n" + stream.toUtf8(), carriesNo(stream),
         {u"/music/one.mp3"_s}, {2}, notCarried},
        {"a stream longer than a line can be", "/music/one.mp3\n" + longStream, anyTrack, {u"/music/one.mp3"_s},
         {2}, notCarried},
        {"a comment longer than a line can be", "#EXTM3U\r\n" + longComment + "\r\n/music/two.mp3\r\n", anyTrack,
         {u"/music/two.mp3"_s}, {}, {}},
    };
    // Every case rewrites list.m3u, so each refusal reads Line N of that same path followed by the
    // reason.
    for (const auto& c : cases) {
        const QString list = playlist(c.lines);
        const bridge::QueuedTracks queued = bridge::queuedTracks(list, c.carried);
        EXPECT_EQ(queued.tracks, c.tracks) << c.name;
        QStringList refusals;
        for (const int line : c.refused)
            refusals.append(u"Line %1 of %2"_s.arg(line).arg(list) + c.why);
        EXPECT_EQ(queued.refusals, refusals) << c.name;
    }

    // A path given alone is refused by the path itself, without a line number.
    const QString alone = u"/music/"_s + QString::fromLatin1(longestName) + u'a';
    EXPECT_EQ(queuedTracks(alone).refusals, QStringList{alone + tooLong});
    EXPECT_EQ(queuedTracks(alone).tracks, QStringList());
    EXPECT_EQ(bridge::queuedTracks(u"/music/a.mp3"_s, carriesNo(u"/music/a.mp3"_s)).refusals,
              QStringList{u"/music/a.mp3"_s + notCarried});
    EXPECT_EQ(bridge::queuedTracks(stream, carriesNo(stream)).refusals, QStringList{stream + notCarried});
    EXPECT_EQ(queuedTracks(stream).tracks, QStringList{stream});
}

// A playlist that is a FIFO or a folder is refused at once, never waited on.
TEST_F(QueuedTracks, APlaylistThatIsNoRegularFileIsRefusedAtOnce)
{
    const QString fifo = folder() + u"/pipe.m3u"_s;
    const QString folderList = folder() + u"/folder.m3u8"_s;
    // mkpath also makes lists, which the FIFO needs before makeFifo can put it there. Both names
    // carry a playlist suffix, so it is the kind of file, not its name, that is refused.
    ASSERT_TRUE(QDir().mkpath(folderList));
    ASSERT_TRUE(platform::testing::makeFifo(fifo));
    for (const QString& list : {fifo, folderList}) {
        bridge::QueuedTracks queued;
        EXPECT_TRUE(platform::testing::endsWithoutAWriter(fifo, [&] { queued = queuedTracks(list); }))
            << list.toStdString();
        EXPECT_EQ(queued.tracks, QStringList());
        EXPECT_EQ(queued.refusals, QStringList{list + u" is not a playlist file"_s});
    }
}

// How far this process has read the file it holds open, or -1 when it holds it nowhere.
qint64 readSoFar(const QString& path)
{
    // Each entry in /proc/self/fd is a link to what the descriptor holds; the first whose target
    // equals path is taken, so path must be canonical to match.
    const QDir descriptors(u"/proc/self/fd"_s);
    for (const QString& name : descriptors.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(name)) != path)
            continue;
        QFile info(u"/proc/self/fdinfo/"_s + name);
        const QByteArray position = info.open(QIODevice::ReadOnly) ? info.readLine() : QByteArray();
        // The first line of fdinfo is pos: followed by the offset; an unreadable fdinfo or any
        // other first line gives -1.
        return position.startsWith("pos:") ? position.sliced(4).trimmed().toLongLong() : -1;
    }
    return -1;
}

// A player asked to end while it reads a long list reads it no further: nothing of it is queued,
// the tracks after the end are not even looked at, and the file is read no further than its first
// part, not first read whole.
TEST_F(QueuedTracks, AListIsReadNoFurtherOnceItsReaderIsStopped)
{
    // Lines of about 18 bytes make some 18 MB, far more than a reader that asks early would have
    // read.
    constexpr int kLines = 1'000'000;
    QByteArray lines;
    for (int n = 0; n < kLines; ++n)
        lines += "/music/" + QByteArray::number(n) + ".mp3\n";
    const QString list = playlist(lines);
    // canonicalFilePath resolves any links in the temporary folder's path, as the targets under
    // /proc/self/fd do.
    const QString held = QFileInfo(list).canonicalFilePath();
    const struct {
        const char* name;
        // Whether the end is asked for once the first track is looked at, else before the reading.
        bool whileTracksAreLookedAt;
    } cases[] = {{"asked before the reading", false}, {"asked while the tracks are looked at", true}};
    for (const auto& c : cases) {
        // Asked before the reading, the stop is set from the start; otherwise the first track
        // looked at sets it.
        bool ended = !c.whileTracksAreLookedAt;
        int lookedAt = 0;
        qint64 readWhenFirstAsked = -1;
        const bridge::QueuedTracks queued = bridge::queuedTracks(
            list,
            [&](const QString&) {
                ++lookedAt;
                ended = true;
                return true;
            },
            [&] {
                // Only the first ask is recorded: the position then shows whether the file was
                // read whole before the reader first asked.
                if (readWhenFirstAsked < 0)
                    readWhenFirstAsked = readSoFar(held);
                return ended;
            });
        // Above 0 shows that part of the file was read before the first ask, and under a quarter
        // shows that the reading did not take the whole file first.
        EXPECT_GT(readWhenFirstAsked, 0) << c.name;
        EXPECT_LT(readWhenFirstAsked, lines.size() / 4) << c.name;
        // Counted: a million tracks would bury the failure.
        EXPECT_EQ(queued.tracks.size() + queued.refusals.size(), 0) << c.name;
        // Even the one track looked at is not kept once the stop is seen, and a stop asked before
        // the reading has no track looked at.
        EXPECT_EQ(lookedAt, c.whileTracksAreLookedAt ? 1 : 0) << c.name;
    }
}

} // namespace
