#pragma once

#include <QString>
#include <QVariant>

// The values of one file's tag block as they travel between the tag library and its
// callers: the ID3v1 texts, the Lyrics3 fields and the two indicator bytes. Plain storage:
// nothing is checked or converted on the way in or out.
class clsMP3TagData {
public:
    void setExtTrack(const QString& value) { extTrack_ = value; }
    const QString& ExtTrack() const { return extTrack_; }
    void setExtAlbum(const QString& value) { extAlbum_ = value; }
    const QString& ExtAlbum() const { return extAlbum_; }
    void setExtArtist(const QString& value) { extArtist_ = value; }
    const QString& ExtArtist() const { return extArtist_; }
    void setGenre(const QString& value) { genre_ = value; }
    const QString& Genre() const { return genre_; }
    void setComment(const QString& value) { comment_ = value; }
    const QString& Comment() const { return comment_; }
    void setYear(const QString& value) { year_ = value; }
    const QString& Year() const { return year_; }
    void setAlbum(const QString& value) { album_ = value; }
    const QString& Album() const { return album_; }
    void setArtist(const QString& value) { artist_ = value; }
    const QString& Artist() const { return artist_; }
    // The song title, not a track number.
    void setTrack(const QString& value) { track_ = value; }
    const QString& Track() const { return track_; }
    void setOthers(const QString& value) { others_ = value; }
    const QString& Others() const { return others_; }
    void setInfo(const QString& value) { info_ = value; }
    const QString& Info() const { return info_; }
    void setAuthor(const QString& value) { author_ = value; }
    const QString& Author() const { return author_; }
    void setLyrics(const QString& value) { lyrics_ = value; }
    const QString& Lyrics() const { return lyrics_; }
    // The indicator bytes hold a byte value, stay empty when the block had no indicator
    // field, and take object references as readily as values.
    void setByte2(const QVariant& value) { byte2_ = value; }
    const QVariant& byte2() const { return byte2_; }
    void setByte1(const QVariant& value) { byte1_ = value; }
    const QVariant& byte1() const { return byte1_; }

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
};
