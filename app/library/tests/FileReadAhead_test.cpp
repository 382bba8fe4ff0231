#include "app/library/FileReadAhead.h"

#include "app/library/MP3FileRead.h"
#include "mp3/tests/MP3TestFiles.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// Files 0 to count-1, file i holding i bytes; every fifth path names no file.
struct Files {
    explicit Files(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = folder.filePath(QString::number(i) + u".mp3"_s);
            if (i % 5 != 4) {
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(i, 'x'));
            }
            paths.append(path);
        }
    }
    QTemporaryDir folder;
    QStringList paths;
};

// More files than the read-ahead holds at once, and paths that do not name a file: each item
// comes in its turn with what the fill would have found itself, and only the files asked for
// are open.
TEST(FileReadAhead, EachItemHoldsWhatTheFillWouldFindItself)
{
    const Files files(300);
    std::vector<bool> opens(files.paths.size());
    for (std::size_t i = 0; i < opens.size(); ++i)
        opens[i] = i % 3 != 0;
    FileReadAhead ahead(files.paths, opens);
    for (qsizetype i = 0; i < files.paths.size(); ++i) {
        const FileReadAhead::Item item = ahead.take(i);
        ASSERT_TRUE(item.ready) << i;
        EXPECT_EQ(item.modified, fileModifiedTime(files.paths[i])) << i;
        EXPECT_EQ(item.modified.isNull(), i % 5 == 4) << i;
        ASSERT_EQ(item.file != nullptr || item.values, opens[std::size_t(i)]) << i;
        ASSERT_EQ(item.parts.has_value(), opens[std::size_t(i)]) << i;
        if (item.parts) {
            EXPECT_EQ(item.parts->folder, splitCataloguePath(files.paths[i]).folder) << i;
            EXPECT_EQ(item.parts->fileName, splitCataloguePath(files.paths[i]).fileName) << i;
        }
        // A file long enough to end in a tag reads cleanly (as one without tag or audio) and
        // comes as its row's values; the rest come opened as they are, for the fill to read.
        EXPECT_EQ(item.values.has_value(), opens[std::size_t(i)] && i % 5 != 4 && i >= 128) << i;
        EXPECT_FALSE(item.parsed) << i;
        if (item.file) {
            EXPECT_EQ(item.file->opened().ok(), i % 5 != 4) << i;
            EXPECT_EQ(item.file->length(), i % 5 == 4 ? 0 : i) << i;
        }
    }
}

// A fill that ends early (a cancel, an error) leaves the read-ahead at once, its files closed.
TEST(FileReadAhead, AFillThatEndsEarlyEndsItToo)
{
    const Files files(400);
    {
        FileReadAhead ahead(files.paths, std::vector<bool>(files.paths.size(), true));
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_TRUE(ahead.take(i).ready);
    }
    FileReadAhead none({}, {});
}

// Music files of every kind the fill meets, the list longer than the read-ahead holds at once.
// A clean read comes as the values the fill would have given the row, the file closed; a file
// whose read meets an error (a damaged tag block, a file too short for one, a file gone since
// the search) comes opened and unparsed, the error left for the fill to tell in its turn.
class MusicFiles : public TagFiles {};

TEST_F(MusicFiles, CleanReadsComeAsTheirRowsValuesAndTheRestAsTheFillWouldMeetThem)
{
    const QByteArray tagged = audio("vbr-v2-44k-id3v23.mp3") + lyrics200(field("EAR", "The Extended Artist"))
                              + Id3v1{"Title", "Artist", "Album", "1999", "Comment", 17}.bytes();
    struct Kind {
        const char* name;
        QByteArray bytes; // empty: no file
        bool parsed;
    };
    const Kind kinds[] = {
        {"tagged", tagged, true},
        {"untagged", audio("cbr128-44k.mp3"), true},
        {"not audio", QByteArray(300, 'x'), true},
        {"too short for a tag", QByteArray(10, 'x'), false},
        {"damaged tag", audio() + lyrics200("EAR00009E") + Id3v1{"T", "A", "B", "1999", "C", 1}.bytes(), false},
        {"gone", QByteArray(), false},
    };
    const qsizetype kindCount = std::size(kinds);
    QStringList paths;
    for (int i = 0; i < 200; ++i) {
        const Kind& kind = kinds[i % kindCount];
        const QString name = QString::number(i) + u".mp3"_s;
        paths.append(kind.parsed || !kind.bytes.isEmpty() ? write(kind.bytes, name) : home.filePath(name));
    }

    FileReadAhead ahead(paths, std::vector<bool>(std::size_t(paths.size()), true));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const Kind& kind = kinds[i % kindCount];
        SCOPED_TRACE(std::to_string(i) + ' ' + kind.name);
        FileReadAhead::Item item = ahead.take(i);
        ASSERT_TRUE(item.ready);
        ASSERT_EQ(item.values.has_value(), kind.parsed);
        EXPECT_EQ(item.file == nullptr, kind.parsed);
        // Nothing reported while the read-ahead runs.
        EXPECT_TRUE(presenter.boxes.isEmpty());
        const MP3FileRead own = readMP3File(paths[i]);
        if (item.values) {
            EXPECT_EQ(*item.values, modMP3Fields::MP3FieldValuesOf(own));
        } else {
            const MP3FileRead read = readMP3File(*item.file);
            EXPECT_EQ(read.tagResult, own.tagResult);
            EXPECT_EQ(Record::of(read.tag), Record::of(own.tag));
            EXPECT_EQ(read.audio, own.audio);
        }
        // The fixture's files are what they are meant to be.
        EXPECT_EQ(own.tagResult == -1, i % kindCount == 0) << own.tagResult;
        presenter.boxes.clear();
    }
}

} // namespace
