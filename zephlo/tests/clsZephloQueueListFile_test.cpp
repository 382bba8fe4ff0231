/*
 * Tests ZephloQueueListFile, which reads every file in a folder that matches a pattern. It queues
 * each track line with the player as a sent 0x4A message carrying the line's UTF-8 bytes and a
 * closing NUL. Its third argument decides whether the matched lists are removed afterwards. The
 * tests cover which files match and which lines are skipped, and lists in Windows-1252. They also
 * cover a list that turns into a FIFO during the call and the error raised when removal fails.
 * Each list is written into a temporary folder of its own.
 */
#include "ZephloFixture.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"
#include "platform/files/FileFaults.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/FifoReader.h"

#include <QDir>
#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;
using platform::WindowMessage;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The expected form of one queued path: wParam 0, lParam 100, then the path's UTF-8 bytes followed
// by a NUL.
WindowMessage queued(const QString& path) { return sent(0x4A, 0, 100, path.toUtf8() + '\0'); }

// Whether this process holds the file open.
bool isHeldOpen(const QString& path)
{
    // Each entry of /proc/self/fd links to something this process has open, so a matching target
    // means a descriptor for the file is still open; this works on Linux only.
    const QDir descriptors(u"/proc/self/fd"_s);
    for (const QString& name : descriptors.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(descriptors.filePath(name)) == path)
            return true;
    return false;
}

class QueueListFile : public ZephloTest {
protected:
    void SetUp() override
    {
        // The base SetUp points the application at its home folder first; the lists get a
        // temporary folder apart from it.
        ZephloTest::SetUp();
        ASSERT_TRUE(lists.isValid());
    }
    void TearDown() override { platform::FileFaults::clear(); }

    QString list(const QString& name) const { return lists.filePath(name); }

    QTemporaryDir lists;
};

TEST_F(QueueListFile, QueuesThePathsOfEveryMatchingListAndLeavesOutBlankAndCommentLines)
{
    startPlayer();
    // Comment lines, an empty line and a line of spaces are left out, while the space inside
    // /music/Two .mp3 is kept.
    ASSERT_TRUE(writeFile(list(u"a.m3u"_s),
                          "#EXTM3U\r\n#EXTINF:215,One\r\n/music/One.mp3\r\n\r\n   \r\n/music/Two .mp3\r\n"));
    // No trailing newline and a Windows-1252 é: the last line is still queued, and é arrives as
    // UTF-8.
    ASSERT_TRUE(writeFile(list(u"b.M3U"_s), platform::toWindows1252(u"/music/Caf\u00e9.mp3\n/music/Four.mp3"_s)));
    // None of these three is matched: the wrong extension, a hidden file and a folder named like a
    // list.
    ASSERT_TRUE(writeFile(list(u"c.txt"_s), "/music/Not.mp3\r\n"));
    ASSERT_TRUE(writeFile(list(u".d.m3u"_s), "/music/Hidden.mp3\r\n"));
    ASSERT_TRUE(QDir(lists.path()).mkdir(u"e.m3u"_s));

    // kFalse keeps the lists, as checked below; b.M3U matches *.m3u despite its upper-case
    // extension.
    zephlo.ZephloQueueListFile(lists.path(), u"*.m3u"_s, platform::kFalse);
    const QList<WindowMessage> expected = {queued(u"/music/One.mp3"_s), queued(u"/music/Two .mp3"_s),
                                           queued(u"/music/Caf\u00e9.mp3"_s), queued(u"/music/Four.mp3"_s)};
    EXPECT_EQ(received(), expected);
    EXPECT_TRUE(QFile::exists(list(u"a.m3u"_s)) && QFile::exists(list(u"b.M3U"_s)));

    zephlo.ZephloQueueListFile(lists.path(), u"a.m3u"_s, platform::kTrue);
    // With kTrue only the matched a.m3u goes, after its two tracks are queued again; the hidden
    // file, the other lists and the folder remain.
    EXPECT_EQ(received().size(), expected.size() + 2);
    EXPECT_EQ(QDir(lists.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u".d.m3u"_s, u"b.M3U"_s, u"c.txt"_s, u"e.m3u"_s}));
}

// The message ends its path at a NUL: such a line would queue another file than it names.
TEST_F(QueueListFile, ALineHoldingANulIsLeftOut)
{
    startPlayer();
    // The _ba literal keeps the embedded NULs: the first line holds one in the middle, the second
    // is a lone NUL, and both are dropped.
    ASSERT_TRUE(writeFile(list(u"a.m3u"_s), "/music/One.mp3\0.txt\r\n\0\r\n/music/Two.mp3\r\n"_ba));
    zephlo.ZephloQueueListFile(lists.path(), u"a.m3u"_s, platform::kFalse);
    EXPECT_EQ(received(), QList<WindowMessage>{queued(u"/music/Two.mp3"_s)});
}

// A list that turns into a FIFO once the lists are found is refused when its turn comes, never
// waited on: the program would hang until some process wrote to it.
TEST_F(QueueListFile, AListThatTurnsIntoAFifoIsRefusedAtOnce)
{
    startPlayer();
    ASSERT_TRUE(writeFile(list(u"a.m3u"_s), "/music/One.mp3\r\n"));
    ASSERT_TRUE(writeFile(list(u"b.m3u"_s), "/music/Two.mp3\r\n"));
    // At the first yield: a.m3u is read by then, and b.m3u found a regular file.
    QTimer::singleShot(0, [&] {
        QFile::remove(list(u"b.m3u"_s));
        EXPECT_TRUE(platform::testing::makeFifo(list(u"b.m3u"_s)));
    });
    // errorOf runs the call and gives back the number of the error it raised.
    int error = 0;
    // The call must finish with no writer ever opening the FIFO, which shows the FIFO was not
    // waited on.
    EXPECT_TRUE(platform::testing::endsWithoutAWriter(list(u"b.m3u"_s), [&] {
        error = platform::testing::errorOf(
            [&] { zephlo.ZephloQueueListFile(lists.path(), u"*.m3u"_s, platform::kFalse); });
    }));
    // -1 is the member's own error number, as the last test also shows; a.m3u, read before the
    // swap, was still queued.
    EXPECT_EQ(error, -1);
    EXPECT_EQ(received(), QList<WindowMessage>{queued(u"/music/One.mp3"_s)});
}

TEST_F(QueueListFile, NoMatchingFileQueuesNothing)
{
    startPlayer();
    ASSERT_TRUE(writeFile(list(u"a.txt"_s), "/music/One.mp3\r\n"));
    zephlo.ZephloQueueListFile(lists.path(), u"*.m3u"_s, platform::kTrue);
    // A folder that does not exist raises no error and queues nothing; with kTrue, the unmatched
    // a.txt is still kept.
    zephlo.ZephloQueueListFile(lists.filePath(u"missing"_s), u"*.*"_s, platform::kTrue);
    EXPECT_TRUE(received().isEmpty());
    EXPECT_TRUE(QFile::exists(list(u"a.txt"_s)));
}

TEST_F(QueueListFile, AFailureIsErrorMinusOneAndTheListIsNotLeftOpen)
{
    startPlayer();
    const QString file = list(u"a.m3u"_s);
    ASSERT_TRUE(writeFile(file, "/music/One.mp3\r\n"));
    // Removal is denied, so the list is read and queued first and the failure comes only at its
    // removal.
    platform::FileFaults::deny(file, platform::FileOperation::Remove);
    try {
        zephlo.ZephloQueueListFile(lists.path(), u"*.m3u"_s, platform::kTrue);
        ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError& error) {
        // The failure is reported as -1 with the member's name as its source.
        EXPECT_EQ(error.number(), -1);
        EXPECT_EQ(error.source(), u"ZephloQueueListFile"_s);
        EXPECT_EQ(error.description(), u"Error in Zephlo Server: ZephloQueueListFile"_s);
    }
    // The list was closed before the error left the member.
    EXPECT_FALSE(isHeldOpen(file));
    EXPECT_EQ(received(), QList<WindowMessage>{queued(u"/music/One.mp3"_s)});
}

} // namespace
