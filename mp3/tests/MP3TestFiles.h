#pragma once

// Builders for the ends of music files, written out byte by byte, independent of the
// library's own block code, and a fixture with a scratch folder and scripted boxes.

#include "common/clsApp.h"
#include "mp3/clsMP3Tag.h"
#include "mp3/clsMP3TagData.h"
#include "mp3/modMP3.h"
#include "platform/files/FileFaults.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>

namespace mp3test {

using namespace Qt::StringLiterals;

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A base file: real MPEG audio with no tag at its end.
inline QByteArray audio(const char* name = "mono-8k-8.mp3")
{
    return readBytes(platform::testing::baseFile(QString::fromUtf8(name)));
}

// The last bytes of a file, read without the rest.
inline QByteArray lastBytes(const QString& path, qint64 count)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    file.seek(file.size() - count);
    return file.read(count);
}

// Lengths past 32 bits: files that are holes up to the bytes at their end.
inline constexpr qint64 k2GiB = qint64{1} << 31;
inline constexpr qint64 kPast4GiB = (qint64{1} << 32) + 1000;

// The box for a file whose length is past what the library tells; %1 stands for its path.
inline const QString kTooLarge = u"The file %1 is too large: tags are read and written only in files of less than 2 GB!"_s;

inline QByteArray sha1(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); }

inline QByteArray padded(QByteArray text, int width, char pad = ' ')
{
    text.truncate(width);
    return text + QByteArray(width - text.size(), pad);
}

struct Id3v1 {
    QByteArray title;
    QByteArray artist;
    QByteArray album;
    QByteArray year;
    QByteArray comment;
    unsigned char genre = 0;
    char pad = ' ';

    QByteArray bytes() const
    {
        return "TAG" + padded(title, 30, pad) + padded(artist, 30, pad) + padded(album, 30, pad) + padded(year, 4, pad)
               + padded(comment, 30, pad) + QByteArray(1, static_cast<char>(genre));
    }
};

inline QByteArray field(const QByteArray& id, const QByteArray& data)
{
    return id + QByteArray::number(data.size()).rightJustified(5, '0') + data;
}

// "LYRICSBEGIN", the fields, the six size digits and "LYRICS200".
inline QByteArray lyrics200(const QByteArray& fields)
{
    const QByteArray block = "LYRICSBEGIN" + fields;
    return block + QByteArray::number(block.size()).rightJustified(6, '0') + "LYRICS200";
}

// The thirteen texts and two indicator bytes of a record, for comparing in one go.
struct Record {
    QString track, artist, album, year, comment, genre;
    QString extTrack, extArtist, extAlbum, author, lyrics, info, others;
    // A read without an indicator field keeps what the record held; the reader's tests
    // start from these.
    QVariant byte1 = 7;
    QVariant byte2 = 8;

    static Record of(const clsMP3TagData& d)
    {
        return {d.Track(),     d.Artist(),    d.Album(),    d.Year(),   d.Comment(), d.Genre(),  d.ExtTrack(), d.ExtArtist(),
                d.ExtAlbum(), d.Author(), d.Lyrics(), d.Info(), d.Others(), d.byte1(), d.byte2()};
    }
    bool operator==(const Record&) const = default;
};

inline void PrintTo(const Record& r, std::ostream* os)
{
    for (const QString* s : {&r.track, &r.artist, &r.album, &r.year, &r.comment, &r.genre, &r.extTrack, &r.extArtist,
                             &r.extAlbum, &r.author, &r.lyrics, &r.info, &r.others})
        *os << '"' << s->toStdString() << "\" ";
    *os << r.byte1.toInt() << ' ' << r.byte2.toInt();
}

class TagFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Notes of unfinished writes are kept beside the files of each test.
        qputenv("JUBILOX_HOME", QFile::encodeName(home.path()));
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
        // The shipped genre list, as the program loads it: a test of the genre list may have
        // left a list of its own in its place.
        modMP3::genreTable() = {};
        tags.FillMP3GenreCollection(QString::fromUtf8(JX_MP3_GENRE_FILE));
    }

    void TearDown() override
    {
        platform::FileFaults::clear();
        qunsetenv("JUBILOX_HOME");
    }

    QString write(const QByteArray& bytes, const QString& name = u"song.mp3"_s) const
    {
        const QString path = home.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Empty where the file system holds no file of that length.
    QString writeSparse(qint64 length, const QByteArray& end, const QString& name = u"large.mp3"_s) const
    {
        const QString path = home.filePath(name);
        QFile file(path);
        const bool made = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.seek(length - end.size())
                          && file.write(end) == end.size() && file.flush();
        return made ? path : QString();
    }

    void expectOneBox(const QString& title, const QString& text)
    {
        ASSERT_EQ(presenter.boxes.size(), 1) << "boxes shown";
        EXPECT_EQ(presenter.boxes[0].title, title);
        EXPECT_EQ(presenter.boxes[0].text, text);
        presenter.boxes.clear();
    }

    QTemporaryDir home;
    platform::testing::ScriptedPresenter presenter;
    const clsMP3Tag tags{};
};

} // namespace mp3test
