#include "app/library/modMP3Fields.h"

#include "app/library/MP3FileRead.h"
#include "common/clsDateTime.h"
#include "common/clsMessage.h"
#include "common/clsString.h"
#include "platform/core/CurrentError.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"

using namespace Qt::StringLiterals;

namespace modMP3Fields {

namespace {

const QString kSource = u"Jubilox"_s;
const QString kUnknown = u"~Unknown"_s;
const QString kColumnNames[] = {u"Artist"_s,    u"Album"_s,    u"Track"_s,      u"Genre"_s,    u"ArtistAlphaGroup"_s,
                                u"ExtArtist"_s, u"ExtAlbum"_s, u"ExtTrack"_s,   u"V1Artist"_s, u"V1Album"_s,
                                u"V1Track"_s,   u"Year"_s,     u"Comment"_s,    u"PlayLength"_s, u"BitRate"_s,
                                u"Frequency"_s};

// Artist, album, title and genre: the columns a music row never leaves blank.
struct MainValues {
    QString artist;
    QString album;
    QString title;
    QString genre;
};

// The extended value wins when it is not the empty text, even when it holds only blanks.
QString chosen(const QString& extended, const QString& id3v1) { return extended.isEmpty() ? id3v1 : extended; }

QString knownOrUnknown(const QString& value)
{
    return clsString().TextTrim(u" "_s, value).isEmpty() ? kUnknown : value;
}

// "0" for a digit, the letter for A to Z, "~" for anything else, decided by the code of the
// first character, made upper case, in Windows-1252. The artist is never empty here.
QString alphaGroup(const QString& artist)
{
    const QChar upper = artist.front().toUpper();
    // Most names start with a letter of ASCII, the same in Windows-1252.
    const char code = upper.unicode() < 0x80 ? char(upper.unicode()) : platform::toWindows1252(QString(upper)).front();
    if (code >= '0' && code <= '9')
        return u"0"_s;
    if (code >= 'A' && code <= 'Z')
        return QString(QLatin1Char(code));
    return u"~"_s;
}

// set(column, value) sets one column, of a record set's row or of values worked out ahead.
template <typename Set>
void setMainColumns(const Set& set, const MainValues& values)
{
    const QString artist = knownOrUnknown(values.artist);
    set(MP3FieldColumns::kArtist, artist);
    set(MP3FieldColumns::kAlbum, knownOrUnknown(values.album));
    set(MP3FieldColumns::kTrack, knownOrUnknown(values.title));
    set(MP3FieldColumns::kGenre, knownOrUnknown(values.genre));
    set(MP3FieldColumns::kArtistAlphaGroup, alphaGroup(artist));
}

// main gets the main values as soon as they are known, for a failure to keep.
template <typename Set>
void setColumns(const Set& set, const MP3FileRead& file, MainValues& main)
{
    if (file.tagResult == -1) {
        const clsMP3TagData& tag = file.tag;
        main = {chosen(tag.ExtArtist(), tag.Artist()), chosen(tag.ExtAlbum(), tag.Album()),
                chosen(tag.ExtTrack(), tag.Track()), tag.Genre()};
        set(MP3FieldColumns::kExtArtist, tag.ExtArtist());
        set(MP3FieldColumns::kExtAlbum, tag.ExtAlbum());
        set(MP3FieldColumns::kExtTrack, tag.ExtTrack());
        set(MP3FieldColumns::kV1Artist, tag.Artist());
        set(MP3FieldColumns::kV1Album, tag.Album());
        set(MP3FieldColumns::kV1Track, tag.Track());
        set(MP3FieldColumns::kYear, tag.Year());
        set(MP3FieldColumns::kComment, tag.Comment());
    }
    setMainColumns(set, main);
    set(MP3FieldColumns::kPlayLength, clsDateTime().ConvertSecToHMS(file.audio.playTime, platform::kFalse));
    set(MP3FieldColumns::kBitRate, QString::number(file.audio.bitRate / 1000).rightJustified(3, u'0'));
    set(MP3FieldColumns::kFrequency, QString::number(file.audio.sampleRate));
}

// Sets the record set's columns.
auto setterOf(const MP3FieldColumns& columns)
{
    return [&columns](MP3FieldColumns::Column column, const QVariant& value) { columns.set(column, value); };
}

// Reports the error being handled. The caller saves the row all the same: the columns it
// never leaves blank get what is known of them, "~Unknown" when nothing is. Should they fail
// too, the error reported is what went wrong.
void reportFailure(const MP3FieldColumns& columns, const MainValues& main)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(u"FillMP3Fields"_s);
    try {
        setMainColumns(setterOf(columns), main);
    } catch (...) {
    }
}

} // namespace

MP3FieldColumns::MP3FieldColumns(const platform::Recordset& rs)
    : rs_(rs)
{
    for (int column = 0; column < kCount; ++column) {
        try {
            fields_[column] = rs.Fields(kColumnNames[column]);
        } catch (const platform::RuntimeError&) {
            // Told when the column is set.
        }
    }
}

void MP3FieldColumns::set(Column column, const QVariant& value) const
{
    if (fields_[column])
        fields_[column]->setValue(value);
    else
        rs_.Fields(kColumnNames[column]).setValue(value);
}

void FillMP3Fields(platform::Recordset& rs, const QString& cFullName)
{
    FillMP3Fields(MP3FieldColumns(rs), cFullName);
}

void FillMP3Fields(const MP3FieldColumns& columns, const QString& cFullName)
{
    platform::FileEnds file(cFullName);
    FillMP3Fields(columns, file);
}

void FillMP3Fields(const MP3FieldColumns& columns, platform::FileEnds& opened)
{
    MainValues main;
    try {
        setColumns(setterOf(columns), readMP3File(opened), main);
    } catch (...) {
        reportFailure(columns, main);
    }
}

void FillMP3Fields(const MP3FieldColumns& columns, const MP3FileRead& read)
{
    MainValues main;
    try {
        setColumns(setterOf(columns), read, main);
    } catch (...) {
        reportFailure(columns, main);
    }
}

MP3FieldValues MP3FieldValuesOf(const MP3FileRead& read)
{
    MP3FieldValues values;
    MainValues main;
    setColumns([&values](MP3FieldColumns::Column column, const QVariant& value) { values[column] = value; }, read,
               main);
    return values;
}

void FillMP3Fields(const MP3FieldColumns& columns, const MP3FieldValues& values)
{
    try {
        for (int column = 0; column < MP3FieldColumns::kCount; ++column) {
            if (values[column])
                columns.set(MP3FieldColumns::Column(column), *values[column]);
        }
    } catch (...) {
        const auto text = [&values](MP3FieldColumns::Column column) {
            return values[column] ? values[column]->toString() : QString();
        };
        reportFailure(columns, {text(MP3FieldColumns::kArtist), text(MP3FieldColumns::kAlbum),
                                text(MP3FieldColumns::kTrack), text(MP3FieldColumns::kGenre)});
    }
}

} // namespace modMP3Fields
