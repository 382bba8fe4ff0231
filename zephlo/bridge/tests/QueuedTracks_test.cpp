#include "zephlo/bridge/QueuedTracks.h"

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
    EXPECT_EQ(bridge::queuedTracks(u"/music/a.mp3"_s), QStringList{u"/music/a.mp3"_s});
    EXPECT_EQ(bridge::queuedTracks(folder() + u"/missing.m3u"_s), QStringList());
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
    EXPECT_EQ(bridge::queuedTracks(list), (QStringList{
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
    EXPECT_EQ(bridge::queuedTracks(list), QStringList{u"/music/one.mp3"_s});
}

} // namespace
