#include "platform/files/PlaylistLines.h"

#include "platform/testing/QtPrinters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The first line read otherwise than the list's, not two lists of many thousand lines.
std::string firstDifference(const QStringList& read, const QStringList& lines)
{
    qsizetype at = 0;
    while (at < std::min(read.size(), lines.size()) && read[at] == lines[at])
        ++at;
    if (at == read.size() && at == lines.size())
        return "none";
    return "line " + std::to_string(at + 1) + ": " + read.value(at).toStdString();
}

// Blank in place of a line that names no file, so that a reader passes over it and counts on;
// the lines too long for a path are told by their numbers.
TEST(PlaylistLines, ALineThatCannotNameAFileComesBackBlank)
{
    const QByteArray longLine = "/" + QByteArray(1024 * 1024, 'a');
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
        QList<qsizetype> tooLong;
    } cases[] = {
        {"NUL within, first and last", "/a.mp3\n/b\0.mp3\r\n\0/c.mp3\r/d.mp3\0\n/e.mp3"_ba,
         {u"/a.mp3"_s, QString(), QString(), QString(), u"/e.mp3"_s}, {}},
        {"UTF-16", "\xFF\xFE/\0a\0\n\0"_ba, {u"/a"_s}, {}},
        {"binary", "\xFF\xFB\x90\x00\x00\n\x01\x02"_ba, {QString(), u"\u0001\u0002"_s}, {}},
        {"longer than any path", "/a.mp3\n" + longLine + "\n/b.mp3\r\n" + longLine, {u"/a.mp3"_s, QString(), u"/b.mp3"_s, QString()},
         {2, 4}},
    };
    for (const auto& c : cases) {
        QList<qsizetype> tooLong;
        EXPECT_EQ(platform::playlistLines(c.bytes, &tooLong), c.lines) << c.name;
        EXPECT_EQ(tooLong, c.tooLong) << c.name;
        EXPECT_EQ(platform::playlistLines(c.bytes), c.lines) << c.name;
        QByteArray bytes = c.bytes;
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        tooLong.clear();
        EXPECT_EQ(platform::playlistLines(file, &tooLong, [] { return false; }), c.lines) << c.name << ", from a file";
        EXPECT_EQ(tooLong, c.tooLong) << c.name << ", from a file";
    }
}

// A list far longer than the reader takes at a time reads as a whole, whatever its lines hold
// where one part of it ends: Windows-1252 lines among UTF-8 ones, a line that starts with the
// bytes of a byte-order mark, every kind of line end; and a UTF-16 list.
TEST(PlaylistLines, ALongListReadsAsAWhole)
{
    const struct {
        QByteArray bytes;
        QString line;
    } mixed[] = {
        {"/a/caf\xC3\xA9.mp3\r\n", u"/a/caf\u00e9.mp3"_s},
        {"/b/caf\xE9.mp3\n", u"/b/caf\u00e9.mp3"_s},
        {"\xEF\xBB\xBF/c.mp3\r", u"\ufeff/c.mp3"_s},
        {"\xFF\xFE/d.mp3\n", u"\u00ff\u00fe/d.mp3"_s},
        {"\xFE\xFF/e\xC3\xA9.mp3\n", u"\u00fe\u00ff/e\u00c3\u00a9.mp3"_s},
    };
    constexpr int kRounds = 200'000;
    QByteArray bytes;
    QStringList lines;
    for (int round = 0; round < kRounds; ++round) {
        const auto& line = mixed[round % std::size(mixed)];
        bytes += line.bytes;
        lines.append(line.line);
    }
    EXPECT_EQ(firstDifference(platform::playlistLines(bytes), lines), "none");

    QString text;
    for (const QString& line : lines)
        text += line + u"\r\n"_s;
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(firstDifference(platform::playlistLines(utf16), lines), "none");
}

// A reader that has to stop, as a player asked to end does, is handed the lines read by then,
// the first of the list, well before the whole list is read: whatever letters its lines start
// with, however they end, in UTF-16 too, and a list of line ends alone, a million lines a
// megabyte. Read to its end, from a file as the player reads it or from its bytes as the playlist
// window does, the list reads as its whole text does.
TEST(PlaylistLines, AReaderAskedToStopGetsTheLinesReadByThen)
{
    constexpr int kLines = 400'000;
    enum Encoding { Utf8, Windows1252Line, Utf8Mark, Utf16LE, Utf16BE };
    const struct {
        const char* name;
        QString line;
        QString end;
        Encoding encoding;
    } cases[] = {
        {"ASCII", u"/music/%1.mp3"_s, u"\n"_s, Utf8},
        {"Cyrillic", u"Исполнитель/%1.mp3"_s, u"\n"_s, Utf8},
        {"CJK", u"日本/%1.mp3"_s, u"\r\n"_s, Utf8},
        {"accented", u"Édith Piaf/%1.mp3"_s, u"\n"_s, Utf8},
        {"one Windows-1252 line", u"Édith Piaf/%1.mp3"_s, u"\n"_s, Windows1252Line},
        {"CR alone", u"/music/%1.mp3"_s, u"\r"_s, Utf8},
        {"UTF-8 mark", u"日本/%1.mp3"_s, u"\r"_s, Utf8Mark},
        {"UTF-16", u"И/%1.mp3"_s, u"\r\n"_s, Utf16LE},
        {"UTF-16, big end first", u"É/%1.mp3"_s, u"\n"_s, Utf16BE},
        {"CR alone, no text", QString(), u"\r"_s, Utf8},
        {"LF alone, no text", QString(), u"\n"_s, Utf8},
    };
    for (const auto& c : cases) {
        QStringList whole;
        QString text;
        for (int n = 0; n < kLines; ++n) {
            whole.append(c.line.isEmpty() ? QString() : c.line.arg(n));
            text += whole.last() + c.end;
        }
        QByteArray bytes;
        switch (c.encoding) {
        case Utf8:
        case Utf8Mark:
            bytes = (c.encoding == Utf8Mark ? "\xEF\xBB\xBF" : "") + text.toUtf8();
            break;
        case Windows1252Line:
            bytes = text.toUtf8().replace("\xC3\x89" "dith Piaf/7.mp3", "\xC9" "dith Piaf/7.mp3");
            break;
        case Utf16LE:
        case Utf16BE:
            bytes = QStringEncoder(c.encoding == Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                   QStringEncoder::Flag::WriteBom)
                        .encode(text);
            break;
        }

        // As the playlist window reads a list, and as the player does.
        const struct {
            const char* name;
            std::function<QStringList(const std::function<bool()>&)> read;
        } readers[] = {
            {"from its bytes",
             [&](const std::function<bool()>& stopped) { return platform::playlistLines(bytes, nullptr, stopped); }},
            {"from a file",
             [&](const std::function<bool()>& stopped) {
                 QBuffer file(&bytes);
                 file.open(QIODevice::ReadOnly);
                 return platform::playlistLines(file, nullptr, stopped);
             }},
        };
        for (const auto& [reader, read] : readers) {
            const std::string name = std::string(c.name) + ", " + reader;
            int asked = 0;
            const QStringList lines = read([&] { return ++asked > 0; });
            EXPECT_EQ(asked, 1) << name;
            EXPECT_LT(lines.size(), kLines / 4) << name;
            EXPECT_TRUE(lines == whole.first(std::min(lines.size(), whole.size()))) << name;
            // Counted: 400,000 lines would bury the failure.
            EXPECT_EQ(firstDifference(read([] { return false; }), whole), "none") << name;
        }
        EXPECT_EQ(firstDifference(platform::playlistLines(bytes), whole), "none") << c.name;
    }
}

// The longest path there can be, as a file URL with every byte escaped, is still a line.
TEST(PlaylistLines, TheLongestPathIsALineEvenAsAFileUrl)
{
    const QByteArray name(PATH_MAX - 2, 'a'); // with its "/", the room a path has
    const QByteArray url = "file://localhost/" + name.toPercentEncoding("", "a");
    ASSERT_EQ(url.size(), 17 + 3 * name.size());
    const QStringList lines = platform::playlistLines(url + "\n/" + QByteArray(16 + 3 * PATH_MAX, 'a') + "\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(platform::playlistLinePath(lines[0], u"/"_s), QString::fromLatin1("/" + name));
    EXPECT_EQ(lines[1], QString());
}

TEST(PlaylistLines, EachLineNamesAPathReadInThePlaylistsFolder)
{
    const QString folder = u"/music/lists"_s;
    const struct {
        QString line;
        QString path;
    } cases[] = {
        {u"/music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"a.mp3"_s, u"/music/lists/a.mp3"_s},
        {u"../b/c.mp3"_s, u"/music/b/c.mp3"_s},
        // File URLs, as players on Linux write them, name the local path.
        {u"file:///music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file:///music/Big%20Band/caf%C3%A9%20%2523.mp3"_s, u"/music/Big Band/caf\u00e9 %23.mp3"_s},
        {u"FILE:///music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file://localhost/music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file://LocalHost/music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file:/music/a.mp3"_s, u"/music/a.mp3"_s},
        {u"file:///music/caf%E9.mp3"_s, u"/music/caf\u00e9.mp3"_s},        // escaped Windows-1252
        {u"file:///music/caf\u00e9 x?.mp3#1"_s, u"/music/caf\u00e9 x?.mp3#1"_s}, // written unescaped
        {u"file:///music/./x/../a.mp3"_s, u"/music/a.mp3"_s},
        {u"file:///music/a%.mp3"_s, u"/music/a%.mp3"_s},
        {u"file:///music/100%"_s, u"/music/100%"_s},
        {u"file:///music/a%4"_s, u"/music/a%4"_s},
        {u"file:///music/%41%62"_s, u"/music/Ab"_s},
        // A file URL that names no local file names nothing.
        {u"file://server/music/a.mp3"_s, QString()},
        {u"file://"_s, QString()},
        {u"file:///music/a%00.mp3"_s, QString()},
        // Not a file URL: a name in the folder.
        {u"file:a.mp3"_s, u"/music/lists/file:a.mp3"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::playlistLinePath(c.line, folder), c.path) << c.line.toStdString();
}

// A backslash is a folder separator in playlists made on Windows, and a letter of a name here:
// the name as written is taken where such a file is there.
TEST(PlaylistLines, ABackslashSeparatesFoldersWhereNoFileHasItInItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    const auto make = [&](const QString& relative) {
        ASSERT_TRUE(QDir(root).mkpath(QFileInfo(root + u'/' + relative).path()));
        QFile file(root + u'/' + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    make(u"Artist/Album/01 - Song.mp3"_s);
    make(u"lists/AC\\DC - Live.mp3"_s);
    make(u"lists/AC/DC - Live.mp3"_s);
    const QString folder = root + u"/lists"_s;
    const struct {
        QString line;
        QString path;
    } cases[] = {
        {u"..\\Artist\\Album\\01 - Song.mp3"_s, root + u"/Artist/Album/01 - Song.mp3"_s},
        {u"../Artist\\Album/01 - Song.mp3"_s, root + u"/Artist/Album/01 - Song.mp3"_s},
        {u"AC\\DC - Live.mp3"_s, folder + u"/AC\\DC - Live.mp3"_s},
        // Found nowhere: read as Windows wrote it, so that the path shown is the one it meant.
        {u"..\\Artist\\Gone.mp3"_s, root + u"/Artist/Gone.mp3"_s},
        {QString(root).replace(u'/', u'\\') + u"\\Artist\\Album\\01 - Song.mp3"_s,
         root + u"/Artist/Album/01 - Song.mp3"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::playlistLinePath(c.line, folder), c.path) << c.line.toStdString();
}

} // namespace
