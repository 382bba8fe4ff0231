/*
 * Tests Recordset, the cursor over a table or a query opened from a Database. The fixture builds
 * Songs with an autoincrement ID, a primary index and a two-field index, ByArtist, with Artist
 * ascending and Year descending. It then inserts five rows whose IDs follow insertion order. Table
 * sets walk in the chosen index order, Seek through it, and write with AddNew, Edit, Update and
 * Delete. Query sets opened as dynaset, snapshot or forward-only are read-only, count only the
 * rows they have reached, and take computed column types from their values. Further tests cover
 * UTF-8 round trips, NUL refusal, empty tables, visibility to other connections, and sets closing
 * with their database.
 */
#include "platform/db/Recordset.h"

#include "DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Index.h"
#include "platform/db/TableDef.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

using namespace Qt::StringLiterals;
using dbtest::errorOf;
using platform::Database;
using platform::Field;
using platform::Index;
using platform::Recordset;
using platform::TableDef;
namespace DbError = platform::DbError;
namespace DbOpen = platform::DbOpen;
namespace DbType = platform::DbType;

namespace {

class RecordsetTest : public dbtest::DatabaseFixture {
protected:
    void SetUp() override
    {
        db_ = create();
        TableDef table(u"Songs"_s);
        Field id(u"ID"_s, DbType::kLong);
        // The database assigns ID, so the inserts below leave it out and the rows get 1 to 5 in
        // order; through a set, ID cannot be written.
        id.setAttributes(platform::DbAttribute::kAutoIncrField);
        table.Fields().Append(id);
        table.Fields().Append(Field(u"Artist"_s, DbType::kText, 50));
        table.Fields().Append(Field(u"Year"_s, DbType::kInteger));
        table.Fields().Append(Field(u"Heard"_s, DbType::kBoolean));
        table.Fields().Append(Field(u"Added"_s, DbType::kDate));
        table.Fields().Append(Field(u"Rating"_s, DbType::kDouble));
        // Key texts list fields separated by ";", each with + for ascending or - for descending;
        // only PrimaryKey is marked primary.
        for (const auto& [name, key] : {std::pair{u"PrimaryKey"_s, u"+ID"_s}, std::pair{u"ByArtist"_s, u"+Artist;-Year"_s}}) {
            Index index(name);
            index.setFields(key);
            index.setPrimary(name == u"PrimaryKey"_s);
            table.Indexes().Append(index);
        }
        db_.TableDefs().Append(table);
        // ID: 1 abba 1979, 2 Beatles 1965, 3 ABBA 1976, 4 (no artist) 2001, 5 Cher 1998
        for (const auto& [artist, year] : {std::pair{u"abba"_s, 1979}, std::pair{u"Beatles"_s, 1965},
                                           std::pair{u"ABBA"_s, 1976}, std::pair{QString(), 2001},
                                           std::pair{u"Cher"_s, 1998}})
            db_.Execute(u"INSERT INTO Songs (Artist, [Year]) VALUES ("_s
                        + (artist.isNull() ? u"NULL"_s : u'\'' + artist + u'\'') + u", "_s + QString::number(year)
                        + u')');
    }
    void TearDown() override { db_.Close(); }

    // Collects IDs from the first row (or the last) until Eof (or Bof), leaving the set past the
    // end it walked toward.
    static QList<int> walk(Recordset& rs, bool backwards = false)
    {
        QList<int> ids;
        // On an empty set MoveFirst and MoveLast raise kNoCurrentRecord, so walk needs at least
        // one row.
        backwards ? rs.MoveLast() : rs.MoveFirst();
        while (!(backwards ? rs.Bof() : rs.Eof())) {
            ids.append(rs.Fields(u"ID"_s).Value().toInt());
            backwards ? rs.MovePrevious() : rs.MoveNext();
        }
        return ids;
    }

    Database db_;
};

TEST_F(RecordsetTest, TableWalksInIndexOrder)
{
    Recordset rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    EXPECT_EQ(rs.Type(), DbOpen::kTable);
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(walk(rs), QList<int>({1, 2, 3, 4, 5}));
    // Index names match ignoring case, and Index() gives back the name as it was set, not as it
    // was declared.
    rs.setIndex(u"byartist"_s);
    EXPECT_EQ(rs.Index(), u"byartist"_s);
    // Null first; letter case ignored; the year descending within one artist.
    EXPECT_EQ(walk(rs), QList<int>({4, 1, 3, 2, 5}));
    EXPECT_EQ(walk(rs, true), QList<int>({5, 2, 3, 1, 4}));
    EXPECT_TRUE(rs.Bof());
    // At Bof, MovePrevious raises, while MoveNext goes back to the first row, ID 4.
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), DbError::kNoCurrentRecord);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(u"ID"_s).Value().toInt(), 4);
    EXPECT_EQ(errorOf([&] { rs.setIndex(u"Nope"_s); }), DbError::kNotAnIndex);
    rs.Close();
    // Once closed, the set raises kObjectClosed on every move.
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), DbError::kObjectClosed);
}

// A comparison operator, key values in index-field order (fewer than the index has is allowed),
// and the ID expected.
struct SeekCase {
    const char16_t* comparison;
    QVariantList key;
    int id; // 0: no match
};

class RecordsetSeekTest : public RecordsetTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(RecordsetSeekTest, FindsThroughTheIndex)
{
    const SeekCase& c = GetParam();
    Recordset rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    rs.setIndex(u"ByArtist"_s);
    rs.Seek(QString::fromUtf16(c.comparison), c.key);
    EXPECT_EQ(rs.NoMatch(), c.id == 0);
    if (c.id != 0)
        EXPECT_EQ(rs.Fields(u"ID"_s).Value().toInt(), c.id);
    else
        EXPECT_EQ(errorOf([&] { rs.Fields(u"Artist"_s).Value(); }), DbError::kNoCurrentRecord);
    rs.Close();
}

// In index order the rows run 4 (null), 1 (abba 1979), 3 (ABBA 1976), 2, 5. "=" with only "ABBA"
// ignores case and lands on 1979, ID 1. "<" with "abba" gives the row just before that group, ID
// 4. ">=" with {"ABBA", 1978} gives the first row at or after 1978 with years descending, 1976, ID
// 3. The text "1998" converts to the Year key.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, RecordsetSeekTest,
    ::testing::Values(SeekCase{u"=", {u"ABBA"_s}, 1}, SeekCase{u"=", {u"abba"_s, 1976}, 3},
                      SeekCase{u"=", {u"Abba"_s, 1980}, 0}, SeekCase{u"=", {QVariant()}, 4},
                      SeekCase{u">=", {u"b"_s}, 2}, SeekCase{u">", {u"abba"_s}, 2}, SeekCase{u">", {u"Cher"_s}, 0},
                      SeekCase{u"<", {u"Beatles"_s}, 3}, SeekCase{u"<=", {u"Beatles"_s}, 2},
                      SeekCase{u"<", {u"abba"_s}, 4}, SeekCase{u">=", {u"ABBA"_s, 1978}, 3},
                      SeekCase{u"=", {u"Cher"_s, u"1998"_s}, 5}));

TEST_F(RecordsetTest, SeekNeedsAnIndexAndAFittingKey)
{
    Recordset rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    // Seek needs an index set first.
    EXPECT_EQ(errorOf([&] { rs.Seek(u"="_s, {1}); }), DbError::kNoIndexSet);
    rs.setIndex(u"PrimaryKey"_s);
    // An unknown operator, or more key values than the index has fields, raises kInvalidOperation;
    // a key that cannot convert to the field type raises kConversion, while "5" converts to 5.
    EXPECT_EQ(errorOf([&] { rs.Seek(u"=="_s, {1}); }), DbError::kInvalidOperation);
    EXPECT_EQ(errorOf([&] { rs.Seek(u"="_s, {1, 2}); }), DbError::kInvalidOperation);
    EXPECT_EQ(errorOf([&] { rs.Seek(u"="_s, {u"x"_s}); }), DbError::kConversion);
    rs.Seek(u"="_s, {u"5"_s});
    EXPECT_EQ(rs.Fields(u"Artist"_s).Value().toString(), u"Cher"_s);
    // From a row found, the walk goes on in index order.
    rs.Seek(u"="_s, {2});
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(u"ID"_s).Value().toInt(), 3);
    rs.Close();
}

TEST_F(RecordsetTest, AddNewEditAndUpdateWriteOneRowEach)
{
    Recordset rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    rs.setIndex(u"PrimaryKey"_s);
    // The set stands on ID 5 before AddNew, which the check after Update relies on.
    rs.MoveLast();
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), platform::DbEditMode::kAdd);
    // A new row starts with Boolean false and every other field empty.
    EXPECT_EQ(rs.Fields(u"Heard"_s).Value(), QVariant(false));
    EXPECT_FALSE(rs.Fields(u"Artist"_s).Value().isValid());
    // Field names match ignoring case; the text "2001" below converts into the Integer field.
    rs.Fields(u"artist"_s).setValue(u"Dido"_s);
    rs.Fields(u"Year"_s).setValue(u"2001"_s);
    rs.Fields(u"Heard"_s).setValue(true);
    rs.Fields(u"Added"_s).setValue(QDateTime(QDate(2003, 1, 2), QTime(10, 11, 12)));
    rs.Fields(u"Rating"_s).setValue(2.5);
    // The autoincrement ID cannot be set; 40000 does not fit the Integer field, and "soon" cannot
    // convert to it.
    EXPECT_EQ(errorOf([&] { rs.Fields(u"ID"_s).setValue(99); }), DbError::kFieldNotUpdatable);
    EXPECT_EQ(errorOf([&] { rs.Fields(u"Year"_s).setValue(40000); }), platform::kErrOverflow);
    EXPECT_EQ(errorOf([&] { rs.Fields(u"Year"_s).setValue(u"soon"_s); }), DbError::kConversion);
    rs.Update();
    // The set stays where it was before AddNew.
    EXPECT_EQ(rs.Fields(u"ID"_s).Value().toInt(), 5);
    EXPECT_EQ(rs.RecordCount(), 6);
    rs.Seek(u"="_s, {6});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields(u"Artist"_s).Value(), QVariant(u"Dido"_s));
    EXPECT_EQ(rs.Fields(u"Year"_s).Value(), QVariant(2001));
    EXPECT_EQ(rs.Fields(u"Heard"_s).Value(), QVariant(true));
    EXPECT_EQ(rs.Fields(u"Added"_s).Value().toDateTime(), QDateTime(QDate(2003, 1, 2), QTime(10, 11, 12)));
    EXPECT_EQ(rs.Fields(u"Rating"_s).Value(), QVariant(2.5));

    rs.Edit();
    rs.Fields(u"Artist"_s).setValue(QString(51, u'x'));
    // Length is checked at Update, not at setValue: 51 characters exceed the size of 50. The edit
    // stays open, so the next setValue still works.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), DbError::kFieldTooSmall);
    rs.Fields(u"Artist"_s).setValue(QVariant());
    // Emptying a Boolean stores False, not NULL; the count of 2 is fixture row 4 and this row,
    // both with no artist and Heard False.
    rs.Fields(u"Heard"_s).setValue(QVariant());
    rs.Update();
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Songs WHERE Artist IS NULL AND Heard = False"_s).toInt(), 2);
    // Update ends the edit, so both Update and setValue raise until Edit or AddNew starts another.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), DbError::kUpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs.Fields(u"Artist"_s).setValue(u"x"_s); }), DbError::kUpdateWithoutEdit);

    // After Delete the set stays on the removed row, and reading it raises until the set moves.
    rs.Delete();
    EXPECT_EQ(errorOf([&] { rs.Fields(u"Artist"_s).Value(); }), DbError::kRecordDeleted);
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields(u"ID"_s).Value().toInt(), 5);
    EXPECT_EQ(rs.RecordCount(), 5);
    rs.Close();
}

// Rows written one after another through one set: each keeps its own texts, whatever the
// texts before it held (longer, shorter, beyond ASCII, a half of a surrogate pair, none), and
// its own fields when the rows set different ones.
TEST_F(RecordsetTest, RowsWrittenInTurnKeepTheirOwnValues)
{
    // A lone high surrogate between two letters, which UTF-8 cannot carry as it is.
    const QString loneHalf = u"a"_s + QChar(0xD800) + u"b"_s;
    const QList<QVariant> artists = {u"Long artist name here"_s, u"Zo\u00eb"_s, u"Ab"_s, QString(),
                                     u"\u65e5\u672c\u306e"_s, u"x"_s, loneHalf, u"Plain again"_s, QVariant()};
    Recordset rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    for (qsizetype i = 0; i < artists.size(); ++i) {
        rs.AddNew();
        rs.Fields(u"Artist"_s).setValue(artists[i]);
        if (i % 2 == 0)
            rs.Fields(u"Year"_s).setValue(int(3000 + i));
        rs.Update();
    }
    rs.Close();
    for (qsizetype i = 0; i < artists.size(); ++i) {
        SCOPED_TRACE(i);
        // The new rows follow the fixture's five IDs, starting at 6.
        const QString id = QString::number(6 + i);
        // What the UTF-8 of the text reads back as: a lone half of a pair cannot be kept as such.
        const QVariant artist =
            artists[i].isValid() ? QVariant(QString::fromUtf8(artists[i].toString().toUtf8())) : QVariant();
        EXPECT_EQ(first(db_, u"SELECT Artist FROM Songs WHERE ID = "_s + id), artist);
        EXPECT_EQ(first(db_, u"SELECT [Year] FROM Songs WHERE ID = "_s + id),
                  i % 2 == 0 ? QVariant(int(3000 + i)) : QVariant());
    }
}

// SQLite would keep such text, but no SQL text can name it: it would never be found again.
TEST_F(RecordsetTest, TextHoldingANulIsRefusedWhereItIsGiven)
{
    // The NUL first, within and last, in a short text and in one longer than a scan takes at once.
    const QString longer = u"0123456789abcdefghijklmnopqrstuvwxyzABCD"_s;
    // longer has 40 characters, so the NUL sits at positions 1, 0, 17 and 40 across the four
    // texts.
    const QString texts[] = {u"a"_s + QChar(0) + u"b"_s, QChar(0) + longer, longer.left(17) + QChar(0) + longer.mid(17),
                             longer + QChar(0)};
    Recordset rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    rs.AddNew();
    for (const QString& nul : texts)
        EXPECT_EQ(errorOf([&] { rs.Fields(u"Artist"_s).setValue(nul); }), DbError::kInvalidArgument) << nul.size();
    rs.Fields(u"Year"_s).setValue(1990);
    rs.Update();
    rs.Close();
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Songs WHERE Artist IS NULL AND [Year] = 1990"_s).toInt(), 1);
}

TEST_F(RecordsetTest, AnEmptyTableHasNoCurrentRecord)
{
    db_.Execute(u"DELETE FROM Songs"_s);
    Recordset rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
    // On an empty table every move and Edit raise kNoCurrentRecord.
    EXPECT_EQ(errorOf([&] { rs.MoveLast(); }), DbError::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), DbError::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), DbError::kNoCurrentRecord);
    // AddNew and Update still work, and the count follows the new row.
    rs.AddNew();
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.Close();
}

TEST_F(RecordsetTest, QueryCountsTheRowsReached)
{
    Recordset rs = db_.OpenRecordset(u"SELECT ID, Artist, Heard FROM Songs ORDER BY ID"_s, DbOpen::kDynaset);
    EXPECT_EQ(rs.Type(), DbOpen::kDynaset);
    EXPECT_FALSE(rs.Eof());
    // RecordCount reports the rows reached so far: 1 on opening, 2 after MoveNext, and all 5 once
    // MoveLast has reached the end.
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(rs.Fields(0).Value(), QVariant(5));
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(u"artist"_s).Value(), QVariant(u"abba"_s));
    EXPECT_EQ(rs.Fields(u"Heard"_s).Value(), QVariant(false));
    EXPECT_EQ(rs.Fields().Count(), 3);
    EXPECT_EQ(rs.Fields(1).Name(), u"Artist"_s);
    // A column taken straight from a table keeps its declared type and size.
    EXPECT_EQ(rs.Fields(1).Type(), DbType::kText);
    EXPECT_EQ(rs.Fields(1).Size(), 50);
    EXPECT_EQ(errorOf([&] { rs.Fields(u"Nope"_s); }), DbError::kItemNotFound);
    // Query sets are read-only: adding rows and setting fields both raise kReadOnly.
    EXPECT_EQ(errorOf([&] { rs.AddNew(); }), DbError::kReadOnly);
    EXPECT_EQ(errorOf([&] { rs.Fields(u"Artist"_s).setValue(u"x"_s); }), DbError::kReadOnly);
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), DbError::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.Fields(0).Value(); }), DbError::kNoCurrentRecord);
    // From past the end, MovePrevious comes back to the last row.
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields(0).Value(), QVariant(5));
    rs.Close();

    // WHERE False gives no row, so the snapshot starts at both Bof and Eof.
    Recordset none = db_.OpenRecordset(u"SELECT * FROM Songs WHERE False"_s, DbOpen::kSnapshot);
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { none.MoveLast(); }), DbError::kNoCurrentRecord);
    none.Close();
}

TEST_F(RecordsetTest, ComputedColumnsTakeTheTypeOfWhatTheyHold)
{
    // Computed columns take their type from their values: COUNT gives Long, & on text gives Text,
    // and AVG gives Double. SUM is 1979+1965+1976+2001+1998 = 9919.
    Recordset rs = db_.OpenRecordset(u"SELECT COUNT(*) AS CountOf, SUM(Year) AS SumOf, 'x' & Artist AS Expr1, "
                                     "AVG(Year) AS Mean FROM Songs"_s,
                                     DbOpen::kSnapshot);
    EXPECT_EQ(rs.Fields(u"CountOf"_s).Type(), DbType::kLong);
    EXPECT_EQ(rs.Fields(u"CountOf"_s).Value(), QVariant(5));
    EXPECT_EQ(rs.Fields(u"SumOf"_s).Value(), QVariant(9919));
    EXPECT_EQ(rs.Fields(u"Expr1"_s).Type(), DbType::kText);
    EXPECT_EQ(rs.Fields(u"Mean"_s).Type(), DbType::kDouble);
    rs.Close();
}

TEST_F(RecordsetTest, AQuerySetLetsItsConnectionWrite)
{
    Recordset rs = db_.OpenRecordset(u"SELECT ID, Artist FROM Songs ORDER BY ID"_s, DbOpen::kSnapshot);
    rs.MoveNext();
    // The write commits while the set is open, and the set stays on its row.
    db_.Execute(u"UPDATE Songs SET Artist = 'Changed' WHERE ID = 4"_s);
    // The set is on ID 2, whose value was already read, and nothing there changed.
    EXPECT_EQ(rs.Fields(u"Artist"_s).Value(), QVariant(u"Beatles"_s));
    Database other = platform::DBEngine().OpenDatabase(path());
    // A second connection sees the change, so the open set did not hold the write back.
    EXPECT_EQ(first(other, u"SELECT Artist FROM Songs WHERE ID = 4"_s), QVariant(u"Changed"_s));
    other.Close();
    rs.MoveNext();
    rs.MoveNext();
    // Moving on to ID 4 reads the new value.
    EXPECT_EQ(rs.Fields(u"Artist"_s).Value(), QVariant(u"Changed"_s));
    EXPECT_EQ(rs.Fields(u"ID"_s).Value(), QVariant(4));
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(u"ID"_s).Value(), QVariant(1));
    rs.Close();
    // A second Close raises kObjectClosed.
    EXPECT_EQ(errorOf([&] { rs.Close(); }), DbError::kObjectClosed);
}

TEST_F(RecordsetTest, RowsWrittenThroughASetReachOtherUsers)
{
    // Opens a fresh connection for every count, so it sees only committed rows.
    const auto countElsewhere = [&] {
        Database other = platform::DBEngine().OpenDatabase(path());
        const int rows = first(other, u"SELECT count(*) FROM Songs"_s).toInt();
        other.Close();
        return rows;
    };
    Recordset rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    const auto add = [&] {
        rs.AddNew();
        rs.Fields(u"Artist"_s).setValue(u"New"_s);
        rs.Update();
    };
    // Gathered rows are committed before the database writes anything else ...
    add();
    db_.Execute(u"UPDATE Songs SET Year = 1 WHERE Artist = 'New'"_s);
    EXPECT_EQ(countElsewhere(), 6);
    // ... when the set closes ...
    add();
    rs.Close();
    EXPECT_EQ(countElsewhere(), 7);
    // ... and soon after the last write when nothing else happens.
    rs = db_.OpenRecordset(u"Songs"_s, DbOpen::kTable);
    add();
    QElapsedTimer waited;
    waited.start();
    // Polls for up to 10 seconds, running the event loop between checks in 50 ms slices, until the
    // third row shows up.
    while (countElsewhere() == 7 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(countElsewhere(), 8);
    rs.Close();
}

TEST_F(RecordsetTest, ClosingTheDatabaseClosesItsSets)
{
    Recordset query = db_.OpenRecordset(u"SELECT * FROM Songs"_s, DbOpen::kForwardOnly);
    Recordset table = db_.OpenRecordset(u"Songs"_s);
    EXPECT_EQ(table.Type(), DbOpen::kTable);
    EXPECT_EQ(query.Type(), DbOpen::kForwardOnly);
    // Database is a handle: closing a copy closes the shared database and every set opened from
    // it.
    Database copy = db_;
    copy.Close();
    EXPECT_EQ(errorOf([&] { query.MoveNext(); }), DbError::kObjectClosed);
    EXPECT_EQ(errorOf([&] { table.MoveNext(); }), DbError::kObjectClosed);
    // A default-built Recordset was never opened, so it raises kErrObjectNotSet instead of
    // kObjectClosed.
    EXPECT_EQ(errorOf([] { Recordset().MoveNext(); }), platform::kErrObjectNotSet);
    // Gives db_ a new open database so TearDown has one to close.
    db_ = create(u"again.ledra"_s);
}

TEST_F(RecordsetTest, SourcesMustBeTablesOrSelects)
{
    // A bare name must be an existing table, and only a select can open as a query; other
    // statements raise kInvalidOperation.
    EXPECT_EQ(errorOf([&] { db_.OpenRecordset(u"Missing"_s); }), DbError::kNoSuchTable);
    EXPECT_EQ(errorOf([&] { db_.OpenRecordset(u"SELECT * FROM Songs"_s, DbOpen::kTable); }),
              DbError::kInvalidOperation);
    EXPECT_EQ(errorOf([&] { db_.OpenRecordset(u"DELETE FROM Songs"_s); }), DbError::kInvalidOperation);
    // A bracketed table name is accepted even as a snapshot and gives all six columns.
    Recordset bracketed = db_.OpenRecordset(u"[Songs]"_s, DbOpen::kSnapshot);
    EXPECT_EQ(bracketed.Fields().Count(), 6);
    bracketed.Close();
}

} // namespace
