/*
 * Tests the path list file: PathListWriter takes paths through add, writes them only once finish
 * is called, and counts in leftOut the ones it refused, while readPathList and readPlaylist turn a
 * file back into paths. Written lists are UTF-8 lines, each ended by CR LF, with no byte-order
 * mark. The reader also takes LF, lone CR, Windows-1252 bytes and a UTF-8 byte-order mark.
 * Failures surface as run-time error codes, read back through errorOf, and an unfinished writer
 * leaves the previous list as it was.
 */
#include "app/library/PathListFile.h"

#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/FifoReader.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::errorOf;

namespace {

// Each test gets its own temporary folder, so files from one test never meet another's.
class PathListFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = u"list.txt"_s) const { return dir_.filePath(name); }

    // An ASSERT inside this helper returns only from the helper, so a failed write marks the test
    // failed but the calling loop still goes on.
    void writeBytes(const QString& file, const QByteArray& bytes) const
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    // Returns empty bytes when the file cannot be opened, so a missing file looks the same as an
    // empty one; the empty-list test checks that the file exists for that reason.
    QByteArray bytesOf(const QString& file) const
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Writes the paths as one list; the number left out.
    qint64 write(const QString& file, const QStringList& paths) const
    {
        // leftOut is read only after finish, so it counts every path that add refused.
        PathListWriter writer(file);
        for (const QString& p : paths)
            writer.add(p);
        writer.finish();
        return writer.leftOut();
    }

    QTemporaryDir dir_;
};

TEST_F(PathListFileTest, PathsRoundTripAsUtf8LinesEndedByCrLf)
{
    // Blanks at both ends are kept, so the reader must not trim, and the emoji lies beyond the
    // Basic Multilingual Plane, so it takes a surrogate pair in QString and four bytes in UTF-8.
    const QStringList paths = {
        u"/music/Bj\u00F6rk/Hom\u00F3genic/01 Hunter.mp3"_s,
        u"/music/\u6771\u4EAC\u4E8B\u5909/\u6559\u80B2/\u9732\u51FA\u72C2.mp3"_s,
        u"/music/\u0394\u03B9\u03BF\u03BD\u03C5\u03C3\u03AF\u03BF\u03C5/\u0395\u03BD\u03B1.mp3"_s,
        u"/music/\U0001F3B5 notes/track.mp3"_s,
        u"/music/ blanks at both ends .mp3 "_s,
        u" /leading blank folder/a.mp3"_s,
        u"/music/Caf\u00E9 \u20AC uro.mp3"_s,
        u"/music/a.mp3"_s,
        u"/music/a.mp3"_s, // the same path twice gives two lines
    };
    EXPECT_EQ(write(path(), paths), 0);

    QByteArray expected;
    for (const QString& p : paths)
        expected += p.toUtf8() + "\r\n";
    EXPECT_EQ(bytesOf(path()), expected); // no byte-order mark, no header
    EXPECT_EQ(readPathList(path()), paths);
}

TEST_F(PathListFileTest, ALongListRoundTrips)
{
    QStringList paths;
    // 5000 paths spread over 97 artist folders, so a reader that stops early or drops a buffer's
    // edge shows up.
    for (int i = 0; i < 5000; ++i)
        paths.append(u"/music/Artist "_s + QString::number(i % 97) + u"/\u00C9t\u00E9 "_s + QString::number(i) + u".mp3"_s);
    EXPECT_EQ(write(path(), paths), 0);
    EXPECT_EQ(readPathList(path()), paths);
}

TEST_F(PathListFileTest, AnEmptyListIsAnEmptyFile)
{
    EXPECT_EQ(write(path(), {}), 0);
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(bytesOf(path()), QByteArray());
    EXPECT_EQ(readPathList(path()), QStringList());
}

// Such a path would read back as two paths that name nothing.
TEST_F(PathListFileTest, APathHoldingALineBreakIsLeftOutAndCounted)
{
    // Four of the six paths hold "\n", "\r" or both, which a reader taking any line end would
    // split. Worked: 6 added, 4 refused, so 2 lines are written and leftOut is 4.
    const QStringList paths = {
        u"/music/a.mp3"_s,       u"/music/b\nc.mp3"_s, u"/music/d\r.mp3"_s,
        u"/music/e\r\nf.mp3"_s, u"/music/\nlead.mp3"_s, u"/music/g.mp3"_s,
    };
    PathListWriter writer(path());
    QList<bool> added;
    for (const QString& p : paths)
        added.append(writer.add(p));
    writer.finish();

    EXPECT_EQ(added, (QList<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(writer.leftOut(), 4);
    EXPECT_EQ(bytesOf(path()), "/music/a.mp3\r\n/music/g.mp3\r\n"_ba);
    EXPECT_EQ(readPathList(path()), (QStringList{u"/music/a.mp3"_s, u"/music/g.mp3"_s}));
}

TEST_F(PathListFileTest, ReaderTakesEveryLineEndAndLinesMadeOnWindows)
{
    // The Windows-1252 case holds bytes that are not valid UTF-8, and its expected strings show
    // how they are read. An empty line reads as a null QString and is not skipped.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList paths;
    } cases[] = {
        {"CR LF", "/m/a.mp3\r\n/m/b.mp3\r\n"_ba, {u"/m/a.mp3"_s, u"/m/b.mp3"_s}},
        {"LF", "/m/a.mp3\n/m/b.mp3\n"_ba, {u"/m/a.mp3"_s, u"/m/b.mp3"_s}},
        {"lone CR", "/m/a.mp3\r/m/b.mp3\r"_ba, {u"/m/a.mp3"_s, u"/m/b.mp3"_s}},
        {"mixed, last line unended", "/m/a.mp3\n/m/b.mp3\r/m/c.mp3\r\n/m/d.mp3"_ba,
         {u"/m/a.mp3"_s, u"/m/b.mp3"_s, u"/m/c.mp3"_s, u"/m/d.mp3"_s}},
        {"empty line kept", "/m/a.mp3\r\n\r\n/m/b.mp3\r\n"_ba, {u"/m/a.mp3"_s, QString(), u"/m/b.mp3"_s}},
        {"Windows-1252", "/m/Caf\xE9 \x80 \x93quoted\x94.mp3\r\n/m/Na\xEFve.mp3\r\n"_ba,
         {u"/m/Caf\u00E9 \u20AC \u201Cquoted\u201D.mp3"_s, u"/m/Na\u00EFve.mp3"_s}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF/m/Caf\xC3\xA9.mp3\r\n"_ba, {u"/m/Caf\u00E9.mp3"_s}},
        {"empty file", {}, {}},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same list.txt, so no bytes of an earlier case carry over.
        writeBytes(path(), c.bytes);
        EXPECT_EQ(readPathList(path()), c.paths) << c.name;
    }
}

TEST_F(PathListFileTest, FilesThatCannotBeReadOrMadeAreRunTimeErrors)
{
    EXPECT_EQ(errorOf([&] { readPathList(path(u"missing.txt"_s)); }), platform::kErrFileNotFound);
    // The error comes from the constructor, so the writer tries to create its file before any path
    // is added.
    EXPECT_EQ(errorOf([&] { PathListWriter writer(path(u"no such folder/list.txt"_s)); }), platform::kErrPathNotFound);
}

// A FIFO where a list or a playlist is read would hold the windows until some process wrote to
// it: it is refused at once, as a folder is.
TEST_F(PathListFileTest, AListThatIsNoRegularFileIsRefusedAtOnce)
{
    const QString fifo = path(u"pipe.m3u"_s);
    const QString folder = path(u"folder.m3u"_s);
    ASSERT_TRUE(platform::testing::makeFifo(fifo));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* name;
        QStringList (*read)(const QString&);
    } readers[] = {{"readPathList", readPathList}, {"readPlaylist", readPlaylist}};
    for (const auto& reader : readers) {
        for (const QString& list : {fifo, folder}) {
            int error = 0;
            // Each read runs inside endsWithoutAWriter on the FIFO, which must report true, so a
            // read that waited for a writer fails here; the folder is run the same way.
            EXPECT_TRUE(platform::testing::endsWithoutAWriter(fifo, [&] { error = errorOf([&] { reader.read(list); }); }))
                << reader.name << " " << list.toStdString();
            EXPECT_EQ(error, platform::kErrPathFileAccess) << reader.name << " " << list.toStdString();
        }
    }
}

// A list that is not finished, as when its writer fails part-way, never takes the old one's place.
TEST_F(PathListFileTest, TheOldListStaysWholeUntilTheNewOneIsFinished)
{
    // Its bytes are kept so the unfinished write below can be compared byte for byte.
    write(path(), {u"/m/old 1.mp3"_s, u"/m/old 2.mp3"_s, u"/m/old 3.mp3"_s});
    const QByteArray old = bytesOf(path());
    {
        // This writer goes out of scope without finish, as one that fails part-way would.
        PathListWriter writer(path());
        writer.add(u"/m/new.mp3"_s);
    }
    EXPECT_EQ(bytesOf(path()), old);

    // A finished write does replace the list, and the check below then finds only list.txt in the
    // folder.
    write(path(), {u"/m/new.mp3"_s});
    EXPECT_EQ(readPathList(path()), QStringList{u"/m/new.mp3"_s});
    // Nothing is left behind beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.txt"_s});
}

} // namespace
