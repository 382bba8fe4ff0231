#include "MP3TestFiles.h"

#include "mp3/MP3FileTail.h"
#include "mp3/TailGroup.h"
#include "platform/testing/FullDisk.h"

#include <QDir>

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

// A group of tags made shorter on a disk that fills before the group writes: a file whose first
// copy of its new tag needs a page more (a new tag of more than half the old one's room, in a
// file that ends at a page's end) finds no room, is put back whole and named as on a full disk;
// the others, which write within their pages, get their new tags.
TEST_F(TagFiles, AGroupOnADiskThatFillsPutsBackTheFileThatFindsNoRoomAndSaysTheDiskIsFull)
{
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of the test's own needs the right to mount";
    const QByteArray newTail(100, 'n');
    const QList<QByteArray> oldTails{QByteArray(300, 'o'), QByteArray(150, 'p'), QByteArray(300, 'q')};
    QStringList paths;
    QList<qint64> keeps;
    for (qsizetype at = 0; at < oldTails.size(); ++at) {
        const QByteArray bytes = QByteArray(4096 - oldTails.at(at).size(), 'a') + oldTails.at(at);
        paths.append(disk.path(u"song%1.mp3"_s.arg(at)));
        keeps.append(bytes.size() - oldTails.at(at).size());
        QFile file(paths.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QList<TailGroup::Unwritten> unwritten;
    {
        TailGroup group;
        for (qsizetype at = 0; at < paths.size(); ++at)
            ASSERT_TRUE(MP3FileTail::replace(paths.at(at), 4096, keeps.at(at), newTail).ok());
        disk.fill();
        unwritten = group.commit();
    }
    disk.makeRoom();
    ASSERT_EQ(unwritten.size(), 1);
    EXPECT_EQ(unwritten.first().path, paths.at(1));
    EXPECT_EQ(unwritten.first().failure.description, u"Disk full"_s);
    EXPECT_EQ(readBytes(paths.at(1)), QByteArray(4096 - 150, 'a') + oldTails.at(1));
    for (const qsizetype at : {0, 2})
        EXPECT_EQ(readBytes(paths.at(at)), QByteArray(4096 - 300, 'a') + newTail);
    EXPECT_TRUE(QDir(home.filePath(u"Unfinished"_s)).isEmpty());
}

} // namespace
