#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <utility>

// The values of one file's tag block as they travel between the tag library and its
// callers: the ID3v1 texts and track number, the Lyrics3 fields and the two indicator
// bytes. Plain storage: nothing is checked or converted on the way in or out.
class clsMP3TagData {
public:
    void setExtTrack(QString value) { extTrack_ = std::move(value); }
    const QString& ExtTrack() const { return extTrack_; }
    void setExtAlbum(QString value) { extAlbum_ = std::move(value); }
    const QString& ExtAlbum() const { return extAlbum_; }
    void setExtArtist(QString value) { extArtist_ = std::move(value); }
    const QString& ExtArtist() const { return extArtist_; }
    void setGenre(QString value) { genre_ = std::move(value); }
    const QString& Genre() const { return genre_; }
    void setComment(QString value) { comment_ = std::move(value); }
    const QString& Comment() const { return comment_; }
    void setYear(QString value) { year_ = std::move(value); }
    const QString& Year() const { return year_; }
    void setAlbum(QString value) { album_ = std::move(value); }
    const QString& Album() const { return album_; }
    void setArtist(QString value) { artist_ = std::move(value); }
    const QString& Artist() const { return artist_; }
    // The song title, not a track number.
    void setTrack(QString value) { track_ = std::move(value); }
    const QString& Track() const { return track_; }
    void setOthers(QString value) { others_ = std::move(value); }
    const QString& Others() const { return others_; }
    void setInfo(QString value) { info_ = std::move(value); }
    const QString& Info() const { return info_; }
    void setAuthor(QString value) { author_ = std::move(value); }
    const QString& Author() const { return author_; }
    void setLyrics(QString value) { lyrics_ = std::move(value); }
    const QString& Lyrics() const { return lyrics_; }
    // The indicator bytes hold a byte value, stay empty when the block had no indicator
    // field, and take object references as readily as values.
    void setByte2(const QVariant& value) { byte2_ = value; }
    const QVariant& byte2() const { return byte2_; }
    void setByte1(const QVariant& value) { byte1_ = value; }
    const QVariant& byte1() const { return byte1_; }
    // The track number other software keeps at the end of the ID3v1 comment; 0 for none.
    // Carried from a file's read to its write, so that a tag edit keeps it.
    void setTrackNo(std::uint8_t value) { trackNo_ = value; }
    std::uint8_t TrackNo() const { return trackNo_; }
    // The ID3v1 genre byte as the file holds it, which Genre names only when the genre table
    // has a name for it; 255 (no genre) until a tag is read. Carried from a file's read to its
    // write, so that an edit that was not given a genre keeps the file's own byte.
    void setGenreByte(std::uint8_t value) { genreByte_ = value; }
    std::uint8_t GenreByte() const { return genreByte_; }

private:
    QString track_;
    QString artist_;
    QString album_;
    QString year_;
    QString comment_;
    QString genre_;
    QString extArtist_;
    QString extAlbum_;
    QString extTrack_;
    QString lyrics_;
    QString author_;
    QString info_;
    QString others_;
    QVariant byte1_;
    QVariant byte2_;
    std::uint8_t trackNo_ = 0;
    std::uint8_t genreByte_ = 255;
};
