/*
 * Tests clsLedraDesign::TransferData, which copies rows from the fixture's catalogue file into a
 * second file. SetUp fills the source tables and builds a target with a narrower schema, then
 * closes both files so the transfer can take them. Each test runs one transfer, reads the target
 * back through targetRows, and checks the captured error report (reports_) and message boxes
 * (boxes_). The expected report has one CR LF ended line for each source field the target lacks,
 * then the count of refused rows, then one line for each table the target lacks.
 */
#include "ledra/clsLedraDesign.h"

#include "LedraFilesTestSupport.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace DbType = platform::DbType;

namespace {

// The catalogue's Tracks (three rows) and Albums (two rows) and a table Extra go into a target
// that has Tracks without Rating and with a shorter Album, Albums with its Artist spelt in small
// letters, and no Extra.
class LedraTransferTest : public ledratest::LedraFilesFixture {
protected:
    void SetUp() override
    {
        LedraFilesFixture::SetUp();
        // "A Night at the Opera" has 20 characters, more than the target's Album width of 10, so
        // the Queen row is the one row refused. The other two albums, "Gold" and "Post", have 4
        // characters each and fit.
        addTrack(u"ABBA"_s, u"Gold"_s, 1992, 4.5, true, u"/m/abba.mp3"_s);
        addTrack(u"Queen"_s, u"A Night at the Opera"_s, 1975, 3, false, u"/m/queen.mp3"_s);
        addTrack(u"Björk"_s, u"Post"_s, 1995, 5, false, u"/m/björk.mp3"_s);
        db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1, 'ABBA', 'Gold')"_s);
        db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (2, 'Queen', 'Innuendo')"_s);
        // Extra exists only in the source, so it is reported as missing unless the transfer is
        // asked to create tables.
        platform::TableDef extra(u"Extra"_s);
        addField(extra, "Note", DbType::kText, 20);
        db_.TableDefs().Append(extra);
        db_.Execute(u"INSERT INTO Extra (Note) VALUES ('extra')"_s);
        // The source is closed here because a transfer refuses a file that is held open, as
        // ADatabaseInUseIsToldAndNothingCopied shows.
        db_.Close();

        target_ = path(u"target.ledra"_s);
        platform::Database target = create(target_);
        platform::TableDef tracks(u"Tracks"_s);
        addField(tracks, "ID", DbType::kLong);
        addField(tracks, "Artist", DbType::kText, 50);
        // A width of 10 is too short for one of the three source albums.
        addField(tracks, "Album", DbType::kText, 10);
        addField(tracks, "FullName", DbType::kText, 255);
        target.TableDefs().Append(tracks);
        platform::TableDef albums(u"Albums"_s);
        addField(albums, "AlbumID", DbType::kLong);
        // The lower-case name differs from the source's Artist only in letter case, and the
        // transfer still fills it.
        addField(albums, "artist", DbType::kText, 50);
        addField(albums, "Title", DbType::kText, 50);
        target.TableDefs().Append(albums);
        // Closing releases the target, so the transfer and targetRows can open it later.
        target.Close();
    }

    void transfer(platform::Flag createTables)
    {
        // The progress bar is skipped while cancel_ is active, as it is in the cancel test after
        // showAndCancelWhen.
        if (!cancel_.isActive())
            clsProgress().ShowProgressBar(0, u"Jubilox"_s, u"Transfering"_s, kTrue);
        design_.TransferData(path(), target_, createTables);
    }

    QStringList targetRows(const QString& sql)
    {
        // The target is opened again for each query and closed before returning, so free(target_)
        // holds afterwards.
        platform::Database target = platform::DBEngine().OpenDatabase(target_);
        QStringList found;
        platform::Recordset rs = target.OpenRecordset(sql, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            found.append(rs.Fields(0).Value().toString());
        rs.Close();
        target.Close();
        return found;
    }

    // The lines a transfer reports for the catalogue's Tracks.
    QString tracksLines() const
    {
        // Year, Rating, PlayList, Added and Comment are the source Tracks fields the target lacks,
        // listed in source field order. The refused-row count of 1 is the Queen row.
        return path() + u" Field: Tracks.Year does not exist in target "_s + target_ + u"\r\n"_s + path()
               + u" Field: Tracks.Rating does not exist in target "_s + target_ + u"\r\n"_s + path()
               + u" Field: Tracks.PlayList does not exist in target "_s + target_ + u"\r\n"_s + path()
               + u" Field: Tracks.Added does not exist in target "_s + target_ + u"\r\n"_s + path()
               + u" Field: Tracks.Comment does not exist in target "_s + target_ + u"\r\n"_s + path()
               + u" Table: Tracks rows refused by target "_s + target_ + u": 1\r\n"_s;
    }

    // Only const members of clsLedraDesign are called through it.
    const clsLedraDesign design_{};
    QString target_;
};

// The rows go into the fields both tables have, a name in another letter case being the same
// field; what could not go is reported: fields, refused rows, and tables the target lacks.
TEST_F(LedraTransferTest, RowsGoIntoTheTablesAndFieldsTheTargetHasAndTheRestIsReported)
{
    transfer(kFalse);
    // Queen is missing because its album is too long for the target; the other rows keep their ID
    // order.
    EXPECT_EQ(targetRows(u"SELECT Artist & '/' & Album FROM Tracks ORDER BY ID"_s),
              (QStringList{u"ABBA/Gold"_s, u"Björk/Post"_s}));
    // Albums' Artist values arrive in the target's field "artist", so names are matched ignoring
    // letter case.
    EXPECT_EQ(targetRows(u"SELECT artist & '/' & Title FROM Albums ORDER BY AlbumID"_s),
              (QStringList{u"ABBA/Gold"_s, u"Queen/Innuendo"_s}));
    ASSERT_EQ(reports_.requests.size(), 1);
    const platform::TextViewerRequest& report = reports_.requests[0];
    // Albums fits wholly and adds no line; the Extra line follows all the Tracks lines.
    EXPECT_EQ(report.text,
              tracksLines() + path() + u" Table: Extra does not exist in target "_s + target_ + u"\r\n"_s);
    EXPECT_EQ(report.owner, nullptr);
    EXPECT_EQ(report.heading, u"The following errors occured!"_s);
    EXPECT_EQ(report.caption, u"Database Transfer Errors"_s);
    EXPECT_EQ(report.width, 400);
    EXPECT_EQ(report.height, 300);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // After the transfer neither file is left open.
    EXPECT_TRUE(free(path()) && free(target_));
}

TEST_F(LedraTransferTest, ATableTheTargetLacksIsMadeWhenAskedFor)
{
    // With kTrue, Extra is made in the target, so its row arrives and its line is gone from the
    // report.
    transfer(kTrue);
    EXPECT_EQ(targetRows(u"SELECT Note FROM Extra"_s), QStringList{u"extra"_s});
    EXPECT_EQ(reportTexts(), QStringList{tracksLines()});
}

// A source without tables has nothing to transfer: no table without a name is missed.
TEST_F(LedraTransferTest, AnEmptySourceTransfersNothingAndReportsNothing)
{
    // A fresh file with no tables is used as the source instead of path().
    create(path(u"empty.ledra"_s)).Close();
    clsProgress().ShowProgressBar(0, u"Jubilox"_s, u"Transfering"_s, kTrue);
    design_.TransferData(path(u"empty.ledra"_s), target_, kFalse);
    EXPECT_TRUE(reports_.requests.isEmpty());
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // The target keeps its empty Tracks table, and no report is shown.
    EXPECT_EQ(targetRows(u"SELECT count(*) FROM Tracks"_s), QStringList{u"0"_s});
}

// Cancel stops before the next table: the rows copied stay, and what was found so far is shown.
TEST_F(LedraTransferTest, CancelStopsBeforeTheNextTable)
{
    QStringList messages;
    // Each change of progress message is recorded once. Cancel is asked for as soon as the message
    // names Tracks.
    showAndCancelWhen([&] {
        if (messages.isEmpty() || messages.last() != progressMessage())
            messages.append(progressMessage());
        return progressMessage().endsWith(u"Tracks"_s);
    });
    transfer(kFalse);
    // "Working" comes before any table; the Tracks message is the last one, so no later table is
    // started.
    EXPECT_EQ(messages, (QStringList{u"Working"_s, u"Please wait, Transfering: Tracks"_s}));
    EXPECT_EQ(clsProgress().GetProgressCancel(), kTrue);
    // The cancel only takes effect between tables, so Tracks keeps its 2 accepted rows.
    EXPECT_EQ(targetRows(u"SELECT count(*) FROM Tracks"_s), QStringList{u"2"_s});
    EXPECT_EQ(targetRows(u"SELECT count(*) FROM Albums"_s), QStringList{u"0"_s});
    // The report is still shown and holds only what Tracks produced.
    EXPECT_EQ(reportTexts(), QStringList{tracksLines()});
    EXPECT_TRUE(free(path()) && free(target_));
}

// A file that anyone else has open is told before anything is opened or copied.
TEST_F(LedraTransferTest, ADatabaseInUseIsToldAndNothingCopied)
{
    // The source and the target are held in turn; each pass checks that the whole transfer is
    // refused.
    for (const QString& held : {path(), target_}) {
        SCOPED_TRACE(held.toStdString());
        boxes_.boxes.clear();
        // Holding this connection during the transfer keeps the file from being used exclusively.
        platform::Database holder = platform::DBEngine().OpenDatabase(held);
        transfer(kFalse);
        holder.Close();
        // The message has the path between "Database:" and a CR-led second line.
        EXPECT_EQ(boxTexts(), QStringList{u"Database:"_s + held + u"\rcannot be used exclusively!"_s});
        EXPECT_TRUE(reports_.requests.isEmpty());
        EXPECT_EQ(targetRows(u"SELECT count(*) FROM Tracks"_s), QStringList{u"0"_s});
        EXPECT_TRUE(free(path()) && free(target_));
    }
}

TEST_F(LedraTransferTest, TablesAndFieldsWithBracketsQuotesAndOtherScripts)
{
    // The table and field names hold a closing bracket, an apostrophe, a non-Latin letter and an
    // umlaut, and one value holds an apostrophe.
    sqlite(path(), "CREATE TABLE \"in]'put\" (\"Schlü]ssel\" TEXT, \"Имя\" TEXT);"
                   "INSERT INTO \"in]'put\" VALUES ('k''1', 'новый'), ('k2', 'второй');");
    // The target's field name differs from the source's only in the case of a Cyrillic letter.
    sqlite(target_, "CREATE TABLE \"in]'put\" (\"Schlü]ssel\" TEXT, \"имя\" TEXT)");
    transfer(kFalse);
    // Inside brackets a "]" is written "]]". Both rows arrive, so name matching ignores case
    // beyond ASCII letters too.
    EXPECT_EQ(targetRows(u"SELECT [Schlü]]ssel] & '=' & [имя] FROM [in]]'put] ORDER BY 1"_s),
              (QStringList{u"k'1=новый"_s, u"k2=второй"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

} // namespace
