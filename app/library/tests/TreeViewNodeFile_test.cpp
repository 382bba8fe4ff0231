/*
 * Checks the node file that FillTreeViewNodeFile writes from the catalogue's MP3Files table. Each
 * test builds a fresh catalogue in a temporary application home and adds rows through a recordset.
 * It then writes the file and compares its bytes with expected "parent|key|text" lines, which
 * always open with the fixed root and letter-group lines. QueriedNodeFile builds the same file
 * from five grouped SQL queries, so a large random catalogue can be checked against it.
 * modMP3Browser's node key counter is shared state: SetUp zeroes it, expected keys carry its
 * values, and the order of writes and of steps inside a write decides every counted key.
 */
#include "app/library/NodeFileWriter.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modMP3Browser.h"
#include "app/library/modWorkFiles.h"
#include "common/clsApp.h"
#include "common/clsMouse.h"
#include "common/clsProfile.h"
#include "platform/core/CaseFold.h"
#include "platform/core/VariantText.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbTypes.h"
#include "platform/files/FileFaults.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using modMP3Browser::FillTreeViewNodeFile;

namespace {

// A catalogue row of a music file; a null text is a Null column.
struct Track {
    QString artist;
    // Stored in the ArtistAlphaGroup column; the tests give the group the artist's first letter
    // falls under, such as "B", "0" or "~".
    QString group;
    QString album;
    QString genre;
};

// The node file as five grouped queries of the catalogue wrote it, the catalogue's own grouping
// and sorting of its names: the file grouped in memory must be the same, byte for byte.
class QueriedNodeFile {
public:
    // The writer and the later read-back use the same path; path_ is kept only to reopen the file
    // after the writer is finished.
    explicit QueriedNodeFile(const QString& file) : file_(file), path_(file) {}

    // Runs the steps in node-file order: artists, albums under artists, album and compilation
    // nodes, genres, then artists under genres. The steps that draw counter values do so in this
    // order, so the counter ends where the production write must end. Returns the file's bytes, or
    // an empty array if it cannot be opened.
    QByteArray write(platform::Database& db)
    {
        // Artist nodes: the parent is "ar", the key is "ar" joined to the group and the artist,
        // and the text is the artist, one line per artist and group pair.
        group(db,
              u"SELECT 'ar', 'ar' & [ArtistAlphaGroup] & [Artist] AS Expr2, MP3Files.Artist, Min(MP3ID) FROM MP3Files "
              "GROUP BY MP3Files.Artist, MP3Files.ArtistAlphaGroup "
              "ORDER BY MP3Files.Artist, MP3Files.ArtistAlphaGroup"_s,
              true);
        // Albums under each artist: the parent is that artist's key and the key is "aa" plus a
        // counter value. Because keepKeys is false, each grouped row draws a value, and the rows
        // are ordered by album first.
        group(db,
              u"SELECT 'ar' & [ArtistAlphaGroup] & [Artist] AS Expr1, 'aa', MP3Files.Album, Min(MP3ID) FROM MP3Files "
              "GROUP BY MP3Files.Artist, MP3Files.ArtistAlphaGroup, MP3Files.Album "
              "ORDER BY MP3Files.Album, MP3Files.Artist, MP3Files.ArtistAlphaGroup"_s,
              false);
        // Album and compilation nodes come between the artist and genre steps and draw one counter
        // value per album.
        albums(db);
        // Genre nodes: the parent is "ge" and the key is "ge" joined to the genre, one line per
        // genre.
        group(db,
              u"SELECT 'ge' AS Expr1, 'ge' & Genre AS Expr2, Genre, Min(MP3ID) FROM MP3Files GROUP BY Genre "
              "ORDER BY Genre"_s,
              true);
        // Artists under each genre: the parent is the genre key and the key is "ga" plus a counter
        // value, ordered by artist first.
        group(db,
              u"SELECT 'ge' & Genre AS Expr2, 'ga', Artist, Min(MP3ID) FROM MP3Files GROUP BY Genre, Artist "
              "ORDER BY Artist, Genre"_s,
              false);
        // The writer is finished before the file is opened again by path below.
        file_.finish();
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // Column values go through variantText, so a Null cell and an empty text both reach the
    // emptiness test in group().
    static QString text(const platform::Recordset& rs, int column)
    {
        return platform::variantText(rs.Fields(column).Value());
    }

    // Writes one node per grouped row: column 0 is the parent, column 1 the key and column 2 the
    // text. With keepKeys false, a fresh counter value is appended to the key, so repeated parent
    // and text pairs still get distinct keys.
    void group(platform::Database& db, const QString& sql, bool keepKeys)
    {
        platform::Recordset rs = db.OpenRecordset(sql, platform::DbOpen::kForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            QString key = text(rs, 1);
            // The value is drawn before the emptiness test, so a skipped row still uses one. This
            // is how a playlist row, with its Null tags, takes counter 1 in the expected lines
            // without writing a line.
            if (!keepKeys)
                key += modMP3Browser::NextNodeKey();
            // A row whose parent, key or text is empty writes nothing.
            if (!text(rs, 0).isEmpty() && !key.isEmpty() && !text(rs, 2).isEmpty())
                file_.writeNode(text(rs, 0), key, text(rs, 2));
        }
        rs.Close();
    }
    // Writes one album node under "al" with the id "N#" plus a counter value. Its text is "name :-
    // artist", or "name :- Various Artists" when more than one artist was collected. For example,
    // "Hits" with Band A and Band B at counter 11 writes the al node, a co node, then la1/ca1
    // children for Band A and la2/ca2 children for Band B.
    void album(const QString& name, const QString& lastArtist, const QStringList& artists)
    {
        const QString id = u"N#"_s + modMP3Browser::NextNodeKey();
        // albums() adds an artist only when its spelling differs from the previous row's, ignoring
        // case, so case variants of one artist never make a compilation.
        const bool compilation = artists.size() > 1;
        file_.writeNode(u"al"_s, u"al"_s + id, name + u" :- "_s + (compilation ? u"Various Artists"_s : lastArtist));
        if (!compilation)
            return;
        // A compilation is written twice, once under "al" and once under "co", each with its own
        // child per artist.
        file_.writeNode(u"co"_s, u"co"_s + id, name);
        for (qsizetype i = 0; i < artists.size(); ++i) {
            // Positions count from 1 in the order albums() collected the artists, which follows
            // the query's ORDER BY.
            const QString position = QString::number(i + 1);
            file_.writeNode(u"al"_s + id, u"la"_s + position + id, artists.at(i));
            file_.writeNode(u"co"_s + id, u"ca"_s + position + id, artists.at(i));
        }
    }
    // Walks album and artist pairs of non-playlist rows in album order. Consecutive rows whose
    // album names match ignoring case are collected as one album, and each album is written
    // through album() when the name changes.
    void albums(platform::Database& db)
    {
        platform::Recordset rs = db.OpenRecordset(u"SELECT Album, Artist, Min(MP3ID) FROM MP3Files WHERE Playlist = "
                                                  "FALSE GROUP BY Album, Artist ORDER BY Album, Artist"_s,
                                                  platform::DbOpen::kForwardOnly);
        QString name;
        QString artist;
        QStringList artists;
        for (; !rs.Eof(); rs.MoveNext()) {
            // The artists check keeps the first row from flushing an empty album. A change of
            // album name, ignoring case, ends the current album.
            if (!artists.isEmpty() && !platform::equalsCaseFolded(text(rs, 0), name)) {
                album(name, artist, artists);
                artists.clear();
            }
            // Only the previous row's artist is compared, so this relies on the ORDER BY placing
            // rows of one artist next to each other within an album.
            if (artists.isEmpty() || !platform::equalsCaseFolded(text(rs, 1), artist))
                artists.append(text(rs, 1));
            // The last row's spellings are kept, which is why an album node shows the spelling of
            // its last artist's row. An example is "HITS :- Various Artists" in the letter-case
            // test.
            name = text(rs, 0);
            artist = text(rs, 1);
        }
        // The final album is flushed after the loop; a query with no rows writes nothing.
        if (!artists.isEmpty())
            album(name, artist, artists);
        rs.Close();
    }

    // Writes the node lines to path_.
    NodeFileWriter file_;
    QString path_;
};

// Fixture that gives each test its own application home, catalogue, message presenter and row
// numbering.
class TreeViewNodeFile : public ::testing::Test {
protected:
    // The application path and strings are set before SetWorkFileNames, and the counter is zeroed
    // so that the first counted key in each test is 1, as the expected lines assume.
    void SetUp() override
    {
        // An assertion failure here stops the test before anything is written outside the
        // temporary home.
        ASSERT_TRUE(home_.isValid());
        clsApp().LetAppPath(home_.path());
        clsApp().SetAppString(200, u"Jubilox.ini"_s);
        clsApp().SetAppString(210, u"errors.log"_s);
        modWorkFiles::SetWorkFileNames();
        modMP3Browser::nNodeKeyCounter = 0;
        makeCatalogue(mp3FilesTableDef());
    }
    void TearDown() override
    {
        // Clears file faults injected by a test so a denied open cannot reach the next test.
        platform::FileFaults::clear();
        if (!db_.isNothing())
            db_.Close();
    }

    // Replaces the catalogue with an empty one built from the given design. Tests that leave out a
    // column pass a changed table definition. Both the counter and the presenter's boxes are left
    // as they were.
    void makeCatalogue(const platform::TableDef& table)
    {
        if (!db_.isNothing())
            db_.Close();
        const QString file = home_.filePath(u"Jubilox.ledra"_s);
        QFile::remove(file);
        db_ = platform::DBEngine().CreateDatabase(file, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        db_.TableDefs().Append(table);
    }

    void addRow(const QList<std::pair<QString, QVariant>>& values)
    {
        // Each row gets a unique file name from rows_: the first row is "1.mp3" with FullName
        // "/m/1.mp3". The given columns are set afterwards and may override these.
        platform::Recordset rs = db_.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        const QString name = QString::number(++rows_) + u".mp3"_s;
        rs.Fields(u"FullName"_s).setValue(QString(u"/m/"_s + name));
        rs.Fields(u"Folder"_s).setValue(u"/m"_s);
        rs.Fields(u"FileName"_s).setValue(name);
        for (const auto& [column, value] : values)
            rs.Fields(column).setValue(value);
        rs.Update();
        rs.Close();
    }
    // A null QString becomes a Null column, while an empty QString stays an empty text; the random
    // catalogue test stores both.
    static QVariant nullable(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }
    void addTracks(const QList<Track>& tracks)
    {
        // Each track is a non-playlist row with the same track title.
        for (const Track& t : tracks)
            addRow({{u"Playlist"_s, false},
                    {u"Artist"_s, nullable(t.artist)},
                    {u"ArtistAlphaGroup"_s, nullable(t.group)},
                    {u"Album"_s, nullable(t.album)},
                    {u"Genre"_s, nullable(t.genre)},
                    {u"Track"_s, u"a title"_s}});
    }
    // A playlist row carries no tag values.
    void addPlaylist() { addRow({{u"Playlist"_s, true}}); }

    // The RootText option is never reset between cases, so a value set once stays for every later
    // write in the test.
    static void setRootText(const QString& text)
    {
        clsProfile().SetINIString(QString(), u"Options"_s, u"RootText"_s, text);
    }

    // Writes the node file; its bytes.
    QByteArray write()
    {
        // Runs the production write, then reads whatever the node file holds.
        FillTreeViewNodeFile(db_);
        return nodeFileBytes();
    }
    static QByteArray nodeFileBytes()
    {
        // A missing file gives a placeholder text rather than empty bytes, so it can never match
        // an expected file.
        QFile file(modWorkFiles::cTreeViewFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no node file)");
    }

    // Each line, the last one included, ends in CRLF, so two lines give their UTF-8 bytes followed
    // by "\r\n" twice.
    static QByteArray bytesOf(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toUtf8() + "\r\n";
        return bytes;
    }
    // The file must hold these lines byte for byte; a difference shows line by line.
    static void expectLines(const QByteArray& bytes, const QStringList& lines)
    {
        // The list comparison lets gtest show differing lines, and the trailing empty entry stands
        // for the final CRLF. The byte comparison catches differences the decoded text can hide,
        // such as invalid UTF-8.
        EXPECT_EQ(QString::fromUtf8(bytes).split(u"\r\n"_s), lines + QStringList{QString()});
        EXPECT_TRUE(bytes == bytesOf(lines));
    }

    // The lines every node file starts with.
    static QStringList fixedLines(const QString& rootText)
    {
        // Eight fixed lines plus 26 letter groups make 34 lines, the count the empty-catalogue
        // test asserts.
        QStringList lines = {u"xx|rt|"_s + rootText, u"rt|ar|Artists"_s,      u"rt|al|Albums"_s,
                             u"rt|ge|Genres"_s,      u"rt|co|Compilations"_s, u"rt|zz|All Tracks"_s,
                             u"ar|az~|~"_s,          u"ar|az0|0-9"_s};
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            lines.append(u"ar|az"_s + QChar(letter).toLower() + u'|' + QChar(letter));
        return lines;
    }

    // Boxes the write showed: the procedure each system error message named.
    QStringList reportedProcedures() const
    {
        QStringList procedures;
        // Keeps the text after the last " from " in each box, the procedure name the reports end
        // with.
        for (const auto& box : presenter_.boxes)
            procedures.append(box.text.section(u" from "_s, -1));
        return procedures;
    }

    // A temporary directory that SetUp makes the application path.
    platform::testing::ApplicationHome home_;
    // Records message boxes instead of showing them, so tests can check that a write reported
    // nothing or which procedures it named.
    platform::testing::ScriptedPresenter presenter_;
    platform::Database db_;
    // Numbers the rows this fixture added, for unique file names; rows added straight through a
    // recordset do not count.
    int rows_ = 0;
};

TEST_F(TreeViewNodeFile, AnEmptyCatalogueGivesTheFixedLinesUnderTheRootText)
{
    // The "no setting" case must stay first, because no case clears the option set by an earlier
    // one. The empty and blank-only settings then expect the default root text.
    const struct {
        const char* name;
        std::optional<QString> setting;
        QString rootText;
    } cases[] = {
        {"no setting", std::nullopt, u"Yep!, This Is Your Music Collection"_s},
        {"empty setting", u""_s, u"Yep!, This Is Your Music Collection"_s},
        {"blanks only", u"   "_s, u"Yep!, This Is Your Music Collection"_s},
        {"the setting keeps its letter case", u"My Database"_s, u"My Database"_s},
        {"any text", u"Mes Disques \u00E0 moi | \u97F3\u697D"_s, u"Mes Disques \u00E0 moi | \u97F3\u697D"_s},
    };
    for (const auto& c : cases) {
        if (c.setting)
            setRootText(*c.setting);
        SCOPED_TRACE(c.name);
        const QStringList expected = fixedLines(c.rootText);
        // Guards the fixed lines themselves before they are used as the expected file.
        ASSERT_EQ(expected.size(), 34);
        expectLines(write(), expected);
    }
    // None of the writes may have shown a box.
    EXPECT_TRUE(presenter_.boxes.isEmpty());
}

// Every branch from a small catalogue: quotes, brackets, letters beyond ASCII, "~Unknown"
// albums of several artists, a playlist row (Null tags: no line, yet a counter value in the
// counted steps). A second write in the same run differs only in the counter values.
TEST_F(TreeViewNodeFile, ASmallCatalogueGivesEveryBranchInOrder)
{
    addTracks({
        {u"Band A"_s, u"B"_s, u"Hits"_s, u"Pop"_s},
        {u"Band B"_s, u"B"_s, u"Hits"_s, u"Pop"_s},
        {u"Band A"_s, u"B"_s, u"Solo Days"_s, u"Rock"_s},
        {u"O'Neil \"Q\" [Live]"_s, u"O"_s, u"Songs [Deluxe]"_s, u"Rock 'n' Roll"_s},
        {u"~Unknown"_s, u"~"_s, u"~Unknown"_s, u"~Unknown"_s},
        {u"Bj\u00F6rk"_s, u"B"_s, u"Homogenic"_s, u"Electronic"_s},
        {u"\u6771\u4EAC\u4E8B\u5909"_s, u"~"_s, u"\u6559\u80B2"_s, u"J-Pop"_s},
        {u"\u03A9\u03BC\u03AD\u03B3\u03B1"_s, u"~"_s, u"\u0386\u03BB\u03C6\u03B1"_s, u"Pop"_s},
        {u"Band B"_s, u"B"_s, u"~Unknown"_s, u"Pop"_s},
    });
    // The playlist row has Null tags, so it draws counter values in the counted steps but writes
    // no line of its own.
    addPlaylist();
    setRootText(u"My Database"_s);

    // base shifts every counted key, so one list serves both writes: 0 for the first write and 26
    // for the second.
    const auto expected = [](int base) {
        const auto n = [base](int k) { return QString::number(base + k); };
        QStringList lines = fixedLines(u"My Database"_s);
        lines += {
            u"ar|arbband a|Band A"_s,
            u"ar|arbband b|Band B"_s,
            u"ar|arbbj\u00F6rk|Bj\u00F6rk"_s,
            u"ar|aroo'neil \"q\" [live]|O'Neil \"Q\" [Live]"_s,
            u"ar|ar~~unknown|~Unknown"_s,
            u"ar|ar~\u03C9\u03BC\u03AD\u03B3\u03B1|\u03A9\u03BC\u03AD\u03B3\u03B1"_s,
            u"ar|ar~\u6771\u4EAC\u4E8B\u5909|\u6771\u4EAC\u4E8B\u5909"_s,
            // counter 1: the playlist row, which has no album
            u"arbband a|aa"_s + n(2) + u"|Hits"_s,
            u"arbband b|aa"_s + n(3) + u"|Hits"_s,
            u"arbbj\u00F6rk|aa"_s + n(4) + u"|Homogenic"_s,
            u"arbband a|aa"_s + n(5) + u"|Solo Days"_s,
            u"aroo'neil \"q\" [live]|aa"_s + n(6) + u"|Songs [Deluxe]"_s,
            u"arbband b|aa"_s + n(7) + u"|~Unknown"_s,
            u"ar~~unknown|aa"_s + n(8) + u"|~Unknown"_s,
            u"ar~\u03C9\u03BC\u03AD\u03B3\u03B1|aa"_s + n(9) + u"|\u0386\u03BB\u03C6\u03B1"_s,
            u"ar~\u6771\u4EAC\u4E8B\u5909|aa"_s + n(10) + u"|\u6559\u80B2"_s,
            u"al|aln#"_s + n(11) + u"|Hits :- Various Artists"_s,
            u"co|con#"_s + n(11) + u"|Hits"_s,
            u"aln#"_s + n(11) + u"|la1n#"_s + n(11) + u"|Band A"_s,
            u"con#"_s + n(11) + u"|ca1n#"_s + n(11) + u"|Band A"_s,
            u"aln#"_s + n(11) + u"|la2n#"_s + n(11) + u"|Band B"_s,
            u"con#"_s + n(11) + u"|ca2n#"_s + n(11) + u"|Band B"_s,
            u"al|aln#"_s + n(12) + u"|Homogenic :- Bj\u00F6rk"_s,
            u"al|aln#"_s + n(13) + u"|Solo Days :- Band A"_s,
            u"al|aln#"_s + n(14) + u"|Songs [Deluxe] :- O'Neil \"Q\" [Live]"_s,
            u"al|aln#"_s + n(15) + u"|~Unknown :- Various Artists"_s,
            u"co|con#"_s + n(15) + u"|~Unknown"_s,
            u"aln#"_s + n(15) + u"|la1n#"_s + n(15) + u"|Band B"_s,
            u"con#"_s + n(15) + u"|ca1n#"_s + n(15) + u"|Band B"_s,
            u"aln#"_s + n(15) + u"|la2n#"_s + n(15) + u"|~Unknown"_s,
            u"con#"_s + n(15) + u"|ca2n#"_s + n(15) + u"|~Unknown"_s,
            u"al|aln#"_s + n(16) + u"|\u0386\u03BB\u03C6\u03B1 :- \u03A9\u03BC\u03AD\u03B3\u03B1"_s,
            u"al|aln#"_s + n(17) + u"|\u6559\u80B2 :- \u6771\u4EAC\u4E8B\u5909"_s,
            u"ge|geelectronic|Electronic"_s,
            u"ge|gej-pop|J-Pop"_s,
            u"ge|gepop|Pop"_s,
            u"ge|gerock|Rock"_s,
            u"ge|gerock 'n' roll|Rock 'n' Roll"_s,
            u"ge|ge~unknown|~Unknown"_s,
            // counter 18: the playlist row, which has no artist
            u"gepop|ga"_s + n(19) + u"|Band A"_s,
            u"gerock|ga"_s + n(20) + u"|Band A"_s,
            u"gepop|ga"_s + n(21) + u"|Band B"_s,
            u"geelectronic|ga"_s + n(22) + u"|Bj\u00F6rk"_s,
            u"gerock 'n' roll|ga"_s + n(23) + u"|O'Neil \"Q\" [Live]"_s,
            u"ge~unknown|ga"_s + n(24) + u"|~Unknown"_s,
            u"gepop|ga"_s + n(25) + u"|\u03A9\u03BC\u03AD\u03B3\u03B1"_s,
            u"gej-pop|ga"_s + n(26) + u"|\u6771\u4EAC\u4E8B\u5909"_s,
        };
        return lines;
    };
    expectLines(write(), expected(0));
    // 26 values are drawn: 10 artist and album groups take 1 to 10 (the playlist row among them),
    // 7 albums take 11 to 17, and 9 genre and artist groups take 18 to 26.
    EXPECT_EQ(modMP3Browser::nNodeKeyCounter, 26);
    // A row written again with its own values changes nothing the file shows, but the file
    // is written again, and the counter goes on from where it was.
    db_.Execute(u"UPDATE MP3Files SET Artist = Artist WHERE MP3ID = 1"_s);
    // The second write starts from 26, so every counted key moves by 26 while the texts stay the
    // same.
    expectLines(write(), expected(26));
    EXPECT_TRUE(presenter_.boxes.isEmpty());
}

// A file written from the catalogue as it stands is left alone, as long as the catalogue, the
// root text and the file itself stay as they were; a change to any of them writes it again.
TEST_F(TreeViewNodeFile, TheSameCatalogueLeavesTheFileAsItWas)
{
    addTracks({{u"Band A"_s, u"B"_s, u"Hits"_s, u"Pop"_s}});
    const QByteArray first = write();
    const std::int32_t counter = modMP3Browser::nNodeKeyCounter;
    // Equal bytes with an unchanged counter mean the second write drew no counter values.
    EXPECT_EQ(write(), first);
    EXPECT_EQ(modMP3Browser::nNodeKeyCounter, counter) << "nothing written";

    // The changes are applied one after another to the same catalogue. The deletion removes the
    // row added by the change before it, and Band A stays throughout, so its line is checked after
    // every change.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a row added", [&] { addTracks({{u"Band B"_s, u"B"_s, u"Hits"_s, u"Pop"_s}}); }},
        {"a row deleted", [&] { db_.Execute(u"DELETE FROM MP3Files WHERE Artist = 'Band B'"_s); }},
        {"root text", [] { setRootText(u"Mine"_s); }},
        {"file removed", [] { QFile::remove(modWorkFiles::cTreeViewFile); }},
        {"file rewritten", [] { QFile::resize(modWorkFiles::cTreeViewFile, 3); }},
    };
    for (const auto& [what, change] : changes) {
        // A counter that grew means the file was written again rather than left alone.
        const std::int32_t before = modMP3Browser::nNodeKeyCounter;
        change();
        const QByteArray bytes = write();
        EXPECT_GT(modMP3Browser::nNodeKeyCounter, before) << what;
        EXPECT_TRUE(bytes.startsWith("xx|rt|")) << what;
        EXPECT_TRUE(bytes.contains("|Band A\r\n")) << what;
    }
    EXPECT_TRUE(presenter_.boxes.isEmpty());
}

// A node file kept for later runs is left alone by the next run (the catalogue opened again)
// while the catalogue is as its last compaction made it and the root text and the file are as
// they were; a change to any of them, in that run or between runs, writes it again.
TEST_F(TreeViewNodeFile, AFileKeptForLaterRunsHoldsUntilTheCatalogueTheRootTextOrTheFileChanges)
{
    const QString catalogue = db_.Name();
    addTracks({{u"Band A"_s, u"B"_s, u"Hits"_s, u"Pop"_s}});
    // Closing and opening the catalogue again stands for the next run.
    const auto reopen = [&] {
        db_.Close();
        db_ = platform::DBEngine().OpenDatabase(catalogue);
    };
    // As a refresh leaves them: the catalogue compacted, the node file written from it, kept.
    const auto keptByARefresh = [&] {
        db_.Close();
        platform::DBEngine().CompactDatabaseInPlace(catalogue);
        db_ = platform::DBEngine().OpenDatabase(catalogue);
        write();
        modMP3Browser::KeepNodeFileForLaterRuns(db_);
        reopen();
    };

    // Each check below starts from a freshly kept file.
    keptByARefresh();
    const QByteArray kept = nodeFileBytes();
    const std::int32_t counter = modMP3Browser::nNodeKeyCounter;
    // Writing in the same run, and again after a reopen below, must leave the kept bytes and the
    // counter unchanged.
    EXPECT_EQ(write(), kept);
    EXPECT_EQ(modMP3Browser::nNodeKeyCounter, counter) << "nothing written";
    reopen();
    EXPECT_EQ(write(), kept);
    EXPECT_EQ(modMP3Browser::nNodeKeyCounter, counter) << "nothing written in a third run either";

    // Each change starts from keptByARefresh, so a change is measured against a freshly compacted
    // catalogue and a freshly kept file.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a row added in this run", [&] { addTracks({{u"Band B"_s, u"B"_s, u"Hits"_s, u"Pop"_s}}); }},
        {"a row deleted between runs",
         [&] {
             // Removes the Band B row added by the change before, then opens the catalogue again
             // so the change lands between runs.
             db_.Execute(u"DELETE FROM MP3Files WHERE Artist = 'Band B'"_s);
             reopen();
         }},
        {"compacted again between runs", [&] {
             // Compacting again changes no rows, yet the test still expects the file to be written
             // again.
             db_.Close();
             platform::DBEngine().CompactDatabaseInPlace(catalogue);
             db_ = platform::DBEngine().OpenDatabase(catalogue);
         }},
        {"root text", [] { setRootText(u"Mine"_s); }},
        {"file rewritten", [] { QFile::resize(modWorkFiles::cTreeViewFile, 3); }},
        {"another catalogue, as compacted too", [&] {
             // makeCatalogue reuses the same file name, so this is a new catalogue at the same
             // path with the same single row, compacted as a refresh would leave it.
             makeCatalogue(mp3FilesTableDef());
             addTracks({{u"Band A"_s, u"B"_s, u"Hits"_s, u"Pop"_s}});
             db_.Close();
             platform::DBEngine().CompactDatabaseInPlace(catalogue);
             db_ = platform::DBEngine().OpenDatabase(catalogue);
         }},
    };
    for (const auto& [what, change] : changes) {
        keptByARefresh();
        const std::int32_t before = modMP3Browser::nNodeKeyCounter;
        change();
        const QByteArray bytes = write();
        EXPECT_GT(modMP3Browser::nNodeKeyCounter, before) << what;
        EXPECT_TRUE(bytes.contains("|Band A\r\n")) << what;
    }
    EXPECT_TRUE(presenter_.boxes.isEmpty());
}

// Artists, albums and genres group without regard to letter case, by the same folding that
// makes the keys (so "STRASSE" meets "Straße" and a final sigma its other form): one node a
// name, never two nodes with one key. A node shows the spelling catalogued first; an album
// shows the spelling of its last artist's row.
TEST_F(TreeViewNodeFile, SpellingsThatDifferOnlyInLetterCaseAreOneNode)
{
    // Five artist and album groups take aa1 to aa5 ("ABBA"/"Gold" and "Abba"/"GOLD" are one
    // group), four albums take 6 to 9, and five genre and artist groups take 10 to 14.
    addTracks({
        {u"ABBA"_s, u"A"_s, u"Gold"_s, u"Pop"_s},
        {u"Abba"_s, u"A"_s, u"GOLD"_s, u"POP"_s},
        {u"Stra\u00DFe"_s, u"S"_s, u"Weg"_s, u"Rock"_s},
        {u"STRASSE"_s, u"S"_s, u"Weg"_s, u"rock"_s},
        {u"\u039F\u0394\u039F\u03A3"_s, u"~"_s, u"\u0394\u03C1\u03CC\u03BC\u03BF\u03C2"_s,
         u"\u039B\u03B1\u03CA\u03BA\u03CC"_s},
        {u"\u03BF\u03B4\u03BF\u03C2"_s, u"~"_s, u"\u03B4\u03C1\u03CC\u03BC\u03BF\u03C2"_s,
         u"\u03BB\u03B1\u03CA\u03BA\u03CC"_s},
        {u"Band A"_s, u"B"_s, u"Hits"_s, u"Pop"_s},
        {u"Band B"_s, u"B"_s, u"HITS"_s, u"pop"_s},
    });
    QStringList expected = fixedLines(u"Yep!, This Is Your Music Collection"_s);
    expected += {
        u"ar|araabba|ABBA"_s,
        u"ar|arbband a|Band A"_s,
        u"ar|arbband b|Band B"_s,
        u"ar|arsstrasse|Stra\u00DFe"_s,
        u"ar|ar~\u03BF\u03B4\u03BF\u03C3|\u039F\u0394\u039F\u03A3"_s,
        u"araabba|aa1|Gold"_s,
        u"arbband a|aa2|Hits"_s,
        u"arbband b|aa3|HITS"_s,
        u"arsstrasse|aa4|Weg"_s,
        u"ar~\u03BF\u03B4\u03BF\u03C3|aa5|\u0394\u03C1\u03CC\u03BC\u03BF\u03C2"_s,
        u"al|aln#6|Gold :- ABBA"_s,
        u"al|aln#7|HITS :- Various Artists"_s,
        u"co|con#7|HITS"_s,
        u"aln#7|la1n#7|Band A"_s,
        u"con#7|ca1n#7|Band A"_s,
        u"aln#7|la2n#7|Band B"_s,
        u"con#7|ca2n#7|Band B"_s,
        u"al|aln#8|Weg :- Stra\u00DFe"_s,
        u"al|aln#9|\u0394\u03C1\u03CC\u03BC\u03BF\u03C2 :- \u039F\u0394\u039F\u03A3"_s,
        u"ge|gepop|Pop"_s,
        u"ge|gerock|Rock"_s,
        u"ge|ge\u03BB\u03B1\u03CA\u03BA\u03CC|\u039B\u03B1\u03CA\u03BA\u03CC"_s,
        u"gepop|ga10|ABBA"_s,
        u"gepop|ga11|Band A"_s,
        u"gepop|ga12|Band B"_s,
        u"gerock|ga13|Stra\u00DFe"_s,
        u"ge\u03BB\u03B1\u03CA\u03BA\u03CC|ga14|\u039F\u0394\u039F\u03A3"_s,
    };
    // "HITS :- Various Artists" shows the Band B row's spelling, since Band B is the album's last
    // artist in order.
    expectLines(write(), expected);
}

// Whatever the tags hold, every line reads back as parent key, node key and text: a key never
// holds "|" or a line break, nor ends in a blank (readers trim), and distinct names keep
// distinct keys ("%" escapes, so "AC%7cDC" is not "AC|DC"); a text never holds a line break,
// each becoming a blank, and keeps every "|" since it runs to the end of the line.
TEST_F(TreeViewNodeFile, KeysAndTextsStayOnTheirLineWhateverTheTagsHold)
{
    // Six artist and album groups take aa1 to aa6, five albums take 7 to 11, and six genre and
    // artist groups take 12 to 17. "ABBA " and "ABBA" stay distinct artists, so "Gold" becomes a
    // compilation.
    addTracks({
        {u"AC|DC"_s, u"A"_s, u"Back|In Black"_s, u"Rock|Metal"_s},
        {u"AC/DC"_s, u"A"_s, u"Powerage"_s, u"Rock"_s},
        {u"AC%7cDC"_s, u"A"_s, u"Live"_s, u"Rock"_s},
        {u"Line\r\nBreak"_s, u"L"_s, u"Album\nTwo"_s, u"Pop\r"_s},
        {u"ABBA "_s, u"A"_s, u"Gold"_s, u"Pop"_s},
        {u"ABBA"_s, u"A"_s, u"Gold"_s, u"Pop"_s},
    });
    QStringList expected = fixedLines(u"Yep!, This Is Your Music Collection"_s);
    expected += {
        u"ar|araabba|ABBA"_s,
        u"ar|araabba%20|ABBA "_s,
        u"ar|araac%257cdc|AC%7cDC"_s,
        u"ar|araac/dc|AC/DC"_s,
        u"ar|araac%7cdc|AC|DC"_s,
        u"ar|arlline%0d%0abreak|Line Break"_s,
        u"arlline%0d%0abreak|aa1|Album Two"_s,
        u"araac%7cdc|aa2|Back|In Black"_s,
        u"araabba|aa3|Gold"_s,
        u"araabba%20|aa4|Gold"_s,
        u"araac%257cdc|aa5|Live"_s,
        u"araac/dc|aa6|Powerage"_s,
        u"al|aln#7|Album Two :- Line Break"_s,
        u"al|aln#8|Back|In Black :- AC|DC"_s,
        u"al|aln#9|Gold :- Various Artists"_s,
        u"co|con#9|Gold"_s,
        u"aln#9|la1n#9|ABBA"_s,
        u"con#9|ca1n#9|ABBA"_s,
        u"aln#9|la2n#9|ABBA "_s,
        u"con#9|ca2n#9|ABBA "_s,
        u"al|aln#10|Live :- AC%7cDC"_s,
        u"al|aln#11|Powerage :- AC/DC"_s,
        u"ge|gepop|Pop"_s,
        u"ge|gepop%0d|Pop "_s,
        u"ge|gerock|Rock"_s,
        u"ge|gerock%7cmetal|Rock|Metal"_s,
        u"gepop|ga12|ABBA"_s,
        u"gepop|ga13|ABBA "_s,
        u"gerock|ga14|AC%7cDC"_s,
        u"gerock|ga15|AC/DC"_s,
        u"gerock%7cmetal|ga16|AC|DC"_s,
        u"gepop%0d|ga17|Line Break"_s,
    };
    // The expected lines spell out the key escapes and the text replacements described above, line
    // by line.
    expectLines(write(), expected);
}

// Names drawn at random from spellings that differ in letter case, and from names holding
// "|", line breaks, "%" and blanks at the end: the file must read back line by line as a tree.
TEST_F(TreeViewNodeFile, ManyNamesInManySpellingsReadBackAsOneTree)
{
    const QStringList artists = {u"abba"_s, u"stra\u00DFe"_s, u"\u03BF\u03B4\u03BF\u03C2"_s, u"ac|dc"_s,
                                 u"ac%7cdc"_s, u"line\r\nbreak"_s, u"x "_s, u"x"_s, u"100%"_s,
                                 u"bj\u00F6rk"_s, u"\u6771\u4EAC\u4E8B\u5909"_s, u"o'neil \"q\" [live]"_s};
    const QStringList albums = {u"gold"_s, u"hits"_s, u"back|in black"_s, u"two\nlines"_s, u"~unknown"_s,
                                u"\u0394\u03C1\u03CC\u03BC\u03BF\u03C2"_s, u"weg "_s};
    const QStringList genres = {u"pop"_s, u"rock|metal"_s, u"rock"_s, u"\u03BB\u03B1\u03CA\u03BA\u03CC"_s,
                                u"gen\rre"_s};
    // A fixed seed makes the 600 tracks the same on every run.
    QRandomGenerator random(14);
    // Picks one of three spellings: all upper case, as given, or with only the first letter made
    // upper case.
    const auto spelling = [&](const QString& name) -> QString {
        switch (random.bounded(3)) {
        case 0: return name.toUpper();
        case 1: return name;
        default: return name.left(1).toUpper() + name.mid(1);
        }
    };
    // Derives the group from the first letter once made upper case: a digit gives "0", A to Z
    // gives the letter, and anything else gives "~". So "100%" falls under "0" and "x " under "X".
    const auto group = [](const QString& artist) {
        const QChar first = artist.at(0).toUpper();
        return first.isDigit() ? u"0"_s : (first >= u'A' && first <= u'Z' ? QString(first) : u"~"_s);
    };
    QList<Track> tracks;
    QSet<QString> artistNames;
    QSet<QString> albumNames;
    QSet<QString> genreNames;
    // Folds with the same code-point case folding the tests compare keys against.
    const auto folded = [](const QString& text) {
        const std::u32string points = platform::caseFoldedCodePoints(text);
        return QString::fromUcs4(points.data(), static_cast<qsizetype>(points.size()));
    };
    for (int i = 0; i < 600; ++i) {
        const QString artist = spelling(artists.at(random.bounded(artists.size())));
        const QString album = spelling(albums.at(random.bounded(albums.size())));
        const QString genre = spelling(genres.at(random.bounded(genres.size())));
        tracks.append({artist, group(artist), album, genre});
        // Artist names are counted per group, since an artist node's key includes its group;
        // albums and genres are counted by folded name alone.
        artistNames.insert(group(artist) + folded(artist));
        albumNames.insert(folded(album));
        genreNames.insert(folded(genre));
    }
    addTracks(tracks);
    const QByteArray bytes = write();
    ASSERT_TRUE(presenter_.boxes.isEmpty());

    QStringList lines = QString::fromUtf8(bytes).split(u"\r\n"_s);
    // The final CRLF leaves one empty piece after the split, and it must be the only one.
    ASSERT_EQ(lines.takeLast(), QString());
    QSet<QString> keys;
    int artistLines = 0;
    int albumLines = 0;
    int genreLines = 0;
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        ASSERT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
        const QString parent = line.section(u'|', 0, 0);
        const QString key = line.section(u'|', 1, 1);
        ASSERT_GE(line.count(u'|'), 2);
        // Each parent must be written before its children, so a parent key must already have been
        // seen, or be the root's parent "xx".
        EXPECT_TRUE(parent == u"xx"_s || keys.contains(parent));
        EXPECT_FALSE(keys.contains(key));
        // A key must equal its own folded form and carry no blanks at either end.
        EXPECT_EQ(key, folded(key));
        EXPECT_EQ(key, key.trimmed());
        keys.insert(key);
        // Only the top-level artist, album and genre nodes are counted, so each count must match
        // the number of distinct names gathered above.
        artistLines += parent == u"ar"_s && key.startsWith(u"ar"_s);
        albumLines += parent == u"al"_s && key.startsWith(u"al"_s);
        genreLines += parent == u"ge"_s && key.startsWith(u"ge"_s);
    }
    EXPECT_EQ(artistLines, artistNames.size());
    EXPECT_EQ(albumLines, albumNames.size());
    EXPECT_EQ(genreLines, genreNames.size());
}

// A failing query ends only its own step: the file gets every other line. Each report takes
// back only the busy level of the step that failed, so the caller's own busy section stays.
TEST_F(TreeViewNodeFile, AFailingQueryIsReportedAndTheOtherStepsWriteTheirLines)
{
    // Leaving a column out of the design makes every query that names it fail. For example,
    // without Genre both genre steps report, and the artist, album-under-artist and album steps
    // still write their lines.
    const struct {
        const char* column; // left out of the catalogue's design
        QStringList reported;
        QStringList lines;
    } cases[] = {
        {"Genre",
         {u"FillTreeViewNodeFileGroup"_s, u"FillTreeViewNodeFileGroup"_s},
         {u"ar|arbband a|Band A"_s, u"arbband a|aa1|Hits"_s, u"al|aln#2|Hits :- Band A"_s}},
        {"Album",
         {u"FillTreeViewNodeFileGroup"_s, u"FillTreeViewNodeFileAlbumArtist"_s},
         {u"ar|arbband a|Band A"_s, u"ge|gepop|Pop"_s, u"gepop|ga1|Band A"_s}},
        {"Artist",
         {u"FillTreeViewNodeFileGroup"_s, u"FillTreeViewNodeFileGroup"_s, u"FillTreeViewNodeFileAlbumArtist"_s,
          u"FillTreeViewNodeFileGroup"_s},
         {u"ge|gepop|Pop"_s}},
    };
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        platform::TableDef table = mp3FilesTableDef();
        table.Fields().Delete(column);
        makeCatalogue(table);
        QList<std::pair<QString, QVariant>> row = {{u"Playlist"_s, false},       {u"Artist"_s, u"Band A"_s},
                                                   {u"ArtistAlphaGroup"_s, u"B"_s}, {u"Album"_s, u"Hits"_s},
                                                   {u"Genre"_s, u"Pop"_s}};
        row.removeIf([&](const auto& value) { return value.first == column; });
        addRow(row);
        // makeCatalogue leaves the counter and the boxes alone, so each case resets them to start
        // its counted keys at 1 and its reports empty.
        modMP3Browser::nNodeKeyCounter = 0;
        presenter_.boxes.clear();

        SCOPED_TRACE(c.column);
        // Opens the caller's own busy section before the write, so the test can see that the
        // reports leave it at level 1.
        const clsMouse mouse;
        mouse.HourGlassOn(platform::kTrue);
        expectLines(write(), fixedLines(u"Yep!, This Is Your Music Collection"_s) + c.lines);
        EXPECT_EQ(reportedProcedures(), c.reported);
        EXPECT_EQ(clsMouse::busyLevel(), 1);
        mouse.HourGlassOff();
    }
}

// Names drawn from a few spellings each, so that groups meet in letter case and across rows:
// case variants, folding that changes a name's length, "|", line breaks, blanks, non-Latin
// letters, empty texts and Nulls.
TEST_F(TreeViewNodeFile, ARandomCatalogueGivesTheFileItsGroupedQueriesGive)
{
    const QStringList names = {u"Band A"_s,
                               u"BAND a"_s,
                               u"band a"_s,
                               u"Band B"_s,
                               u"Stra\u00DFe"_s,
                               u"STRASSE"_s,
                               u"strasse"_s,
                               u"A|B"_s,
                               u"a|b"_s,
                               u"Line\nBreak"_s,
                               u"line\r\nbreak"_s,
                               u"Trail "_s,
                               u"trail"_s,
                               u"\u0391\u03B8\u03AE\u03BD\u03B1"_s,
                               u"\u03B1\u03B8\u03AE\u03BD\u03B1"_s,
                               u"\u041C\u0418\u0420"_s,
                               u"\u043C\u0438\u0440"_s,
                               u"\u97F3\u697D"_s,
                               u"%7c"_s,
                               u"Zed"_s,
                               u"zED"_s,
                               u"0-9 Club"_s,
                               u"~tilde"_s,
                               u""_s,
                               QString()};
    // Groups include "|", an empty text and a Null besides real letters, so the keys must handle
    // them too.
    const QStringList groups = {u"A"_s, u"a"_s, u"B"_s, u"S"_s, u"~"_s, u"0"_s, u"|"_s, u""_s, QString()};
    QRandomGenerator random(14);
    const auto pick = [&random](const QStringList& from) { return from.at(random.bounded(from.size())); };
    platform::Recordset rs = db_.OpenRecordset(u"MP3Files"_s);
    for (int row = 1; row <= 3000; ++row) {
        rs.AddNew();
        const QString name = QString::number(row) + u".mp3"_s;
        rs.Fields(u"FullName"_s).setValue(QString(u"/m/"_s + name));
        rs.Fields(u"Folder"_s).setValue(u"/m"_s);
        rs.Fields(u"FileName"_s).setValue(name);
        // About one row in ten is a playlist, which the albums step leaves out.
        rs.Fields(u"Playlist"_s).setValue(random.bounded(10) == 0);
        rs.Fields(u"Artist"_s).setValue(nullable(pick(names)));
        rs.Fields(u"ArtistAlphaGroup"_s).setValue(nullable(pick(groups)));
        rs.Fields(u"Album"_s).setValue(nullable(pick(names)));
        rs.Fields(u"Genre"_s).setValue(nullable(pick(names)));
        rs.Update();
    }
    rs.Close();

    // Both writes start from 100 so their counted keys can match. Equal end values then show that
    // both drew the same number of values.
    modMP3Browser::nNodeKeyCounter = 100;
    const QByteArray queried = QueriedNodeFile(home_.filePath(u"queried.txt"_s)).write(db_);
    const std::int32_t counterAfterQueries = modMP3Browser::nNodeKeyCounter;
    modMP3Browser::nNodeKeyCounter = 100;
    const QByteArray grouped = write();

    EXPECT_EQ(modMP3Browser::nNodeKeyCounter, counterAfterQueries);
    EXPECT_TRUE(presenter_.boxes.isEmpty());
    // The queried file has no fixed lines, so they are prepended. Skipping empty parts drops the
    // piece after the final CRLF.
    expectLines(grouped, fixedLines(u"Yep!, This Is Your Music Collection"_s)
                             + QString::fromUtf8(queried).split(u"\r\n"_s, Qt::SkipEmptyParts));
    // More than 500 lines makes sure the comparison covers a large tree and not a near-empty file.
    EXPECT_GT(queried.count('\n'), 500);
}

// Readers see the old file or the whole new one, never a part.
TEST_F(TreeViewNodeFile, ANodeFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    addTracks({{u"Band A"_s, u"B"_s, u"Hits"_s, u"Pop"_s}});
    const QByteArray old = write();
    addTracks({{u"Band B"_s, u"B"_s, u"Hits"_s, u"Pop"_s}});
    // From here on, opening the node file for writing fails, after a Band B row was added that a
    // successful write would show.
    platform::FileFaults::deny(modWorkFiles::cTreeViewFile, platform::FileOperation::OpenForWrite);

    // The read-back must still give the old bytes unchanged.
    EXPECT_EQ(write(), old);
    // The one failed open is reported once, by FillTreeViewNodeFile.
    EXPECT_EQ(reportedProcedures(), QStringList{u"FillTreeViewNodeFile"_s});
    // With no busy section open before the write, the report must leave none open.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    // Hidden files count too. Only the node file itself, "TreeViewFile.txt", may remain under that
    // name, so nothing else written during the attempt is left behind.
    EXPECT_EQ(QDir(home_.path()).entryList({u"TreeViewFile*"_s}, QDir::Files | QDir::Hidden),
              QStringList{u"TreeViewFile.txt"_s});
}

} // namespace
