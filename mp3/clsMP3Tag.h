#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class QObject;
class clsMP3TagData;
namespace platform {
class FileEnds;
}

// Reads and writes the tag block at the end of music files (an ID3v1 tag behind a Lyrics3
// v2.00 block) and maps genre bytes to the names of the process's genre table. Keeps no
// state of its own.
class clsMP3Tag {
public:
    using Flag = platform::Flag;

    // -1 when an ID3v1 tag was read into objMP3Tag, 0 when the file has none (the record is
    // left as it was), else the number of the error that stopped the read.
    std::int16_t GetMP3Tag(const QString& cFileName, clsMP3TagData& objMP3Tag, Flag lMsg,
                           Flag bReplaceWithExtended) const;
    // The same from a file its caller holds open, so that one open and the reads of its ends
    // serve the caller's own reading too.
    std::int16_t GetMP3Tag(platform::FileEnds& file, clsMP3TagData& objMP3Tag, Flag lMsg,
                           Flag bReplaceWithExtended) const;
    // GetMP3Tag's read, the extended values kept apart, raising its error in place of
    // reporting it: it touches nothing but its arguments and the genre table, so it may run
    // on a thread of its own while the genre table is only read.
    std::int16_t ReadMP3Tag(platform::FileEnds& file, clsMP3TagData& objMP3Tag) const;
    // "NONE", "TAG", "LYRICS200" or "LYRICSEND"; "" when the file could not be read. The
    // position of "LYRICSBEGIN" goes to nLyricsStartPos only when it was found.
    QString GetMP3TagType(const QString& cFileName, Flag lMsg, QVariant& nLyricsStartPos) const;
    std::int16_t GetGenreNo(const QString& cGenreName, Flag lMsg) const;
    void FillMP3GenreCollection(const QString& cGenreFile) const;
    // cbo: a combo box, or any object with invokable clear() and addItem(QString).
    void FillMP3GenreCombo(QObject* cbo) const;
    QString GetGenreName(std::int16_t nGenreNo, Flag lMsg) const;
    // An empty argument keeps the file's value; an empty cGenre keeps the file's genre byte,
    // one the genre table has no name for too, and gives a file without a tag no genre (255).
    // True only when the new block was written, or checked and handed to the TagWriteGroup open
    // on the thread, and no write that group made meanwhile failed; on every failure the file
    // keeps its old tag block.
    Flag SetMP3Tag(const QString& cFileName, const QString& cArtist, const QString& cTrack, const QString& cAlbum,
                   const QString& cYear, const QString& cGenre, const QString& cComment) const;
};
