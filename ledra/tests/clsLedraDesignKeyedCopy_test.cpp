#include "ledra/clsLedraDesign.h"

#include "LedraTestSupport.h"
#include "dialogs/progress/clsProgress.h"
#include "dialogs/progress/frmProgress.h"
#include "dialogs/progress/modProgress.h"

#include <QPushButton>
#include <QTimer>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace DbType = platform::DbType;

namespace {

// Rows come from "Incoming" (texts) of a second database into "Stock" of the first, matched on
// the key field "Code".
class LedraKeyedCopyTest : public ledratest::LedraFixture {
protected:
    void SetUp() override
    {
        LedraFixture::SetUp();
        source_ = platform::DBEngine().CreateDatabase(path(u"source.ledra"_s), u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        platform::TableDef incoming(u"Incoming"_s);
        for (const char* name : {"Code", "Name", "Count", "Day", "Small", "Extra"})
            addField(incoming, name, DbType::kText, 60);
        source_.TableDefs().Append(incoming);
        platform::TableDef stock(u"Stock"_s);
        addField(stock, "Code", DbType::kText, 20);
        addField(stock, "Name", DbType::kText, 10);
        addField(stock, "Count", DbType::kLong);
        addField(stock, "Day", DbType::kDate);
        addField(stock, "Small", DbType::kInteger);
        addField(stock, "Note", DbType::kText, 10);
        db_.TableDefs().Append(stock);
    }
    void TearDown() override
    {
        clsProgress().KillProgressBar();
        if (isOpen())
            source_.Close();
        LedraFixture::TearDown();
    }

    void incoming(const QString& values)
    {
        source_.Execute(u"INSERT INTO Incoming (Code, Name, Count, Day, Small, Extra) VALUES ("_s + values + u')');
    }
    void stock(const QString& values)
    {
        db_.Execute(u"INSERT INTO Stock (Code, Name, Count, Note) VALUES ("_s + values + u')');
    }
    void copy(const QString& keys = u"Code"_s)
    {
        design_.CopyTableData2(source_, db_, u"Incoming"_s, u"Stock"_s, keys);
    }
    QStringList stockRows()
    {
        return column(u"SELECT Code & '/' & Name & '/' & Count & '/' & Note FROM Stock ORDER BY Code, Name"_s);
    }
    // The rows of Stock as another user of the file sees them.
    int committedStockRows() const
    {
        sqlite3* other = nullptr;
        sqlite3_open_v2(path().toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(other, "SELECT count(*) FROM Stock", -1, &count, nullptr);
        const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        sqlite3_close(other);
        return rows;
    }

    const clsLedraDesign design_{};
    platform::Database source_;
};

TEST_F(LedraKeyedCopyTest, AnEmptySourceChangesNothing)
{
    stock(u"'A', 'old', 1, 'n'"_s);
    copy();
    EXPECT_EQ(stockRows(), QStringList({u"A/old/1/n"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// A source row replaces every target row with its key, repeated ones included.
TEST_F(LedraKeyedCopyTest, ReplacesTheRowsOfAKeyAndAddsNewKeys)
{
    stock(u"'A', 'old', 1, 'n'"_s);
    stock(u"'A', 'older', 2, 'n'"_s);
    stock(u"'B', 'kept', 3, 'n'"_s);
    incoming(u"'A', 'new', '10', NULL, NULL, 'x'"_s);
    incoming(u"'C', 'added', '20', NULL, NULL, 'x'"_s);
    copy();
    EXPECT_EQ(stockRows(), QStringList({u"A/new/10/"_s, u"B/kept/3/n"_s, u"C/added/20/"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Texts take the text, numbers the number the text starts with, dates a text that reads as
// one; anything else leaves the field as a new row has it.
TEST_F(LedraKeyedCopyTest, EachValueIsConvertedByItsTargetFieldsType)
{
    incoming(u"'1', NULL, ' 12abc', '6/5/2001', '-3.5', 'x'"_s);
    incoming(u"'2', 'two', 'x12', 'not a date', NULL, 'x'"_s);
    incoming(u"'3', 'three', NULL, '2001-05-07 10:20:30', '1e2', 'x'"_s);
    copy();
    EXPECT_EQ(column(u"SELECT Code & '|' & Name & '|' & Count & '|' & Day & '|' & Small & '|' & Note FROM Stock "
                     "ORDER BY Code"_s),
              QStringList({u"1||12|2001-05-06 00:00:00|-4|"_s, u"2|two|0||0|"_s, u"3|three|0|2001-05-07 10:20:30|100|"_s}));
    // A Null text arrives as empty text; a date that is none, and a field the source lacks, stay Null.
    EXPECT_EQ(column(u"SELECT Code FROM Stock WHERE Name = ''"_s), QStringList({u"1"_s}));
    EXPECT_EQ(column(u"SELECT count(*) FROM Stock WHERE Day IS NULL"_s), QStringList({u"1"_s}));
    EXPECT_EQ(column(u"SELECT count(*) FROM Stock WHERE Note IS NULL"_s), QStringList({u"3"_s}));
}

// The old rows of a key go only when its new row is saved: a value the target refuses, while
// the row is built or saved, leaves them, and ends the copy.
TEST_F(LedraKeyedCopyTest, ARowThatFailsLeavesTheOldRowsOfItsKey)
{
    struct Case {
        const char* what;
        QString row;
    };
    const Case cases[] = {
        {"a number past the field's range", u"'A', 'new', '1', NULL, '99999', 'x'"_s},
        {"a text longer than its field", u"'A', 'much too long', '1', NULL, '1', 'x'"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db_.Execute(u"DELETE FROM Stock"_s);
        source_.Execute(u"DELETE FROM Incoming"_s);
        boxes_.boxes.clear();
        stock(u"'A', 'old', 1, 'n'"_s);
        stock(u"'A', 'older', 2, 'n'"_s);
        incoming(u"'0', 'first', '5', NULL, NULL, 'x'"_s);
        incoming(c.row);
        incoming(u"'Z', 'last', '9', NULL, NULL, 'x'"_s);
        copy();
        EXPECT_EQ(stockRows(), QStringList({u"0/first/5/"_s, u"A/old/1/n"_s, u"A/older/2/n"_s}));
        EXPECT_EQ(committedStockRows(), 3);
        ASSERT_EQ(boxes_.boxes.size(), 1);
        EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from CopyTableData2"_s)) << boxes_.boxes[0].text.toStdString();
    }
}

TEST_F(LedraKeyedCopyTest, WithoutKeyFieldsRowsAreAddedAndNoneDeleted)
{
    stock(u"'A', 'old', 1, 'n'"_s);
    incoming(u"'A', 'new', '10', NULL, NULL, 'x'"_s);
    copy(QString());
    copy(u"  "_s);
    EXPECT_EQ(stockRows(), QStringList({u"A/new/10/"_s, u"A/new/10/"_s, u"A/old/1/n"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Key values are matched whole: a "|" in one is part of it, and an empty one is a Null.
TEST_F(LedraKeyedCopyTest, KeyValuesAreMatchedWhole)
{
    stock(u"'a', 'plain a', 1, 'n'"_s);
    stock(u"'b', 'plain b', 2, 'n'"_s);
    stock(u"'a|b', 'old', 3, 'n'"_s);
    stock(u"NULL, 'no code', 4, 'n'"_s);
    incoming(u"'a|b', 'new', '30', NULL, NULL, 'x'"_s);
    incoming(u"NULL, 'null code', '40', NULL, NULL, 'x'"_s);
    copy();
    EXPECT_EQ(stockRows(),
              QStringList({u"/null code/40/"_s, u"a/plain a/1/n"_s, u"a|b/new/30/"_s, u"b/plain b/2/n"_s}));
    // With two key fields, each value goes with its own field.
    incoming(u"'a', 'plain a', '50', NULL, NULL, 'x'"_s);
    copy(u"Code|Name"_s);
    EXPECT_EQ(column(u"SELECT Code & '/' & Name & '/' & Count FROM Stock WHERE Code = 'a'"_s),
              QStringList({u"a/plain a/50"_s}));
}

TEST_F(LedraKeyedCopyTest, TablesAndFieldsWithBracketsQuotesAndOtherScripts)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE \"in]'put\" (\"Schlü]ssel\" TEXT, \"Имя\" TEXT);"
                                "CREATE TABLE \"out]'put\" (\"Schlü]ssel\" TEXT, \"Имя\" TEXT);"
                                "INSERT INTO \"in]'put\" VALUES ('k''1', 'новый'), ('k2', 'второй');"
                                "INSERT INTO \"out]'put\" VALUES ('k''1', 'старый'), ('k3', 'третий');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    design_.CopyTableData2(db_, db_, u"in]'put"_s, u"out]'put"_s, u"Schlü]ssel"_s);
    EXPECT_EQ(column(u"SELECT [Schlü]]ssel] & '=' & [Имя] FROM [out]]'put] ORDER BY 1"_s),
              QStringList({u"k'1=новый"_s, u"k2=второй"_s, u"k3=третий"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Cancel in the progress dialog stops the copy before the next row; the rows saved stay.
TEST_F(LedraKeyedCopyTest, CancelStopsBeforeTheNextRow)
{
    for (int i = 1; i <= 6; ++i)
        incoming(u"'"_s + QString::number(i) + u"', 'n', '1', NULL, NULL, 'x'"_s);
    clsProgress().ShowProgressBar(0, u"Copy"_s, u"Rows"_s, kTrue);
    boxes_.answer(platform::MessageResult::kYes); // "Are you sure you wish to cancel?"
    int savedAtCancel = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int saved = committedStockRows();
        if (saved >= 2 && savedAtCancel < 0) {
            savedAtCancel = saved;
            modProgress::state().form->cmdCancel->click();
        }
    });
    watch.start(0);
    copy();
    watch.stop();
    EXPECT_GE(savedAtCancel, 2);
    EXPECT_LT(savedAtCancel, 6);
    EXPECT_EQ(committedStockRows(), savedAtCancel);
    EXPECT_EQ(clsProgress().GetProgressCancel(), kTrue);

    // Cancelled before the first row, nothing is copied.
    db_.Execute(u"DELETE FROM Stock"_s);
    copy();
    EXPECT_EQ(committedStockRows(), 0);
}

} // namespace
