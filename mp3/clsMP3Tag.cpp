#include "mp3/clsMP3Tag.h"

#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsString.h"
#include "mp3/MP3FileTail.h"
#include "mp3/MP3TagBlock.h"
#include "mp3/TagWriteGroup.h"
#include "mp3/clsMP3TagData.h"
#include "mp3/modMP3.h"
#include "platform/core/CurrentError.h"
#include "platform/files/FileEnds.h"
#include "platform/files/FileSystem.h"
#include "platform/core/Limits.h"
#include "platform/core/TextCodec.h"
#include "platform/core/TextLines.h"

#include <QComboBox>
#include <QFile>

#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;
using namespace platform;

namespace {

const QString kSource = u"MP3"_s;
constexpr std::int16_t kTextWidth = MP3TagBlock::kTextWidth;
constexpr std::int16_t kYearWidth = MP3TagBlock::kYearWidth;

MP3TagBlock readTagBlock(FileEnds& file, bool withFields)
{
    // Lengths are told in 32 bits: a longer file has none, as a missing one has none.
    const qint64 length = file.length() <= std::numeric_limits<std::int32_t>::max() ? file.length() : 0;
    // A file with a length that the system will not open is refused as such; anything else
    // that could not be opened fails as an empty file does.
    if (!file.opened().ok() && clsFile().GetFileLength(file.path()) >= 1)
        file.opened().raiseIfFailed(kSource);
    const auto readAt = [&file](qint64 position, qint64 count) { return file.bytesAt(position - 1, count); };
    return MP3TagBlock::read(length, readAt, withFields);
}

// File lengths are told in 32 bits, so a longer file fails as one that cannot be read.
bool isTooLarge(const QString& cFileName)
{
    qint64 size = 0;
    return FileSystem::fileSize(cFileName, size).ok() && size > std::numeric_limits<std::int32_t>::max();
}

// Reports the error that the active handler caught: file errors in a plain box when lMsg
// allows it, anything else always through the system error message. Gives its number.
std::int32_t reportReadError(const QString& cFileName, Flag lMsg, const QString& procedure)
{
    CurrentError::setFromException(std::current_exception(), kSource);
    const std::int32_t number = CurrentError::get().number;
    const bool fileError = number >= kErrFileNotFound && number <= kErrPathNotFound;
    if (!fileError)
        clsMessage().MsgSysError(procedure);
    else if (isSet(lMsg) && isTooLarge(cFileName))
        clsMessage().MsgError(QString(u"The file "_s + cFileName
                                      + u" is too large: tags are read and written only in files of less than 2 GB!"_s));
    else if (isSet(lMsg))
        clsMessage().MsgError(QString(u"The file "_s + cFileName + u" could not be found or opened!"_s));
    return number;
}

// Blanks are trimmed before NULs are removed, so that a blank in front of NUL padding stays.
// Each byte is one character, so this is done on the bytes as far as it can be: the NULs at
// either end go before the rest is made text. This runs for every field of every file that a
// refresh reads.
QString cleaned(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    for (const char pad : {' ', '\0'}) {
        while (end > begin && bytes[end - 1] == pad)
            --end;
        while (begin < end && bytes[begin] == pad)
            ++begin;
    }
    bytes = bytes.sliced(begin, end - begin);
    QString text = fromWindows1252(bytes);
    if (!bytes.isEmpty() && std::memchr(bytes.data(), 0, static_cast<size_t>(bytes.size())))
        text.remove(QChar(0));
    return text;
}

QString chosen(const QString& given, const QString& old) { return given.isEmpty() ? old : given; }

// Padding counts characters, and a field's width counts bytes: every character is made
// one byte before it is padded.
QByteArray fixedField(const QString& text, std::int16_t width)
{
    return toWindows1252(clsString().PadTrailing(fromWindows1252(toWindows1252(text)), width, u" "_s));
}

QString cannotSave(const QString& cFileName, const QString& advice)
{
    return u"Error: Cannot save tag in..."_s + u"\r\r"_s + cFileName + u"\r\r"_s + advice;
}

} // namespace

std::int16_t clsMP3Tag::GetMP3Tag(const QString& cFileName, clsMP3TagData& objMP3Tag, Flag lMsg,
                                  Flag bReplaceWithExtended) const
{
    // A file whose shorter tag waits in a group of writes is read as written; a write that
    // fails there is told by the group.
    TagWriteGroup::CommitIfHolds(cFileName);
    FileEnds file(cFileName);
    return GetMP3Tag(file, objMP3Tag, lMsg, bReplaceWithExtended);
}

std::int16_t clsMP3Tag::GetMP3Tag(FileEnds& file, clsMP3TagData& objMP3Tag, Flag lMsg,
                                  Flag bReplaceWithExtended) const
{
    try {
        if (ReadMP3Tag(file, objMP3Tag) == 0)
            return 0;
        if (isSet(bReplaceWithExtended)) {
            objMP3Tag.setArtist(chosen(objMP3Tag.ExtArtist(), objMP3Tag.Artist()));
            objMP3Tag.setTrack(chosen(objMP3Tag.ExtTrack(), objMP3Tag.Track()));
            objMP3Tag.setAlbum(chosen(objMP3Tag.ExtAlbum(), objMP3Tag.Album()));
        }
        return -1;
    } catch (...) {
        return static_cast<std::int16_t>(reportReadError(file.path(), lMsg, u"GetMP3Tag"_s));
    }
}

std::int16_t clsMP3Tag::ReadMP3Tag(FileEnds& file, clsMP3TagData& objMP3Tag) const
{
    const MP3TagBlock block = readTagBlock(file, true);
    if (block.kind == MP3TagBlock::Kind::None)
        return 0;
    objMP3Tag.setTrack(cleaned(block.title));
    objMP3Tag.setArtist(cleaned(block.artist));
    objMP3Tag.setAlbum(cleaned(block.album));
    objMP3Tag.setYear(cleaned(block.year));
    objMP3Tag.setComment(cleaned(block.comment));
    objMP3Tag.setTrackNo(block.trackNo);
    objMP3Tag.setGenreByte(block.genre);
    objMP3Tag.setGenre(GetGenreName(block.genre, kFalse));
    objMP3Tag.setExtTrack(cleaned(block.extTrack));
    objMP3Tag.setExtArtist(cleaned(block.extArtist));
    objMP3Tag.setExtAlbum(cleaned(block.extAlbum));
    objMP3Tag.setAuthor(cleaned(block.author));
    objMP3Tag.setLyrics(cleaned(block.lyrics));
    objMP3Tag.setInfo(cleaned(block.info));
    // Left as read: the size digits in front of each field's data must still fit it
    // when the writer puts the fields back.
    objMP3Tag.setOthers(fromWindows1252(block.others));
    if (block.indicator1)
        objMP3Tag.setByte1(QVariant::fromValue(static_cast<quint8>(*block.indicator1)));
    if (block.indicator2)
        objMP3Tag.setByte2(QVariant::fromValue(static_cast<quint8>(*block.indicator2)));
    return -1;
}

QString clsMP3Tag::GetMP3TagType(const QString& cFileName, Flag lMsg, QVariant& nLyricsStartPos) const
{
    try {
        FileEnds file(cFileName);
        const MP3TagBlock block = readTagBlock(file, false);
        if (block.lyricsStart > 0)
            nLyricsStartPos = static_cast<std::int32_t>(block.lyricsStart);
        return MP3TagBlock::kindName(block.kind);
    } catch (...) {
        reportReadError(cFileName, lMsg, u"GetMP3TagType"_s);
        return {};
    }
}

std::int16_t clsMP3Tag::GetGenreNo(const QString& cGenreName, Flag lMsg) const
{
    if (const clsMP3GenreData* row = modMP3::genreTable().find(modMP3::genreKey(cGenreName)))
        return static_cast<std::int16_t>(row->GenreNo() - 1);
    if (isSet(lMsg))
        clsMessage().MsgError(QString(u"Can't get Genre Number for Name: "_s + cGenreName));
    return 0;
}

void clsMP3Tag::FillMP3GenreCollection(const QString& cGenreFile) const
{
    clsMouse().HourGlassOn(kTrue);
    try {
        QFile file(cGenreFile);
        FileSystem::openFile(file, QIODevice::ReadOnly).raiseIfFailed(kSource);
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            raiseError(kErrPathFileAccess, kSource, file.errorString());
        file.close();
        std::int16_t counter = 0;
        for (const QString& line : platform::textLines(decodeTextFile(bytes))) {
            counter = checkedInt16(counter + 1, kSource);
            clsMP3GenreData row;
            row.setGenreNo(counter);
            row.setGenreName(clsString().TextTrim(u" "_s, line));
            modMP3::genreTable().add(modMP3::genreKey(line), row);
        }
    } catch (...) {
        CurrentError::setFromException(std::current_exception(), kSource);
        // The system error message ends this busy section itself.
        clsMessage().MsgSysError(u"FillMP3GenreCollection"_s);
        return;
    }
    clsMouse().HourGlassOff();
}

void clsMP3Tag::FillMP3GenreCombo(QObject* cbo) const
{
    clsMouse().HourGlassOn(kTrue);
    try {
        if (cbo == nullptr)
            raiseError(kErrObjectNotSet, kSource);
        auto* combo = qobject_cast<QComboBox*>(cbo);
        if (combo == nullptr)
            raiseError(platform::kErrNoSuchMember, kSource);
        combo->clear();
        for (const auto& [key, row] : modMP3::genreTable())
            combo->addItem(row.GenreName());
        // The first entry added becomes the current one; a filled list offers a choice and
        // makes none.
        combo->setCurrentIndex(-1);
    } catch (...) {
        CurrentError::setFromException(std::current_exception(), kSource);
        // The system error message ends this busy section itself.
        clsMessage().MsgSysError(u"FillMP3GenreCombo"_s);
        return;
    }
    clsMouse().HourGlassOff();
}

QString clsMP3Tag::GetGenreName(std::int16_t nGenreNo, Flag lMsg) const
{
    const modMP3::GenreTable& table = modMP3::genreTable();
    if (nGenreNo >= 0 && nGenreNo < table.count())
        return table.at(nGenreNo).GenreName();
    if (isSet(lMsg))
        clsMessage().MsgError(QString(u"Can't get Genre Name for Number: "_s + QString::number(nGenreNo)));
    return {};
}

clsMP3Tag::Flag clsMP3Tag::SetMP3Tag(const QString& cFileName, const QString& cArtist, const QString& cTrack,
                                     const QString& cAlbum, const QString& cYear, const QString& cGenre,
                                     const QString& cComment) const
{
    // The new block is made from the tag as written, also when a group still holds its write.
    const bool groupWritten = TagWriteGroup::CommitIfHolds(cFileName);
    QVariant lyricsStart;
    const QString kind = GetMP3TagType(cFileName, kTrue, lyricsStart);
    if (kind.isEmpty())
        return kFalse;
    try {
        // Without its start there is no safe place to cut the old block.
        if (kind == u"LYRICS200"_s && !lyricsStart.isValid()) {
            clsMessage().MsgError(cannotSave(
                cFileName, u"The Lyrics3 block at the end of the file is damaged; the file was left as it was!"_s));
            return kFalse;
        }
        // An old block that does not read in full is never replaced by what could be read.
        // Messages are on so that a read failing only now is still reported.
        clsMP3TagData old;
        if (GetMP3Tag(cFileName, old, kTrue, kFalse) > 0)
            return kFalse;
        const qint64 length = clsFile().GetFileLength(cFileName);
        if (length <= 0)
            return kFalse;
        qint64 keep = length;
        if (kind == u"TAG"_s)
            keep = length - 128;
        else if (kind == u"LYRICS200"_s)
            keep = lyricsStart.toLongLong() - 1;

        MP3TagBlock block;
        block.indicator1 = static_cast<char>(old.byte1().toInt());
        block.indicator2 = static_cast<char>(old.byte2().toInt());
        block.author = toWindows1252(old.Author());
        block.lyrics = toWindows1252(old.Lyrics());
        block.info = toWindows1252(old.Info());
        block.others = toWindows1252(old.Others());
        block.extArtist = toWindows1252(chosen(cArtist, old.ExtArtist()));
        block.extTrack = toWindows1252(chosen(cTrack, old.ExtTrack()));
        block.extAlbum = toWindows1252(chosen(cAlbum, old.ExtAlbum()));
        block.title = fixedField(chosen(cTrack, old.Track()), kTextWidth);
        block.artist = fixedField(chosen(cArtist, old.Artist()), kTextWidth);
        block.album = fixedField(chosen(cAlbum, old.Album()), kTextWidth);
        block.year = fixedField(chosen(cYear, old.Year()), kYearWidth);
        block.comment = fixedField(chosen(cComment, old.Comment()), kTextWidth);
        block.trackNo = old.TrackNo();
        // Without a genre given the file keeps its own byte, also one the table has no name
        // for: turned into a name and back, that would become the table's first genre. A
        // file without a tag has no genre (its record's byte).
        if (cGenre.isEmpty()) {
            block.genre = old.GenreByte();
        } else {
            // A table of more than 256 names numbers genres the byte cannot hold: they go as
            // unknown ones do.
            const std::int16_t genre = GetGenreNo(cGenre, kFalse);
            block.genre = genre >= 0 && genre <= 255 ? static_cast<unsigned char>(genre) : 0;
        }

        MP3FileTail::replace(cFileName, length, keep, block.toBytes()).raiseIfFailed(kSource);
        // A write of the group that failed now asks the caller's question as its own would.
        return platform::toFlag(TagWriteGroup::CommitIfFull() && groupWritten);
    } catch (...) {
        CurrentError::setFromException(std::current_exception(), kSource);
        if (CurrentError::get().number == kErrPathFileAccess)
            clsMessage().MsgError(cannotSave(
                cFileName, u"Please make sure the file is not read only or in use by another application!"_s));
        else
            clsMessage().MsgSysError(u"SetMP3Tag"_s);
        return kFalse;
    }
}
