/*
 * Tests FileEnds, which opens a file once and hands out views of its bytes by offset and count.
 * Each range must match the file's content both when asked in turn on one object and when asked
 * alone on a fresh one. What is not a regular file opens with an error, a zero length and time,
 * and no bytes. A read fault injected at an offset, or a file cut after it was opened, gives no
 * bytes past that point and leaves the bytes before it.
 */
#include "platform/files/FileEnds.h"
#include "platform/files/FileFaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::FileEnds;
using platform::FileFaults;

namespace {

constexpr int kNotFound = 53;
constexpr int kAccess = 75;
constexpr int kNoPath = 76;

// Bytes that tell their own offset apart from their neighbours'.
QByteArray pattern(qint64 length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    // 251 is prime and not a divisor of any read size used here, so a view taken from a wrong
    // offset differs from the right one; offset 4096, for example, holds 4096 % 251 = 80.
    for (qint64 i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class Ends : public ::testing::Test {
protected:
    void TearDown() override { FileFaults::clear(); }

    QString write(const QByteArray& bytes, const QString& name = u"f.bin"_s) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

struct Request {
    qint64 offset;
    qint64 count;
};

// What the tag and audio readers ask for, in their order, and a few odd ones, for files on
// both sides of the sizes where the ends meet.
std::vector<Request> requestsFor(qint64 length)
{
    const std::vector<Request> all = {
        {length - 128, 128},           // ID3v1 tag
        {length - 137, 9},             // Lyrics3 end marker
        {length - 8000, 7857},         // a block larger than the tail
        {0, 10},                       // ID3v2 header
        {1104, 4},                     // a frame behind a small ID3v2 tag
        {4090, 12},                    // across the end of the head
        {length / 2, 3000},            // the middle
        {length - 143, 143},           // the tail as the audio reader asks for it
        {0, length},                   // everything
        {length - 1, 10},              // past the end
        {length, 0},
    };
    std::vector<Request> valid;
    for (const Request& r : all) {
        // Requests starting before the file or past its end are dropped, while a count may still
        // run past the end: for a length of 100 only {0, 10}, {50, 3000}, {0, 100}, {99, 10} and
        // {100, 0} stay.
        if (r.offset >= 0 && r.offset <= length)
            valid.push_back(r);
    }
    return valid;
}

void expectBytes(FileEnds& file, const QByteArray& content, const Request& r)
{
    SCOPED_TRACE(testing::Message() << "offset " << r.offset << " count " << r.count);
    const QByteArrayView view = file.bytesAt(r.offset, r.count);
    const QByteArray wanted = content.mid(r.offset, r.count);
    // A view may hold fewer bytes than asked only where the file ends; it may hold more, and every
    // byte it holds must match the content from that offset.
    ASSERT_GE(view.size(), wanted.size());
    EXPECT_EQ(view.toByteArray(), content.mid(r.offset, view.size()));
}

TEST_F(Ends, EveryRangeGivesTheFilesBytesWhateverWasReadBefore)
{
    // Lengths just below, at and just above 4096, 12288 and 16384, plus one byte and files far
    // larger, so requests fall on either side of each size.
    for (const qint64 length : {1, 100, 4096, 4097, 12287, 12288, 16384, 20000, 70000}) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        const QByteArray content = pattern(length);
        const QString path = write(content);
        // The milliseconds check that modifiedMSecs keeps the time to the millisecond.
        const QDateTime modified(QDate(2001, 2, 3), QTime(4, 5, 6, 789));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        // inTurn serves every request on one object, so earlier reads may shape later ones; alone
        // starts fresh for each request and must give the same bytes.
        FileEnds inTurn(path);
        ASSERT_TRUE(inTurn.opened().ok());
        EXPECT_EQ(inTurn.length(), length);
        EXPECT_EQ(inTurn.modifiedMSecs(), modified.toMSecsSinceEpoch());
        for (const Request& r : requestsFor(length)) {
            expectBytes(inTurn, content, r);
            FileEnds alone(path);
            expectBytes(alone, content, r);
        }
    }
}

TEST_F(Ends, WhatCannotBeOpenedAsAFileHasNoBytes)
{
    const QString folder = dir.filePath(u"folder"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = dir.filePath(u"pipe.mp3"_s);
    // Opening a FIFO for reading would wait for a writer; the case expects an access error at once
    // instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        int error;
    } cases[] = {
        {dir.filePath(u"missing.mp3"_s), kNotFound},
        {dir.filePath(u"gone/missing.mp3"_s), kNoPath},
        {folder, kAccess},
        {pipe, kAccess}, // and no wait for a writer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FileEnds file(c.path);
        EXPECT_EQ(file.opened().error, c.error);
        EXPECT_EQ(file.length(), 0);
        EXPECT_EQ(file.modifiedMSecs(), 0);
        EXPECT_TRUE(file.bytesAt(0, 1).isEmpty());
    }

    // An empty file opens without error yet has no length and no bytes at offset 0.
    FileEnds empty(write({}));
    EXPECT_TRUE(empty.opened().ok());
    EXPECT_EQ(empty.length(), 0);
    EXPECT_TRUE(empty.bytesAt(0, 1).isEmpty());
}

TEST_F(Ends, AReadFailingPartWayLeavesTheBytesBeforeIt)
{
    const QByteArray content = pattern(50000);
    const QString path = write(content);
    const QString other = write(content, u"other.bin"_s);
    FileFaults::failReadsFrom(path, 30000);

    FileEnds file(path);
    ASSERT_TRUE(file.opened().ok());
    EXPECT_EQ(file.bytesAt(0, 10).first(10).toByteArray(), content.first(10));
    EXPECT_EQ(file.bytesAt(20000, 100).first(100).toByteArray(), content.mid(20000, 100));
    EXPECT_TRUE(file.bytesAt(content.size() - 128, 128).isEmpty());
    // A range reaching the fault offset by even one byte, as 29999 with a count of 2, gives
    // nothing, not a part.
    EXPECT_TRUE(file.bytesAt(29999, 2).isEmpty());

    // The fault is tied to its path, so a second file with the same content reads whole to its
    // end.
    FileEnds untouched(other);
    EXPECT_EQ(untouched.bytesAt(content.size() - 128, 128).first(128).toByteArray(), content.last(128));
}

TEST_F(Ends, AFileCutAfterItWasOpenedGivesNoBytesPastTheCut)
{
    const QByteArray content = pattern(50000);
    const QString path = write(content);
    FileEnds file(path);
    ASSERT_EQ(file.length(), content.size());
    ASSERT_TRUE(QFile::resize(path, 30000));
    EXPECT_EQ(file.bytesAt(100, 10).first(10).toByteArray(), content.mid(100, 10));
    // length() still tells the 50000 seen at opening, yet a range past the 30000-byte cut comes
    // back empty.
    EXPECT_TRUE(file.bytesAt(content.size() - 128, 128).isEmpty());
}

} // namespace
