#include "MP3TestFiles.h"

#include "mp3/MP3FileTail.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// Offsets past 32 bits are cut and put back where they are: a tail is replaced in a file of
// more than 4 GiB, with each of its write-type operations refused in turn, then with none.
struct LargeCase {
    const char* name;
    qsizetype oldSize;
    qsizetype newSize;
};

void PrintTo(const LargeCase& c, std::ostream* os) { *os << c.name; }

const LargeCase kLargeCases[] = {
    {"Grows", 100, 150},
    {"ShrinksByLessThanHalf", 150, 100},
    {"ShrinksByMoreThanHalf", 500, 100},
};

class LargeFile : public TagFiles, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(LargeFile, TailIsReplacedOrPutBackAtItsOwnOffset)
{
    const LargeCase& c = GetParam();
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray oldTail(c.oldSize, 'o');
    const QByteArray newTail(c.newSize, 'n');
    const qint64 length = kPast4GiB;
    const qint64 keep = length - oldTail.size();

    for (int operation = 1;; ++operation) {
        ASSERT_LE(operation, 20);
        SCOPED_TRACE(operation);
        const QString path = writeSparse(length, audioEnd + oldTail);
        if (path.isEmpty())
            GTEST_SKIP() << "no file of more than 4 GiB here";
        platform::FileFaults::refuseAt(operation);
        const platform::FileResult result = MP3FileTail::replace(path, length, keep, newTail);
        platform::FileFaults::clear();
        if (result.ok()) {
            EXPECT_EQ(QFileInfo(path).size(), keep + newTail.size());
            EXPECT_EQ(lastBytes(path, audioEnd.size() + newTail.size()).toStdString(),
                      QByteArray(audioEnd + newTail).toStdString());
            break;
        }
        EXPECT_EQ(QFileInfo(path).size(), length);
        EXPECT_EQ(lastBytes(path, audioEnd.size() + oldTail.size()).toStdString(),
                  QByteArray(audioEnd + oldTail).toStdString());
    }
}

// A shorter tail killed before its last cut is finished at the next start only on the file the
// write left, as it left it; a file changed or put in its place since, or a note of a file gone,
// changes nothing. A file made read-only since is not touched either, and its note waits.
TEST_F(TagFiles, AnUnfinishedShrinkIsFinishedOnlyOnTheFileItLeft)
{
    const QByteArray audioEnd = "the last bytes of the audio";
    const QByteArray oldTail(300, 'o');
    const QByteArray newTail(100, 'n');
    const qint64 keep = audioEnd.size();
    const struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        bool finished;
        bool noteKept = false;
    } cases[] = {
        {"as it was left", [](const QString&) {}, true},
        {"another file with the same bytes in its place", [](const QString& path) {
             ASSERT_TRUE(QFile::copy(path, path + u".other"_s));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + u".other"_s, path));
         }, false},
        {"read-only since", [](const QString& path) { QFile::setPermissions(path, QFile::ReadOwner); }, false, true},
        {"longer since", [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("x");
         }, false},
        {"other bytes since", [keep](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.seek(keep + 150);
             file.write("x");
         }, false},
        {"gone", [](const QString& path) { QFile::remove(path); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(audioEnd + oldTail);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            platform::FileFaults::killAt(5); // open, make sure of the cut, copy, place: the cut
            std::_Exit(MP3FileTail::replace(path, keep + oldTail.size(), keep, newTail).ok() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        c.change(path);
        const QByteArray before = QFile::exists(path) ? readBytes(path) : QByteArray();
        EXPECT_EQ(MP3FileTail::finishInterrupted().size(), c.noteKept ? 1 : 0);
        if (c.finished)
            EXPECT_EQ(readBytes(path), audioEnd + newTail);
        else
            EXPECT_EQ(QFile::exists(path) ? readBytes(path) : QByteArray(), before);
        EXPECT_EQ(QDir(home.filePath(u"Unfinished"_s)).entryList(QDir::Files).size(), c.noteKept ? 1 : 0);
        if (c.noteKept) {
            // Writable again: the next start finishes it.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_TRUE(MP3FileTail::finishInterrupted().isEmpty());
            EXPECT_EQ(readBytes(path), audioEnd + newTail);
            EXPECT_TRUE(QDir(home.filePath(u"Unfinished"_s)).isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeFile, ::testing::ValuesIn(kLargeCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
