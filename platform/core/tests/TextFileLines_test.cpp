#include "platform/core/TextFileLines.h"

#include "platform/core/TextCodec.h"
#include "platform/core/TextLines.h"
#include "platform/testing/QtPrinters.h"

#include <QBuffer>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMegabyte = qsizetype(1) << 20;

// Lines of this end, each as long as it takes for the file's bytes to hold a line end from
// `at` on.
QByteArray linesEndingAt(const QByteArray& start, qsizetype at, const QByteArray& line, const QByteArray& end)
{
    QByteArray bytes = start;
    while (bytes.size() + line.size() + end.size() <= at)
        bytes += line + end;
    bytes += QByteArray(at - bytes.size(), line.back()) + end + line + end + line;
    return bytes;
}

QByteArray utf16(const QString& text)
{
    return QStringEncoder(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom).encode(text);
}

// Wherever a part of the file ends, within a line, between CR and LF, within a UTF-16 line end
// or in a line longer than a part, the file reads as its whole text: from its bytes, and from a
// device read to its end.
TEST(TextFileLines, AFileReadsAsItsWholeTextWhereverItsPartsEnd)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF across the end of a part", linesEndingAt({}, kMegabyte - 1, "/a/b.mp3", "\r\n")},
        {"CR alone at the end of a part", linesEndingAt({}, kMegabyte - 1, "/a/b.mp3", "\r")},
        {"LF at the start of a part", linesEndingAt({}, kMegabyte, "/a/b.mp3", "\n")},
        // A device's parts are counted from the file's start, those of the bytes after the mark.
        {"UTF-8 mark, CR LF across the end of a device's part",
         linesEndingAt("\xEF\xBB\xBF", kMegabyte - 1, "/\xD0\x98.mp3", "\r\n")},
        {"UTF-8 mark, CR LF across the end of a part of the bytes",
         linesEndingAt("\xEF\xBB\xBF", 3 + kMegabyte - 1, "/\xD0\x98.mp3", "\r\n")},
        {"UTF-16, CR LF across the end of a device's part", linesEndingAt("\xFF\xFE", kMegabyte - 2, "/\0a\0"_ba, "\r\0\n\0"_ba)},
        {"UTF-16, CR LF across the end of a part of the bytes",
         linesEndingAt("\xFF\xFE", 2 + kMegabyte - 2, "/\0a\0"_ba, "\r\0\n\0"_ba)},
        {"a line longer than three parts", "/a.mp3\n" + QByteArray(3 * kMegabyte + 5, 'a') + "\r\n/b.mp3\r"},
        {"UTF-16, a line longer than two parts",
         utf16(u"/a.mp3\r\n"_s + QString(kMegabyte + 3, u'\u0418') + u"\r/b.mp3"_s)},
    };
    for (const auto& c : cases) {
        const QStringList whole = platform::textLines(platform::decodeTextFile(c.bytes));
        EXPECT_TRUE(platform::textFileLines(QByteArrayView(c.bytes)) == whole) << c.name;
        QBuffer file;
        file.setData(c.bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(platform::textFileLines(file, [] { return false; }) == whole) << c.name;
    }
}

} // namespace
