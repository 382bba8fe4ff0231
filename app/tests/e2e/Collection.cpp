/*
 * Builds the music collection for the walk. It first makes a generated corpus, then writes the
 * hard cases. Each hard case is the same short MPEG audio followed by a hand-built tail: an ID3v1
 * tag, a Lyrics3 block plus ID3v1, or nothing. The HardCase records kept in hardCases_ say what
 * artist and title each file should appear under, and musicFiles lists what is on disk now, for
 * comparison with the catalogue.
 */
#include "Collection.h"

#include "platform/testing/MusicFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace e2e {

namespace {

// The file behind every hand-made track: a short, real MPEG audio file without a tag.
QString baseFile() { return platform::testing::baseFile(u"cbr128-44k.mp3"_s); }

// A text cut or padded with NULs to an ID3v1 field; the tags here are plain ASCII.
QByteArray field(const QString& text, int size)
{
    // Latin-1 first, then cut to the field size, then padded with NULs. For example, "Abc" in a
    // 5-byte field gives "Abc\0\0", and a 41-character title keeps only its first 30 bytes.
    QByteArray bytes = text.toLatin1().left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

QByteArray id3v1(const QString& title, const QString& artist, const QString& album)
{
    // 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes: title, artist, album, a four-character year, an
    // empty comment and one genre byte.
    return "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + "2026" + field(QString(), 30)
           + QByteArray(1, char(17));
}

// A Lyrics3 v2.00 block carrying the artist's and the title's whole names (EAR, ETT).
QByteArray lyrics3(const QString& artist, const QString& title)
{
    const auto item = [](const char* id, const QByteArray& data) -> QByteArray {
        // An item is its three-letter id, its size as five zero-padded digits, and its data. For
        // example, "IND" with "10" gives "IND0000210".
        return QByteArray(id) + QByteArray::number(data.size()).rightJustified(5, '0') + data;
    };
    const QByteArray body = "LYRICSBEGIN" + item("IND", "10") + item("EAR", artist.toLatin1())
                            + item("ETT", title.toLatin1()) + item("LYR", "First line\r\nSecond line");
    // The body's size as six digits and "LYRICS200" close the block. A reader finds the block by
    // stepping back from that footer, which sits just before the ID3v1 tag.
    return body + QByteArray::number(body.size()).rightJustified(6, '0') + "LYRICS200";
}

} // namespace

bool Collection::make(const QString& folder, int count)
{
    folder_ = folder;
    // A corpus failure is returned with its message, and no hard case is written.
    if (const ::testing::AssertionResult made = platform::testing::makeCorpus(folder, count, 23); !made) {
        error_ = QString::fromUtf8(made.message());
        return false;
    }
    return writeHardCases();
}

QStringList Collection::musicFiles() const
{
    QStringList found;
    // Playlists are listed beside tracks, and subfolders are searched. The sort makes the order
    // match the sorted keys of a catalogue map.
    QDirIterator files(folder_, {u"*.mp3"_s, u"*.m3u"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        found.append(files.next());
    found.sort();
    return found;
}

bool Collection::writeHardCases()
{
    QFile base(baseFile());
    if (!base.open(QIODevice::ReadOnly)) {
        error_ = u"no base file "_s + base.fileName();
        return false;
    }
    const QByteArray audio = base.readAll();
    const QString longArtist = u"The Extraordinarily Long-Named Orchestra"_s;
    const QString longTitle = u"A Title Far Longer Than Thirty Characters"_s;
    struct Written {
        HardCase hardCase;
        QByteArray tail;
    };
    const QList<Written> written = {
        {{u"Hard Cases/She said \"Yes\" it's fine.mp3"_s, u"Quote Artist"_s, u"She said \"Yes\""_s},
         id3v1(u"She said \"Yes\""_s, u"Quote Artist"_s, u"Hard Cases"_s)},
        {{u"Hard Cases/[Live] Track #1 at 100% _mix_.mp3"_s, u"Bracket Artist"_s, u"[Live] #1 100% _mix_"_s},
         id3v1(u"[Live] #1 100% _mix_"_s, u"Bracket Artist"_s, u"Hard Cases"_s)},
        {{u"Hard Cases/Песни/Мой путь - 東京.mp3"_s, u"Cyrillic Folder"_s, u"Moi put"_s},
         id3v1(u"Moi put"_s, u"Cyrillic Folder"_s, u"Hard Cases"_s)},
        // The catalogue shows a file without a tag under the unknown artist and title.
        {{u"Hard Cases/untagged.mp3"_s, u"~Unknown"_s, u"~Unknown"_s}, QByteArray()},
        {{u"Hard Cases/Lyrics3 long names.mp3"_s, longArtist, longTitle},
         lyrics3(longArtist, longTitle) + id3v1(longTitle, longArtist, u"Hard Cases"_s)},
    };
    for (const Written& one : written) {
        const QString path = QDir(folder_).filePath(one.hardCase.path);
        QFile file(path);
        // mkpath creates each file's folder, including the Cyrillic subfolder. A short write
        // counts as a failure, just as a failed open does.
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
            || file.write(audio + one.tail) != audio.size() + one.tail.size()) {
            error_ = u"cannot write "_s + path;
            return false;
        }
        // A case is recorded only after its file is fully written. A failure returns with the
        // cases written so far already recorded.
        hardCases_.append(one.hardCase);
    }
    return true;
}

} // namespace e2e
