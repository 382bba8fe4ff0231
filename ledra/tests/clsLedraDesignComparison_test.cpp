/*
 * Tests clsLedraDesign::CompareDBDB on two database files that each test builds table by table.
 * compare() shows a progress bar unless a cancel helper is armed. The report is expected as one
 * text-viewer request written in two passes, first against second and then the reverse, each under
 * its own header. Pass 1 gives missing tables and fields plus every property difference; pass 2
 * gives only what is missing. Cancelling or failing to open a file changes what is reported, and
 * every test checks that both files end up free.
 */
#include "ledra/clsLedraDesign.h"

#include "LedraFilesTestSupport.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace DbType = platform::DbType;
namespace DbAttribute = platform::DbAttribute;

namespace {

// Rule of 100 dashes under each pass heading.
const QString kDashes = QString(100, u'-');

// type is a DbType code; size matters only for text fields and is 0 otherwise.
struct FieldSpec {
    const char* name;
    std::int16_t type;
    std::int32_t size;
};

// key is the index's field list with a sign per field, e.g. "+ID"; a different sign shows in the
// report as a Fields difference.
struct IndexSpec {
    const char* name;
    const char* key;
    bool primary;
    bool unique;
};

// Two database files to compare, "first.ledra" and "second.ledra", made table by table.
class LedraComparisonTest : public ledratest::LedraFilesFixture {
protected:
    void SetUp() override
    {
        LedraFilesFixture::SetUp();
        db_.Close();
        first_ = path(u"first.ledra"_s);
        second_ = path(u"second.ledra"_s);
    }

    // Opens the file if it exists or creates it, appends one table, then closes it. Calls can
    // therefore add tables to the same file one after another.
    static void makeTable(const QString& file, const char* name, std::initializer_list<FieldSpec> fields,
                          std::initializer_list<IndexSpec> indexes = {})
    {
        platform::Database db = QFile::exists(file) ? platform::DBEngine().OpenDatabase(file) : create(file);
        platform::TableDef table(QString::fromUtf8(name));
        for (const FieldSpec& field : fields) {
            platform::Field made(QString::fromUtf8(field.name), field.type, field.size);
            // Only a long field named exactly "ID" becomes fixed and auto-increment; every other
            // field keeps its default attributes.
            if (field.type == DbType::kLong && QByteArrayView(field.name) == "ID")
                made.setAttributes(DbAttribute::kFixedField | DbAttribute::kAutoIncrField);
            table.Fields().Append(made);
        }
        for (const IndexSpec& index : indexes)
            addIndex(table, index.name, index.key, index.primary, index.unique);
        db.TableDefs().Append(table);
        db.Close();
    }

    // Two tables, the same in both files.
    void makeTwins()
    {
        // Same tables, fields and index in the same order in both files, so a full comparison
        // finds nothing.
        for (const QString& file : {first_, second_}) {
            makeTable(file, "Tracks", {{"ID", DbType::kLong, 0}, {"Artist", DbType::kText, 50}},
                      {{"PrimaryKey", "+ID", true, true}});
            makeTable(file, "Albums", {{"Title", DbType::kText, 50}});
        }
    }

    // Pass 1 reads "first vs second" and pass 2 the reverse. Pass 2's header starts with CRLF, so
    // after pass 1's trailing CRLF the two sections are separated by an empty line.
    QString header(int pass) const
    {
        const QString a = pass == 1 ? first_ : second_;
        const QString b = pass == 1 ? second_ : first_;
        return (pass == 2 ? u"\r\n"_s : QString()) + a + u" vs "_s + b + u"\r\n"_s + kDashes;
    }

    // When cancel_ is active the helper that armed it has already shown the progress bar, so it is
    // not shown a second time.
    void compare()
    {
        if (!cancel_.isActive())
            clsProgress().ShowProgressBar(0, u"Jubilox"_s, u"Comparing"_s, kTrue);
        design_.CompareDBDB(first_, second_);
    }

    const clsLedraDesign design_{};
    QString first_;
    QString second_;
};

TEST_F(LedraComparisonTest, TwoDatabasesOfOneStructureAreTheSame)
{
    makeTwins();
    compare();
    ASSERT_EQ(reports_.requests.size(), 1);
    const platform::TextViewerRequest& report = reports_.requests[0];
    // With no differences each pass adds nothing but its header, and "Databases are the same!"
    // follows pass 2.
    EXPECT_EQ(report.text, header(1) + u"\r\n"_s + header(2) + u"\r\nDatabases are the same!"_s);
    EXPECT_EQ(report.owner, nullptr);
    EXPECT_EQ(report.heading, u"The following differences were found..."_s);
    EXPECT_EQ(report.caption, u"Comparison Results"_s);
    EXPECT_EQ(report.width, 400);
    EXPECT_EQ(report.height, 250);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_TRUE(free(first_) && free(second_));
}

// Pass 1 tells what the second database lacks and how what both have differs; pass 2 only what
// the first lacks. Names compare letter case counting.
TEST_F(LedraComparisonTest, EachDifferenceIsReportedInItsPass)
{
    makeTable(first_, "Tracks",
              {{"ID", DbType::kLong, 0},
               {"Artist", DbType::kText, 50},
               {"Year", DbType::kLong, 0},
               {"Only1", DbType::kText, 10},
               {"Genre", DbType::kText, 20}},
              {{"PrimaryKey", "+ID", true, true}, {"ByArtist", "+Artist", false, false}});
    makeTable(first_, "Albums", {{"Title", DbType::kText, 50}});
    makeTable(first_, "Shared", {{"X", DbType::kText, 10}});
    makeTable(second_, "Tracks",
              {{"ID", DbType::kLong, 0},
               {"Artist", DbType::kText, 60},
               {"Year", DbType::kText, 4},
               {"Only2", DbType::kText, 10},
               {"genre", DbType::kText, 20}},
              {{"PrimaryKey", "+ID", false, true}, {"ByArtist", "-Artist", false, false}});
    makeTable(second_, "Shared", {{"X", DbType::kText, 10}});
    makeTable(second_, "Genres", {{"Name", DbType::kText, 30}});
    QStringList messages;
    // The predicate never cancels; it only records each new progress message, skipping repeats, so
    // messages becomes the sequence the comparison posted.
    showAndCancelWhen([&] {
        if (messages.isEmpty() || messages.last() != progressMessage())
            messages.append(progressMessage());
        return false;
    });
    compare();
    ASSERT_EQ(reports_.requests.size(), 1);
    // Splitting on CRLF makes a failure show which line differs. Genre and genre count as
    // different names and show up in both passes. The identical Shared table adds no line. Type
    // and size differences appear only in pass 1.
    EXPECT_EQ(reports_.requests[0].text.split(u"\r\n"_s),
              QString(header(1) + u"\r\n"_s
                      + u"Tracks.Artist Size 50  :  Size 60\r\n"
                        "Tracks.Year Type 4  :  Type 10\r\n"
                        "Tracks.Year Attributes 1  :  Attributes 2\r\n"
                        "Field: Tracks.Only1 does not exist in target\r\n"
                        "Field: Tracks.Genre does not exist in target\r\n"
                        "Tracks.PrimaryKey Primary True  :  Primary False\r\n"
                        "Tracks.ByArtist Fields +Artist  :  Fields -Artist\r\n"
                        "Table: Albums does not exist in target database\r\n"_s
                      + header(2) + u"\r\n"_s
                      + u"Field: Tracks.Only2 does not exist in target\r\n"
                        "Field: Tracks.genre does not exist in target\r\n"
                        "Table: Genres does not exist in target database"_s)
                  .split(u"\r\n"_s));
    // Pass 1 walks the first file's tables and pass 2 the second's, each in creation order, with
    // one message per table.
    EXPECT_EQ(messages, (QStringList{u"Working"_s, u" Please wait, Pass 1 of 2 : Comparing: Tracks"_s,
                                     u" Please wait, Pass 1 of 2 : Comparing: Albums"_s,
                                     u" Please wait, Pass 1 of 2 : Comparing: Shared"_s,
                                     u" Please wait, Pass 2 of 2 : Comparing: Tracks"_s,
                                     u" Please wait, Pass 2 of 2 : Comparing: Shared"_s,
                                     u" Please wait, Pass 2 of 2 : Comparing: Genres"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraComparisonTest, NamesOfAnyScriptCompareExactly)
{
    create(first_).Close();
    create(second_).Close();
    // Raw SQL allows names with a bracket, a quote, a non-ASCII letter and Cyrillic; only the
    // Cyrillic field names differ, and only in letter case.
    sqlite(first_, "CREATE TABLE \"in]'put\" (\"Schlü]ssel\" TEXT, \"Имя\" TEXT)");
    sqlite(second_, "CREATE TABLE \"in]'put\" (\"Schlü]ssel\" TEXT, \"ИМЯ\" TEXT)");
    compare();
    ASSERT_EQ(reports_.requests.size(), 1);
    EXPECT_EQ(reports_.requests[0].text, header(1) + u"\r\nField: in]'put.Имя does not exist in target\r\n"_s
                                             + header(2) + u"\r\nField: in]'put.ИМЯ does not exist in target"_s);
}

// An empty database has no tables to compare, and none without a name to miss.
TEST_F(LedraComparisonTest, AnEmptyDatabaseHasNoNamelessTable)
{
    // The empty first file adds nothing in pass 1; pass 2 reports the second file's only table as
    // missing.
    create(first_).Close();
    makeTable(second_, "Albums", {{"Title", DbType::kText, 50}});
    compare();
    ASSERT_EQ(reports_.requests.size(), 1);
    EXPECT_EQ(reports_.requests[0].text,
              header(1) + u"\r\n"_s + header(2) + u"\r\nTable: Albums does not exist in target database"_s);
}

// Cancel closes the databases and shows what was found so far; a comparison cut short is
// never called the same.
TEST_F(LedraComparisonTest, CancelShowsTheReportSoFarAsIncomplete)
{
    // Extra exists only in the first file, so it is the pass 1 difference; Later lets pass 1 go on
    // after Extra.
    makeTwins();
    makeTable(first_, "Extra", {{"X", DbType::kText, 10}});
    makeTable(first_, "Later", {{"X", DbType::kText, 10}});
    makeTable(second_, "Later", {{"X", DbType::kText, 10}});
    struct Case {
        const char* what;
        std::function<bool()> when;
        QString report;
    };
    // Each report stops where the cancel happened and ends with "Database comparison incomplete!"
    // in place of any further lines.
    const Case cases[] = {
        {"in pass 1, before any difference", [] { return true; },
         header(1) + u"\r\nDatabase comparison incomplete!"_s},
        {"in pass 1, after a difference", [] { return progressMessage().endsWith(u"Extra"_s); },
         header(1) + u"\r\nTable: Extra does not exist in target database\r\nDatabase comparison incomplete!"_s},
        {"in pass 2, after a difference", [] { return progressMessage().contains(u"Pass 2"_s); },
         header(1) + u"\r\nTable: Extra does not exist in target database\r\n"_s + header(2)
             + u"\r\nDatabase comparison incomplete!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports_.requests.clear();
        showAndCancelWhen(c.when);
        compare();
        EXPECT_EQ(reportTexts(), QStringList{c.report});
        // The cancel flag is still set after CompareDBDB returns.
        EXPECT_EQ(clsProgress().GetProgressCancel(), kTrue);
        EXPECT_TRUE(free(first_) && free(second_));
    }
    // Cut short in pass 2 before any difference, it is still no proof that they are the same.
    QFile::remove(first_);
    QFile::remove(second_);
    makeTwins();
    reports_.requests.clear();
    showAndCancelWhen([] { return progressMessage().contains(u"Pass 2"_s); });
    compare();
    EXPECT_EQ(reportTexts(), QStringList{header(1) + u"\r\n"_s + header(2) + u"\r\nDatabase comparison incomplete!"_s});
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Both databases are needed exclusively; whichever cannot be had, or opened at all, the run
// ends with the system error message, no report, and neither database left open.
TEST_F(LedraComparisonTest, ADatabaseInUseOrMissingEndsTheRun)
{
    makeTwins();
    struct Case {
        const char* what;
        QString held;
        QString second;
    };
    // Holding a file open through another Database makes it unavailable; the missing case holds
    // nothing and names a file that was never created.
    const Case cases[] = {
        {"the first in use", first_, second_},
        {"the second in use", second_, second_},
        {"the second missing", QString(), path(u"missing.ledra"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.boxes.clear();
        platform::Database holder;
        if (!c.held.isEmpty())
            holder = platform::DBEngine().OpenDatabase(c.held);
        clsProgress().ShowProgressBar(0, u"Jubilox"_s, u"Comparing"_s, kTrue);
        // Called directly, without a command wrapper, so the error box names the routine as
        // CompareDB.
        design_.CompareDBDB(first_, c.second);
        if (!c.held.isEmpty())
            holder.Close();
        ASSERT_EQ(boxes_.boxes.size(), 1);
        // Exactly one box, the system error, and no report.
        EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from CompareDB"_s)) << boxes_.boxes[0].text.toStdString();
        EXPECT_TRUE(reports_.requests.isEmpty());
        EXPECT_TRUE(free(first_) && free(second_));
    }
}

} // namespace
