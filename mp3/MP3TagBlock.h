#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// The end of a music file: a 128-byte ID3v1 tag, alone, behind a Lyrics3 v2.00 block, or
// behind an older Lyrics3 block that is recognised but never read or removed. Values stay
// the file's bytes; turning them into text is the tag library's business.
class MP3TagBlock {
public:
    enum class Kind { None, Tag, Lyrics200, LyricsEnd };

    // count bytes at a 1-based file position (fewer only when they cannot be read), as a view
    // of bytes the reader holds until its next call.
    using ReadAt = std::function<QByteArrayView(qint64 position, qint64 count)>;

    static constexpr qsizetype kTextWidth = 30;
    static constexpr qsizetype kYearWidth = 4;

    // Reads the kind of the file's end, and the values as well when withFields is set.
    // Run-time errors: 54 for an empty file; 63 for a read before the start or past the end
    // of the file; 13 for size digits that are not a number and for a field that runs out
    // of its block; 6 for a size past 32767.
    static MP3TagBlock read(qint64 fileLength, const ReadAt& readAt, bool withFields);

    // The Lyrics3 v2.00 block with the fields in the order the writer gives them, then the
    // ID3v1 tag. Fails with error 6 for a block too large for the reader to take back.
    QByteArray toBytes() const;

    static QString kindName(Kind kind);

    Kind kind = Kind::None;
    // The 1-based position of "LYRICSBEGIN"; 0 while no start marker was found.
    qint64 lyricsStart = 0;

    // The ID3v1 fields, each exactly its width.
    QByteArray title;
    QByteArray artist;
    QByteArray album;
    QByteArray year;
    QByteArray comment;
    unsigned char genre = 0;
    // The track number other software keeps in the comment's last byte behind a NUL (ID3v1.1);
    // 0 for none. The comment read then holds the 28 bytes in front, padded with blanks.
    unsigned char trackNo = 0;

    QByteArray extTrack;
    QByteArray extArtist;
    QByteArray extAlbum;
    QByteArray lyrics;
    QByteArray author;
    QByteArray info;
    // Every field of another ID: ID, size digits and data, as they stood.
    QByteArray others;
    // The indicator bytes; a missing or zero one is written as "1" and "0".
    std::optional<char> indicator1;
    std::optional<char> indicator2;

private:
    void readFields(QByteArrayView fields);
};
