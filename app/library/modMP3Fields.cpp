#include "app/library/modMP3Fields.h"

#include "app/library/MP3FileRead.h"
#include "common/clsDateTime.h"
#include "common/clsMessage.h"
#include "common/clsString.h"
#include "platform/core/CurrentError.h"
#include "platform/core/TextCodec.h"

using namespace Qt::StringLiterals;

namespace modMP3Fields {

namespace {

const QString kSource = u"Jubilox"_s;
const QString kUnknown = u"~Unknown"_s;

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
    const char code = platform::toWindows1252(QString(artist.front().toUpper())).front();
    if (code >= '0' && code <= '9')
        return u"0"_s;
    if (code >= 'A' && code <= 'Z')
        return QString(QLatin1Char(code));
    return u"~"_s;
}

void setColumn(platform::Recordset& rs, const QString& column, const QString& value)
{
    rs.Fields(column).setValue(value);
}

void setMainColumns(platform::Recordset& rs, const MainValues& values)
{
    const QString artist = knownOrUnknown(values.artist);
    setColumn(rs, u"Artist"_s, artist);
    setColumn(rs, u"Album"_s, knownOrUnknown(values.album));
    setColumn(rs, u"Track"_s, knownOrUnknown(values.title));
    setColumn(rs, u"Genre"_s, knownOrUnknown(values.genre));
    setColumn(rs, u"ArtistAlphaGroup"_s, alphaGroup(artist));
}

} // namespace

void FillMP3Fields(platform::Recordset& rs, const QString& cFullName)
{
    MainValues main;
    try {
        const MP3FileRead file = readMP3File(cFullName);
        if (file.tagResult == -1) {
            const clsMP3TagData& tag = file.tag;
            main = {chosen(tag.ExtArtist(), tag.Artist()), chosen(tag.ExtAlbum(), tag.Album()),
                    chosen(tag.ExtTrack(), tag.Track()), tag.Genre()};
            setColumn(rs, u"ExtArtist"_s, tag.ExtArtist());
            setColumn(rs, u"ExtAlbum"_s, tag.ExtAlbum());
            setColumn(rs, u"ExtTrack"_s, tag.ExtTrack());
            setColumn(rs, u"V1Artist"_s, tag.Artist());
            setColumn(rs, u"V1Album"_s, tag.Album());
            setColumn(rs, u"V1Track"_s, tag.Track());
            setColumn(rs, u"Year"_s, tag.Year());
            setColumn(rs, u"Comment"_s, tag.Comment());
        }
        setMainColumns(rs, main);
        setColumn(rs, u"PlayLength"_s, clsDateTime().ConvertSecToHMS(file.audio.playTime, platform::kFalse));
        setColumn(rs, u"BitRate"_s, QString::number(file.audio.bitRate / 1000).rightJustified(3, u'0'));
        setColumn(rs, u"Frequency"_s, QString::number(file.audio.sampleRate));
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"FillMP3Fields"_s);
        // The caller saves the row all the same: the columns it never leaves blank get what
        // is known of them, "~Unknown" when nothing is. Should they fail too, the error
        // reported above is what went wrong.
        try {
            setMainColumns(rs, main);
        } catch (...) {
        }
    }
}

} // namespace modMP3Fields
