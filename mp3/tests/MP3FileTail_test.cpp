#include "MP3TestFiles.h"

#include "mp3/MP3FileTail.h"

#include <QFileInfo>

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

INSTANTIATE_TEST_SUITE_P(Cases, LargeFile, ::testing::ValuesIn(kLargeCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
