#include "MP3TestFiles.h"

#include "platform/testing/FullDisk.h"

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// A tag that needs more room than the disk has left: the file stays as it was, and the message
// names the full disk, not an unknown error nor a file in use.
TEST_F(TagFiles, ATagThatFindsNoRoomOnTheDiskSaysTheDiskIsFull)
{
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of the test's own needs the right to mount";
    const QByteArray tag = Id3v1{"Title", "Artist", "Album", "1999", "Comment", 17}.bytes();
    // The file ends at the end of a page of the file system: the longer tag needs a new one.
    const QByteArray sound = audio();
    const QByteArray bytes = sound + QByteArray(4096 - (sound.size() + tag.size()) % 4096, '\0') + tag;
    const QString path = disk.path(u"song.mp3"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    disk.fill();

    EXPECT_EQ(tags.SetMP3Tag(path, QString(60, u'A'), {}, {}, {}, {}, {}), platform::kFalse);
    expectOneBox(u"Error!"_s, u"Error : 61 ' Disk full ' in MP3 from SetMP3Tag"_s);
    EXPECT_EQ(readBytes(path), bytes);
}

} // namespace
