#include "zephlo/bridge/QueuedTracks.h"

#include "platform/testing/FifoReader.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class QueuedTracks : public ::testing::Test {
protected:
    // A playlist file of these bytes in the folder "lists".
    QString playlist(const QByteArray& bytes, const QString& name = u"list.m3u"_s)
    {
        QDir(dir_.path()).mkpath(u"lists"_s);
        const QString path = folder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString folder() const { return dir_.filePath(u"lists"_s); }

    QTemporaryDir dir_;
};

TEST_F(QueuedTracks, AFileThatIsNoPlaylistIsQueuedItself)
{
    EXPECT_EQ(bridge::queuedTracks(u"/music/a.mp3"_s).tracks, QStringList{u"/music/a.mp3"_s});
    EXPECT_EQ(bridge::queuedTracks(folder() + u"/missing.m3u"_s).tracks, QStringList());
}

TEST_F(QueuedTracks, APlaylistGivesTheTracksItsLinesName)
{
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
    const bridge::QueuedTracks queued = bridge::queuedTracks(list);
    EXPECT_EQ(queued.refusals, QStringList());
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
    const QString list = playlist("/music/a\0.mp3\r\n\0\r\n/music/one.mp3\r\n"_ba);
    const bridge::QueuedTracks queued = bridge::queuedTracks(list);
    EXPECT_EQ(queued.tracks, QStringList{u"/music/one.mp3"_s});
    EXPECT_EQ(queued.refusals, QStringList());
}

// No path is that long: the line is refused, saying which it is and why, and the others go.
TEST_F(QueuedTracks, ALineLongerThanAnyPathIsRefused)
{
    const QByteArray longLine = "/music/" + QByteArray(64 * 1024, 'a') + ".mp3";
    const QString list = playlist("/music/one.mp3\r\n" + longLine + "\r\n/music/two.mp3\r\n" + longLine);
    const bridge::QueuedTracks queued = bridge::queuedTracks(list);
    EXPECT_EQ(queued.tracks, (QStringList{u"/music/one.mp3"_s, u"/music/two.mp3"_s}));
    EXPECT_EQ(queued.refusals, (QStringList{u"Line 2 of "_s + list + u": no track path is that long"_s,
                                            u"Line 4 of "_s + list + u": no track path is that long"_s}));
}

// A playlist that is a FIFO or a folder is refused at once, never waited on.
TEST_F(QueuedTracks, APlaylistThatIsNoRegularFileIsRefusedAtOnce)
{
    const QString fifo = folder() + u"/pipe.m3u"_s;
    const QString folderList = folder() + u"/folder.m3u8"_s;
    ASSERT_TRUE(QDir().mkpath(folderList));
    ASSERT_TRUE(platform::testing::makeFifo(fifo));
    for (const QString& list : {fifo, folderList}) {
        bridge::QueuedTracks queued;
        EXPECT_TRUE(platform::testing::endsWithoutAWriter(fifo, [&] { queued = bridge::queuedTracks(list); }))
            << list.toStdString();
        EXPECT_EQ(queued.tracks, QStringList());
        EXPECT_EQ(queued.refusals, QStringList{list + u" is not a playlist file"_s});
    }
}

} // namespace
