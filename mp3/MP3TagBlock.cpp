/*
 * Reads and rebuilds the bytes at a file's end: a 128-byte ID3v1 tag, and before it an optional
 * Lyrics3 block that ends in six size digits and the LYRICS200 marker. read() works backwards from
 * the file length, fetching 1-based ranges through the caller's ReadAt, and records where the
 * lyrics block begins. toBytes() writes the same layout in reverse order, so its output can follow
 * the kept audio directly.
 */
#include "mp3/MP3TagBlock.h"

#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;
using namespace platform;

namespace {

const QString kSource = u"MP3"_s;

constexpr qint64 kTagSize = 128;
constexpr qint64 kMarkerSize = 9;      // "LYRICS200" and "LYRICSEND"
constexpr qint64 kBlockSizeDigits = 6;
constexpr qint64 kFieldSizeDigits = 5;
// A field header is its 3-letter id and 5 size digits, 8 bytes in all.
constexpr qint64 kFieldHeader = 3 + kFieldSizeDigits;
constexpr qint64 kBlockLimit = 32767;  // the reader counts the block in 16 bits
// An ID3v1.1 comment: 28 bytes of text, a NUL, the track number.
constexpr qsizetype kNumberedCommentWidth = 28;

const QByteArray kTagId = "TAG"_ba;
const QByteArray kLyrics200 = "LYRICS200"_ba;
const QByteArray kLyricsEnd = "LYRICSEND"_ba;
const QByteArray kLyricsBegin = "LYRICSBEGIN"_ba;

// Size digits are plain decimal digits: a sign, a blank or a letter would let a damaged
// block steer the reader backwards or past its end.
qint64 sizeValue(QByteArrayView digits)
{
    qint64 value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            raiseError(kErrTypeMismatch, kSource);
        // For example "000123" gives 123.
        value = value * 10 + (digit - '0');
    }
    return checkedInt16(value, kSource);
}

// Compared a letter at a time, as there are many fields and few letters.
bool isId(QByteArrayView id, const char (&name)[4]) { return id[0] == name[0] && id[1] == name[1] && id[2] == name[2]; }

// rightJustified does not truncate, so a value wider than the width comes out longer; toBytes'
// block limit keeps every size written here within its digits.
QByteArray digitsOf(qint64 value, qsizetype width) { return QByteArray::number(value).rightJustified(width, '0'); }

void appendField(QByteArray& block, const char* id, const QByteArray& data)
{
    // An empty field is left out entirely, and reading the result back leaves that member empty.
    if (data.isEmpty())
        return;
    block += id;
    block += digitsOf(data.size(), kFieldSizeDigits);
    block += data;
}

bool isPadding(char byte) { return byte == ' ' || byte == '\0'; }

// The comment with the track number behind it, while the comment leaves the two bytes that
// hold it blank; a comment that fills them wins over the number.
QByteArray numberedComment(const QByteArray& comment, unsigned char trackNo)
{
    // With a 30-byte comment whose last two bytes are blank and trackNo 5, byte 28 becomes NUL and
    // byte 29 becomes 5.
    if (trackNo == 0 || comment.size() != MP3TagBlock::kTextWidth || !isPadding(comment.at(kNumberedCommentWidth))
        || !isPadding(comment.at(kNumberedCommentWidth + 1)))
        return comment;
    QByteArray numbered = comment;
    numbered[kNumberedCommentWidth] = '\0';
    numbered[kNumberedCommentWidth + 1] = static_cast<char>(trackNo);
    return numbered;
}

void appendFixed(QByteArray& tag, const QByteArray& field, qsizetype width)
{
    // Every member must already be padded to its exact width.
    if (field.size() != width)
        raiseError(kErrTypeMismatch, kSource, u"ID3v1 field of the wrong width"_s);
    tag += field;
}

} // namespace

MP3TagBlock MP3TagBlock::read(qint64 fileLength, const ReadAt& readAt, bool withFields)
{
    // Positions are 1-based: position 1 is the file's first byte.
    if (fileLength < 1)
        raiseError(kErrBadFileMode, kSource);
    // Each view is used before the next read.
    const auto at = [&](qint64 position, qint64 count) {
        // The range must lie inside the file: for a 1000-byte file the tag is asked for at 873
        // with count 128, ending exactly at byte 1000.
        if (position < 1 || position - 1 + count > fileLength)
            raiseError(kErrBadRecordNumber, kSource);
        const QByteArrayView bytes = readAt(position, count);
        if (bytes.size() < count)
            raiseError(kErrBadRecordNumber, kSource);
        // readAt may hand back more than asked; only count bytes are used.
        return bytes.first(count);
    };

    MP3TagBlock block;
    // A file shorter than 128 bytes gives a position below 1 and raises rather than reporting no
    // tag.
    const QByteArrayView tag = at(fileLength - kTagSize + 1, kTagSize);
    if (!tag.startsWith(kTagId))
        return block;
    block.kind = Kind::Tag;
    block.title = tag.sliced(3, kTextWidth).toByteArray();
    block.artist = tag.sliced(33, kTextWidth).toByteArray();
    block.album = tag.sliced(63, kTextWidth).toByteArray();
    block.year = tag.sliced(93, kYearWidth).toByteArray();
    block.comment = tag.sliced(97, kTextWidth).toByteArray();
    // A NUL at byte 28 and a nonzero byte 29 mark a track number; those two bytes are then blanked
    // to spaces, and toBytes puts the number back through numberedComment.
    if (tag.at(97 + kNumberedCommentWidth) == '\0' && tag.at(97 + kNumberedCommentWidth + 1) != '\0') {
        block.trackNo = static_cast<unsigned char>(tag.at(97 + kNumberedCommentWidth + 1));
        block.comment[kNumberedCommentWidth] = ' ';
        block.comment[kNumberedCommentWidth + 1] = ' ';
    }
    block.genre = static_cast<unsigned char>(tag.at(127));

    const qint64 markerPosition = fileLength - kTagSize - kMarkerSize + 1;
    const QByteArrayView marker = at(markerPosition, kMarkerSize);
    // A LYRICSEND marker is only noted in the kind; its block is not read.
    if (marker == kLyricsEnd)
        block.kind = Kind::LyricsEnd;
    if (marker != kLyrics200)
        return block;
    block.kind = Kind::Lyrics200;

    // The six digits count the block from LYRICSBEGIN up to them: with digits at 858 and a size of
    // 20, the block starts at 838.
    const qint64 digitsPosition = markerPosition - kBlockSizeDigits;
    const qint64 size = sizeValue(at(digitsPosition, kBlockSizeDigits));
    const qint64 start = digitsPosition - size;
    // Read whole at once, so that a reader holding the file's end reads at most once more.
    const QByteArrayView whole = at(start, size);
    // Without LYRICSBEGIN the kind stays Lyrics200 but lyricsStart keeps its default.
    if (!whole.startsWith(kLyricsBegin))
        return block;
    if (withFields)
        block.readFields(whole.sliced(kLyricsBegin.size()));
    block.lyricsStart = start;
    return block;
}

void MP3TagBlock::readFields(QByteArrayView fields)
{
    qsizetype counted = 0;
    // Each field is its header then its data: "LYR00005hello" takes 13 bytes, and counted moves
    // past all 13.
    while (counted < fields.size()) {
        if (fields.size() - counted < kFieldHeader)
            raiseError(kErrTypeMismatch, kSource, u"Lyrics3 field runs past the end of its block"_s);
        const QByteArrayView id = fields.sliced(counted, 3);
        const qsizetype size = sizeValue(fields.sliced(counted + 3, kFieldSizeDigits));
        if (size > fields.size() - counted - kFieldHeader)
            raiseError(kErrTypeMismatch, kSource, u"Lyrics3 field runs past the end of its block"_s);
        const QByteArrayView whole = fields.sliced(counted, kFieldHeader + size);
        const QByteArrayView data = whole.sliced(kFieldHeader);
        counted += whole.size();

        if (isId(id, "IND")) {
            // Indicator bytes past the second carry nothing this record keeps.
            if (size >= 1)
                indicator1 = data.at(0);
            if (size >= 2)
                indicator2 = data.at(1);
        } else if (isId(id, "LYR")) {
            lyrics = data.toByteArray();
        } else if (isId(id, "INF")) {
            info = data.toByteArray();
        } else if (isId(id, "AUT")) {
            author = data.toByteArray();
        } else if (isId(id, "EAL")) {
            extAlbum = data.toByteArray();
        } else if (isId(id, "EAR")) {
            extArtist = data.toByteArray();
        } else if (isId(id, "ETT")) {
            extTrack = data.toByteArray();
        } else {
            // Unknown fields are kept whole, header included, and written back between INF and
            // EAR.
            others += whole;
        }
    }
}

QByteArray MP3TagBlock::toBytes() const
{
    // IND is always written with two bytes; a missing or zero indicator becomes '1' for the first
    // and '0' for the second.
    QByteArray block = kLyricsBegin + "IND"_ba + digitsOf(2, kFieldSizeDigits);
    block += indicator1.value_or(0) != 0 ? *indicator1 : '1';
    block += indicator2.value_or(0) != 0 ? *indicator2 : '0';
    appendField(block, "AUT", author);
    appendField(block, "LYR", lyrics);
    appendField(block, "INF", info);
    block += others;
    appendField(block, "EAR", extArtist);
    appendField(block, "ETT", extTrack);
    appendField(block, "EAL", extAlbum);
    // Checked before the size digits are added, as the digits count only what comes before them;
    // the limit keeps the size within the 16 bits the reader accepts.
    if (block.size() > kBlockLimit)
        raiseError(kErrOverflow, kSource);
    block += digitsOf(block.size(), kBlockSizeDigits);
    block += kLyrics200;

    block += kTagId;
    appendFixed(block, title, kTextWidth);
    appendFixed(block, artist, kTextWidth);
    appendFixed(block, album, kTextWidth);
    appendFixed(block, year, kYearWidth);
    appendFixed(block, numberedComment(comment, trackNo), kTextWidth);
    block += static_cast<char>(genre);
    return block;
}

QString MP3TagBlock::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Tag: return u"TAG"_s;
    case Kind::Lyrics200: return u"LYRICS200"_s;
    case Kind::LyricsEnd: return u"LYRICSEND"_s;
    case Kind::None: break;
    }
    return u"NONE"_s;
}
