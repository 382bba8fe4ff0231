/*
 * Tests clsLedraSQL, which builds SQL from lists of field names, values and operators joined by a
 * separator, and runs it on the fixture database. FormatForSQL turns one text value into a literal
 * of its field's type. FormatSQLClause joins such literals into a WHERE clause or a comma list,
 * and the lookup, count, add, update and delete members build on these. A failing member shows one
 * message box ending "from <member> via IsLockError". A lock held by another connection is retried
 * and, if it lasts, ends in a lock warning.
 */
#include "ledra/clsLedraSQL.h"

#include "LedraTestSupport.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ScriptedInputBoxPresenter.h"

#include <QTimer>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

class LedraSQLTest : public ledratest::LedraFixture {
protected:
    void SetUp() override
    {
        LedraFixture::SetUp();
        // The first two artists differ only in letter case, and the last row has no artist, year 0
        // and PlayList set.
        addTrack(u"ABBA"_s, u"Gold"_s, 1992, 4.5, false, u"/m/abba/gold.mp3"_s);
        addTrack(u"Abba"_s, u"Arrival"_s, 1976, 4, false, u"/m/abba/arrival.mp3"_s);
        addTrack(u"Beatles"_s, u"Help!"_s, 1965, 5, false, u"/m/beatles/help.mp3"_s);
        addTrack(QString(), QString(), 0, 0, true, u"/m/list.m3u"_s);
    }

    platform::Field field(const QString& name) { return db_.TableDefs().Item(u"Tracks"_s).Fields().Item(name); }

    QString clause(const QString& fields, const QString& values, const QString& ops, platform::Flag where,
                   const QString& andOr)
    {
        // The separator is always "|" here; other tests call FormatSQLClause directly for other
        // separators.
        return sql_.FormatSQLClause(db_, u"Tracks"_s, fields, values, ops, u"|"_s, where, andOr);
    }

    const clsLedraSQL sql_{};
};

TEST_F(LedraSQLTest, ClausesAreWrittenExactly)
{
    // With no operators each pair uses "=", and one pair needs no connector.
    EXPECT_EQ(clause(u"Album"_s, u"Best of"_s, QString(), kTrue, QString()), u" WHERE ([Album] = 'Best of')"_s);
    // AND splits the pairs into parenthesised groups, while OR stays inside a group. Here Artist
    // stands alone and Year OR Rating share the second group.
    EXPECT_EQ(clause(u"Artist|Year|Rating"_s, u"A|1999|2.5"_s, QString(), kTrue, u"AND|OR"_s),
              u" WHERE ([Artist] = 'A' ) AND ( [Year] = 1999 OR [Rating] = 2.5)"_s);
    // A short and/or list goes on with AND; a connector is written in capitals.
    EXPECT_EQ(clause(u" Artist | Year | Rating "_s, u" A |1| 2 "_s, u"LIKE|<>"_s, kTrue, u"or"_s),
              u" WHERE ([Artist] LIKE 'A' OR [Year] <> 1 ) AND ( [Rating] = 2)"_s);
    // Without the where flag there is no " WHERE (" prefix, and an empty value becomes NULL.
    EXPECT_EQ(clause(u"Artist"_s, QString(), QString(), kFalse, QString()), u"[Artist] = NULL"_s);
    // A blank value is NULL too, and the operator IS is written as given.
    EXPECT_EQ(clause(u"Added"_s, u"  "_s, u"IS"_s, kFalse, QString()), u"[Added] IS NULL"_s);
    // No fields gives an empty clause.
    EXPECT_EQ(clause(QString(), u"x"_s, QString(), kTrue, QString()), QString());
    // Without the where flag, the connector ", " turns the pairs into a comma list.
    EXPECT_EQ(clause(u"Artist|Year"_s, u"A|1999"_s, QString(), kFalse, u", "_s), u"[Artist] = 'A' , [Year] = 1999"_s);
    // An apostrophe in the value is doubled inside the quotes.
    EXPECT_EQ(clause(u"Artist"_s, u"O'Brien"_s, QString(), kTrue, QString()), u" WHERE ([Artist] = 'O''Brien')"_s);
    // The separator is a parameter; here ";" splits both lists.
    EXPECT_EQ(sql_.FormatSQLClause(db_, u"Tracks"_s, u"Artist;Year"_s, u"a;2"_s, QString(), u";"_s, kTrue, QString()),
              u" WHERE ([Artist] = 'a' ) AND ( [Year] = 2)"_s);
    // An unknown field or table raises a runtime error instead of returning text.
    EXPECT_NE(ledratest::errorOf([&] { clause(u"Nope"_s, u"x"_s, QString(), kTrue, QString()); }), 0);
    EXPECT_NE(ledratest::errorOf([&] { sql_.FormatSQLClause(db_, u"Nope"_s, u"A"_s, u"x"_s, QString(), u"|"_s, kTrue, {}); }),
              0);
}

// One case: the field to type by, the input text and the literal expected.
struct Literal {
    const char16_t* field;
    const char16_t* value;
    const char16_t* literal;
};

class FormatForSQLTest : public LedraSQLTest, public ::testing::WithParamInterface<Literal> {};

TEST_P(FormatForSQLTest, WritesTheLiteralOfTheFieldsType)
{
    const Literal& c = GetParam();
    EXPECT_EQ(sql_.FormatForSQL(field(QString::fromUtf16(c.field)), QString::fromUtf16(c.value)),
              QString::fromUtf16(c.literal));
}

INSTANTIATE_TEST_SUITE_P(
    Types, FormatForSQLTest,
    ::testing::Values(Literal{u"Added", u"31/12/1999", u"#12-31-1999#"}, Literal{u"Added", u"1/2/2003 10:11", u"#2-1-2003#"},
                      Literal{u"Added", u"31/02/2001", u"NULL"}, Literal{u"Added", u"soon", u"NULL"},
                      Literal{u"Artist", u"  O'Brien  ", u"'O''Brien'"}, Literal{u"Comment", u"a\"b", u"'a\"b'"},
                      Literal{u"Artist", u"   ", u"NULL"}, Literal{u"Year", u"", u"NULL"},
                      Literal{u"PlayList", u"yes", u"TRUE"}, Literal{u"PlayList", u"Y", u"TRUE"},
                      Literal{u"PlayList", u"TRUE", u"TRUE"}, Literal{u"PlayList", u"-1", u"TRUE"},
                      Literal{u"PlayList", u"2", u"TRUE"}, Literal{u"PlayList", u"1.5", u"TRUE"},
                      Literal{u"PlayList", u"no", u"FALSE"}, Literal{u"PlayList", u"0", u"FALSE"},
                      Literal{u"PlayList", u"0.5", u"FALSE"}, Literal{u"PlayList", u"abc", u"FALSE"},
                      Literal{u"Year", u"12abc", u"12"}, Literal{u"Year", u"abc", u"0"}, Literal{u"Year", u" -7 ", u"-7"},
                      Literal{u"Rating", u"2.50", u"2.5"}, Literal{u"Rating", u"1e3", u"1000"},
                      Literal{u"Rating", u"0.1", u"0.1"}, Literal{u"FullName", u" /m/a b.mp3 ", u"' /m/a b.mp3 '"},
                      Literal{u"FullName", u"  ", u"'  '"}, Literal{u"FullName", u"", u"NULL"}));

TEST_F(LedraSQLTest, ABooleanBeyondThirtyTwoBitsOverflows)
{
    // 1e10 does not fit in 32 bits, so the boolean conversion reports kErrOverflow.
    EXPECT_EQ(ledratest::errorOf([&] { sql_.FormatForSQL(field(u"PlayList"_s), u"1e10"_s); }), platform::kErrOverflow);
}

// Fields whose literal is not plain quoted text: a Byte, binary data and a GUID.
class UnquotedTypesTest : public LedraSQLTest {
protected:
    void SetUp() override
    {
        LedraSQLTest::SetUp();
        // Kinds holds a Byte, a fixed binary, a long binary and a GUID field.
        platform::TableDef kinds(u"Kinds"_s);
        addField(kinds, "Small", platform::DbType::kByte);
        addField(kinds, "Raw", platform::DbType::kBinary, 16);
        addField(kinds, "Blob", platform::DbType::kLongBinary);
        addField(kinds, "Key", platform::DbType::kGuid);
        db_.TableDefs().Append(kinds);
        // Three rows with Small 0, 7 and 9, each with the GUID key of the same number.
        for (const int small : {0, 7, 9})
            db_.Execute(u"INSERT INTO Kinds (Small, Key) VALUES (%1, '%2')"_s.arg(small).arg(key(small)));
    }

    // The number is zero-padded to 12 digits, so key(7) ends "-000000000007}".
    static QString key(int n) { return u"{00000000-0000-0000-0000-%1}"_s.arg(n, 12, 10, QChar(u'0')); }

    platform::Field kind(const QString& name) { return db_.TableDefs().Item(u"Kinds"_s).Fields().Item(name); }

    QStringList smalls() { return column(u"SELECT Small FROM Kinds ORDER BY Small"_s); }
};

TEST_F(UnquotedTypesTest, AValueIsANumberOrQuotedOrRefused)
{
    const struct {
        QString field;
        QString value;
        QString literal;
    } literals[] = {
        {u"Small"_s, u"7"_s, u"7"_s},
        {u"Small"_s, u" 12 "_s, u"12"_s},
        {u"Small"_s, u"1e2"_s, u"100"_s},
        {u"Small"_s, u" "_s, u"NULL"_s},
        {u"Raw"_s, QString(), u"NULL"_s},
        {u"Blob"_s, QString(), u"NULL"_s},
        {u"Key"_s, key(7), u'\'' + key(7) + u'\''},
        {u"Key"_s, u"x' OR 'a'='a"_s, u"'x'' OR ''a''=''a'"_s},
    };
    for (const auto& c : literals)
        EXPECT_EQ(sql_.FormatForSQL(kind(c.field), c.value), c.literal) << c.field.toStdString() << c.value.toStdString();
    const struct {
        QString field;
        QString value;
    } refused[] = {
        {u"Small"_s, u"0 OR 1=1"_s},
        {u"Small"_s, u"12abc"_s},
        {u"Small"_s, u"abc"_s},
        {u"Raw"_s, u"0 OR 1=1"_s},
        {u"Blob"_s, u"x"_s},
    };
    for (const auto& c : refused)
        EXPECT_EQ(ledratest::errorOf([&] { sql_.FormatForSQL(kind(c.field), c.value); }), platform::kErrTypeMismatch)
            << c.field.toStdString() << c.value.toStdString();
}

TEST_F(UnquotedTypesTest, AValueThatIsNoLiteralOfItsFieldDoesNothing)
{
    // The refused value makes DelWhere return kFalse with one box naming the value, and no row is
    // deleted.
    EXPECT_EQ(sql_.DelWhere(db_, u"Kinds"_s, u"Small"_s, u"0 OR 1=1"_s, QString(), QString()), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.contains(u"0 OR 1=1"_s));
    EXPECT_EQ(smalls(), QStringList({u"0"_s, u"7"_s, u"9"_s}));
    // The quoted GUID text matches no key, so the count is 0 and no further box appears.
    EXPECT_EQ(sql_.SQLCount(db_, u"Kinds"_s, u"Key"_s, u"x' OR 'a'='a"_s, QString(), QString(), u"|"_s), 0);
    EXPECT_EQ(sql_.DelWhere(db_, u"Kinds"_s, u"Small"_s, u"7"_s, QString(), QString()), kTrue);
    // A real key deletes its row; with Small 7 gone before, only 0 remains.
    EXPECT_EQ(sql_.DelWhere(db_, u"Kinds"_s, u"Key"_s, key(9), QString(), QString()), kTrue);
    EXPECT_EQ(smalls(), QStringList({u"0"_s}));
    EXPECT_EQ(boxes_.boxes.size(), 1);
}

TEST_F(LedraSQLTest, SelectStatementsKeepTheirSelectList)
{
    // Select-list items are trimmed and joined with ", ", and an expression such as COUNT(*) is
    // kept.
    EXPECT_EQ(sql_.CreateSelectSQL(db_, u"Tracks"_s, u" Artist | COUNT(*) "_s, u"Year"_s, u"1999"_s, QString(), QString()),
              u"SELECT Artist, COUNT(*) FROM Tracks WHERE ([Year] = 1999)"_s);
    EXPECT_EQ(sql_.CreateSelectSQL(db_, u"Tracks"_s, u"*"_s, QString(), QString(), QString(), QString()),
              u"SELECT * FROM Tracks"_s);
    // An unknown field gives an empty string and one box naming CreateSelectSQL.
    EXPECT_EQ(sql_.CreateSelectSQL(db_, u"Tracks"_s, u"*"_s, u"Nope"_s, u"x"_s, QString(), QString()), QString());
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from CreateSelectSQL via IsLockError"_s));
}

TEST_F(LedraSQLTest, SumsAndCounts)
{
    // "abba" matches ABBA and Abba alike, so the sum is 1992 + 1976 = 3968.
    EXPECT_EQ(sql_.SQLSum(db_, u"Tracks"_s, u"Artist"_s, u"abba"_s, u"Year"_s, u"|"_s), 1992 + 1976);
    EXPECT_EQ(sql_.SQLSum(db_, u"Tracks"_s, u"Artist"_s, u"Nobody"_s, u"Year"_s, u"|"_s), 0);
    EXPECT_EQ(sql_.SQLSum(db_, u"Tracks"_s, QString(), QString(), u"Rating"_s, u"|"_s), 14); // 13.5, halves to even
    EXPECT_EQ(sql_.SQLCount(db_, u"Tracks"_s, QString(), QString(), QString(), QString(), u"|"_s), 4);
    // "false" matches the three rows without PlayList set.
    EXPECT_EQ(sql_.SQLCount(db_, u"Tracks"_s, u"PlayList"_s, u"false"_s, u"="_s, QString(), u"|"_s), 3);
    // ABBA OR 1976: the two ABBA rows in either case, where Abba is also the 1976 row, give 2.
    EXPECT_EQ(sql_.SQLCount(db_, u"Tracks"_s, u"Artist;Year"_s, u"ABBA;1976"_s, QString(), u"or"_s, u";"_s), 2);
    EXPECT_EQ(sql_.SQLCountUnique(db_, u"Artist"_s, u"Tracks"_s), 3); // abba in any case, Beatles, Null
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraSQLTest, LookUpsReadTheRowsAsText)
{
    // Only the first field of the first row is returned: ordered by Year, that is the playlist
    // row's 0.
    EXPECT_EQ(sql_.LookUpSQL(db_, u"SELECT Year, Artist FROM Tracks ORDER BY Year"_s), u"0"_s);
    EXPECT_EQ(sql_.LookUpSQL(db_, u"SELECT Artist FROM Tracks WHERE False"_s), QString());
    // Field names are trimmed; rows are joined by the tab and fields by "|", with booleans as
    // False.
    EXPECT_EQ(sql_.SelectIntoPellmarSQL(db_, u"SELECT * FROM Tracks WHERE Year > 0 ORDER BY Year"_s,
                                        u"Artist, Year ,PlayList"_s, u"\t"_s, u"|"_s),
              QVariant(u"Beatles|1965|False\tAbba|1976|False\tABBA|1992|False"_s));
    // The arguments give the row order, the fields read, the row separator "; " and the field
    // separator "=".
    EXPECT_EQ(sql_.SelectIntoPellmar(db_, u"Tracks"_s, u"Artist"_s, u"abba"_s, QString(), u"Year DESC"_s,
                                     u"Album,Rating"_s, QString(), u"; "_s, u"="_s),
              QVariant(u"Gold=4.5; Arrival=4"_s));
    EXPECT_EQ(sql_.SelectIntoPellmar(db_, u"Tracks"_s, u"Artist"_s, u"Nobody"_s, QString(), QString(), u"Album"_s,
                                     QString(), u";"_s, u","_s),
              QVariant(QString()));
    // Only the first row is read. The expected text has Artist before Year and nothing for ART.
    EXPECT_EQ(sql_.LookUpBlockSQL(db_, u"SELECT * FROM Tracks ORDER BY Year DESC"_s, u"Year|Artist|ART"_s, u"/"_s),
              u"ABBA/1992"_s);
    // "*" takes every field of the row.
    EXPECT_EQ(sql_.LookUpBlockSQL(db_, u"SELECT Artist, Album FROM Tracks WHERE Year = 1965"_s, u"*"_s, u"/"_s),
              u"Beatles/Help!"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraSQLTest, LookUpSQL2AndTopReadTheLastRowReturned)
{
    // Year 1976 matches one row, so its Album and Artist come back.
    EXPECT_EQ(sql_.LookUpSQL2(db_, u"Tracks"_s, u"Year"_s, u"1976"_s, QString(), u"Album|Artist"_s, u"|"_s, kFalse),
              QVariant(u"Arrival|Abba"_s));
    // The playlist row has no artist. With kFalse the empty item is dropped; with kTrue it stays,
    // which gives the leading "|".
    EXPECT_EQ(sql_.LookUpSQL2(db_, u"Tracks"_s, u"PlayList"_s, u"true"_s, QString(), u"Artist|FullName"_s, u"|"_s,
                              kFalse),
              QVariant(u"/m/list.m3u"_s));
    EXPECT_EQ(sql_.LookUpSQL2(db_, u"Tracks"_s, u"PlayList"_s, u"true"_s, QString(), u"Artist|FullName"_s, u"|"_s,
                              kTrue),
              QVariant(u"|/m/list.m3u"_s));
    // No matching row gives an invalid result.
    EXPECT_FALSE(sql_.LookUpSQL2(db_, u"Tracks"_s, u"Year"_s, u"1"_s, QString(), u"Album"_s, u"|"_s, kFalse).isValid());
    // The first three non-playlist rows by Year are 1965, 1976 and 1992, and the last of them is
    // returned.
    EXPECT_EQ(sql_.LookUpTop(db_, u"Tracks"_s, u"PlayList"_s, u"no"_s, QString(), u"Year"_s, 3, u"Year|Album"_s, u"-"_s),
              QVariant(u"1992-Gold"_s));
    // Top 1 by Year is the playlist row; its missing artist is dropped, leaving "0".
    EXPECT_EQ(sql_.LookUpTop(db_, u"Tracks"_s, QString(), QString(), QString(), u"Year"_s, 1, u"Artist|Year"_s, u"-"_s),
              QVariant(u"0"_s));
    // A name from outside stays one name.
    EXPECT_FALSE(sql_.LookUpSQL2(db_, u"Tracks"_s, QString(), QString(), QString(),
                                 u"Artist] FROM Tracks; DELETE FROM Tracks; --"_s, u"|"_s, kFalse)
                     .isValid());
    // The odd name fails with a single box, and the count after it shows nothing was deleted.
    EXPECT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(sql_.SQLCount(db_, u"Tracks"_s, QString(), QString(), QString(), QString(), u"|"_s), 4);
}

TEST_F(LedraSQLTest, LookUpLikeSearchesForTheTextItself)
{
    // These values hold %, *, [ and ? characters, which the searches below must treat as text.
    addTrack(u"50% Off"_s, u"*Stars*"_s, 2001, 1, false, u"/m/x.mp3"_s);
    addTrack(u"5000 Volts"_s, u"[Live]"_s, 1976, 1, false, u"/m/y.mp3"_s);
    // With kFalse the text must start the value, and with kTrue it may stand anywhere; letter case
    // is ignored both ways.
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Artist"_s, u"ab"_s, u"Album"_s, kFalse), QVariant(u"Gold"_s));
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Artist"_s, u"eat"_s, u"Album"_s, kFalse), QVariant(QString()));
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Artist"_s, u"EAT"_s, u"Album"_s, kTrue), QVariant(u"Help!"_s));
    // "50%" finds "50% Off" but not "5000 Volts", so % is no wildcard.
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Artist"_s, u"50%"_s, u"Album"_s, kFalse), QVariant(u"*Stars*"_s));
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Album"_s, u"*"_s, u"Artist"_s, kFalse), QVariant(u"50% Off"_s));
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Album"_s, u"[L"_s, u"Artist"_s, kFalse), QVariant(u"5000 Volts"_s));
    // "?" is no single-character wildcard, so "Gold" is not found.
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Album"_s, u"G?ld"_s, u"Artist"_s, kTrue), QVariant(QString()));
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Artist"_s, u"O'B"_s, u"Album"_s, kTrue), QVariant(QString()));
    // An apostrophe and an empty search find nothing and show no box.
    EXPECT_EQ(sql_.LookUpLike(db_, u"Tracks"_s, u"Artist"_s, QString(), u"Album"_s, kTrue), QVariant(QString()));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraSQLTest, RecordAddWritesEmptyLiteralsAsNull)
{
    // Values are SQL literals here: '' and ## become NULL, and a comma inside quotes stays in the
    // value.
    EXPECT_EQ(sql_.RecordAdd(db_, u"Tracks"_s, u"Artist, Added, Year, FullName"_s, u"'', ##, 5, 'O''Brien, ''x'''"_s),
              QVariant(true));
    EXPECT_EQ(column(u"SELECT FullName FROM Tracks WHERE Artist IS NULL AND Added IS NULL AND Year = 5"_s),
              QStringList({u"O'Brien, 'x'"_s}));
    // The literal list cannot close the statement; the add fails with a box and the count shows
    // one row added.
    EXPECT_EQ(sql_.RecordAdd(db_, u"Tracks"_s, u"Artist"_s, u"'a'); DELETE FROM Tracks; --"_s), QVariant(false));
    EXPECT_EQ(sql_.SQLCount(db_, u"Tracks"_s, QString(), QString(), QString(), QString(), u"|"_s), 5);
    // RecordAdd2 takes plain values and types each through FormatForSQL, so "yes" and "1/6/1997"
    // become a boolean and a date.
    EXPECT_EQ(sql_.RecordAdd2(db_, u"Tracks"_s, u"Artist|Year|PlayList|Added|Comment"_s,
                              u"Björk|1997|yes|1/6/1997|say \"hi\" & 'bye'"_s),
              QVariant(true));
    // The lookup ignores letter case for Ö as well, and the date reads back as day/month/year.
    EXPECT_EQ(sql_.LookUpSQL2(db_, u"Tracks"_s, u"Artist"_s, u"BJÖRK"_s, QString(), u"Year|PlayList|Added|Comment"_s,
                              u"|"_s, kFalse),
              QVariant(u"1997|True|01/06/1997|say \"hi\" & 'bye'"_s));
    // An unknown field makes RecordAdd2 return false with the second box.
    EXPECT_EQ(sql_.RecordAdd2(db_, u"Tracks"_s, u"Nope"_s, u"x"_s), QVariant(false));
    EXPECT_EQ(boxes_.boxes.size(), 2);
}

TEST_F(LedraSQLTest, TextHoldingANulIsRefusedWithOneMessage)
{
    const QString nul = u"a"_s + QChar(0) + u"b"_s;
    // A NUL anywhere in the text refuses the whole add, with one box and no row added.
    EXPECT_EQ(sql_.RecordAdd2(db_, u"Tracks"_s, u"Artist|FullName"_s, nul + u"|/m/new.mp3"_s), QVariant(false));
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.contains(u"NUL character"_s));
    EXPECT_EQ(sql_.SQLCount(db_, u"Tracks"_s, QString(), QString(), QString(), QString(), u"|"_s), 4);
}

TEST_F(LedraSQLTest, UpdatesAndDeletesTableByTable)
{
    addTrack(u"ABBA"_s, u"Gold"_s, 1993, 1, false, u"/m/abba/gold2.mp3"_s);
    db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1, 'abba', 'Gold')"_s);
    // The change is made table by table. In Tracks, "Abba" matches both ABBA rows, which get
    // Artist ABBA and Album Hits.
    sql_.UpdWhere(db_, u"Tracks|Albums"_s, u"Artist"_s, u"Abba"_s, u"Artist|Album"_s, u"ABBA|Hits"_s, QString(),
                  QString());
    // Albums has no field Album: its update fails and is reported; Tracks stays updated.
    EXPECT_FALSE(boxes_.boxes.isEmpty());
    EXPECT_EQ(column(u"SELECT DISTINCT Album FROM Tracks WHERE Artist = 'abba'"_s), QStringList({u"Hits"_s}));
    // Albums is left as it was, since its update failed.
    EXPECT_EQ(column(u"SELECT Artist FROM Albums"_s), QStringList({u"abba"_s}));
    boxes_.boxes.clear();

    // Deletes run in each listed table: Tracks drops three rows to 2, and Albums drops its one
    // row.
    EXPECT_EQ(sql_.DelWhere(db_, u"Tracks|Albums"_s, u"Artist"_s, u"ABBA"_s, QString(), QString()), kTrue);
    EXPECT_EQ(column(u"SELECT count(*) FROM Tracks"_s), QStringList({u"2"_s}));
    EXPECT_EQ(column(u"SELECT count(*) FROM Albums"_s), QStringList({u"0"_s}));
    // The path compares exactly, so the upper-case path deletes nothing, yet the call still
    // returns kTrue.
    EXPECT_EQ(sql_.DelWhere(db_, u"Tracks"_s, u"FullName"_s, u"/M/BEATLES/HELP.MP3"_s, u"="_s, QString()), kTrue);
    EXPECT_EQ(column(u"SELECT count(*) FROM Tracks"_s), QStringList({u"2"_s}));
    // With no fields, every row of the table is deleted.
    EXPECT_EQ(sql_.DelWhere(db_, u"Tracks"_s, QString(), QString(), QString(), QString()), kTrue);
    EXPECT_EQ(column(u"SELECT count(*) FROM Tracks"_s), QStringList({u"0"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Blanks at either end of a path are part of it: the path column compares exactly.
TEST_F(LedraSQLTest, PathsAreUsedAsTheyStand)
{
    const QStringList paths = {u"/m/x.mp3"_s, u" /m/x.mp3"_s, u"/m/x.mp3 "_s};
    for (qsizetype i = 0; i < paths.size(); ++i)
        ASSERT_EQ(sql_.RecordAdd2(db_, u"Tracks"_s, u"FullName|Album"_s, paths[i] + u"|Album "_s + QString::number(i)),
                  QVariant(true));
    const auto albumOf = [&](const QString& path) {
        return sql_.LookUpSQL2(db_, u"Tracks"_s, u"FullName"_s, path, QString(), u"Album"_s, u"|"_s, kFalse).toString();
    };
    const auto countOf = [&](const QString& path) {
        return sql_.SQLCount(db_, u"Tracks"_s, u"FullName"_s, path, QString(), QString(), u"|"_s);
    };
    for (qsizetype i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(albumOf(paths[i]), u"Album "_s + QString::number(i)) << i;
        EXPECT_EQ(countOf(paths[i]), 1) << i;
    }

    // Only the path with the leading blank is changed.
    sql_.UpdWhere(db_, u"Tracks"_s, u"FullName"_s, paths[1], u"Album"_s, u"Changed"_s, QString(), QString());
    EXPECT_EQ(QStringList({albumOf(paths[0]), albumOf(paths[1]), albumOf(paths[2])}),
              QStringList({u"Album 0"_s, u"Changed"_s, u"Album 2"_s}));
    // Only the path with the trailing blank is deleted.
    EXPECT_EQ(sql_.DelWhere(db_, u"Tracks"_s, u"FullName"_s, paths[2], u"="_s, QString()), kTrue);
    EXPECT_EQ(QList<int>({countOf(paths[0]), countOf(paths[1]), countOf(paths[2])}), QList<int>({1, 1, 0}));

    for (int call = 0; call < 2; ++call)
        sql_.AddUpdateWhere(db_, u"Tracks"_s, u"FullName"_s, u" /m/new.mp3"_s, u"Album"_s, u"New"_s);
    EXPECT_EQ(column(u"SELECT '<' || FullName || '>' FROM Tracks WHERE Album = 'New'"_s),
              QStringList({u"< /m/new.mp3>"_s}));
    // The two remaining x.mp3 rows are copied into Albums, with the track ID as AlbumID and the
    // path as Title.
    db_.Execute(u"INSERT INTO Albums (AlbumID, Title) SELECT ID, FullName FROM Tracks WHERE FullName LIKE '*x.mp3'"_s);
    // Albums rows are deleted whose AlbumID equals the ID of Tracks rows with that exact path; the
    // other copy stays.
    EXPECT_EQ(sql_.DelSubWhere(db_, u"FullName"_s, paths[1], u"Tracks"_s, u"ID"_s, u"Albums"_s, u"AlbumID"_s), kTrue);
    EXPECT_EQ(column(u"SELECT '<' || Title || '>' FROM Albums"_s), QStringList({u"</m/x.mp3>"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraSQLTest, CascadeUpdateChangesEveryTableHoldingTheKeys)
{
    db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1, 'Beatles', 'Help!')"_s);
    QString keys = u" Artist "_s;
    // The value matches ignoring case, and every table with an Artist field is changed.
    sql_.CascadeUpdate(db_, keys, u"beatles"_s, u"The Beatles"_s);
    // The key list is trimmed and written back.
    EXPECT_EQ(keys, u"Artist"_s);
    EXPECT_EQ(column(u"SELECT Artist FROM Albums"_s), QStringList({u"The Beatles"_s}));
    EXPECT_EQ(column(u"SELECT count(*) FROM Tracks WHERE Artist = 'The Beatles'"_s), QStringList({u"1"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    QString none = u"Artist|Nope"_s;
    // No table has Nope, so the update fails with one box naming UpdWhere.
    sql_.CascadeUpdate(db_, none, u"x|y"_s, u"z|w"_s);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from UpdWhere via IsLockError"_s));
}

TEST_F(LedraSQLTest, CascadeUpdateAsksForMissingKeys)
{
    platform::testing::ScriptedInputBoxPresenter input;
    input.answer(QString());
    QString keys;
    // An empty key list makes CascadeUpdate ask once; the empty answer leaves the keys empty.
    sql_.CascadeUpdate(db_, keys, u"a"_s, u"b"_s);
    ASSERT_EQ(input.requests.size(), 1);
    EXPECT_EQ(input.requests[0].title, u"Field Search"_s);
    EXPECT_EQ(keys, QString());
}

TEST_F(LedraSQLTest, AddUpdateWhereNeverAddsTheSameRowTwice)
{
    // The first call adds the row and the later calls update it, so one row keeps the last title.
    for (int call = 0; call < 3; ++call)
        sql_.AddUpdateWhere(db_, u"Albums"_s, u"AlbumID|Artist"_s, u"7|Queen"_s, u"Title"_s, u"Call "_s + QString::number(call));
    EXPECT_EQ(column(u"SELECT Title FROM Albums WHERE AlbumID = 7 AND Artist = 'Queen'"_s), QStringList({u"Call 2"_s}));
    // An empty value asks for Null, so an empty key too finds the row it added.
    for (int call = 0; call < 3; ++call)
        sql_.AddUpdateWhere(db_, u"Albums"_s, u"Artist"_s, QString(), u"Title|AlbumID"_s,
                            u"No artist|"_s + QString::number(call));
    // Three calls make one row, and its AlbumID is the last call's 2.
    EXPECT_EQ(column(u"SELECT AlbumID FROM Albums WHERE Artist IS NULL"_s), QStringList({u"2"_s}));
    // "queen" finds the Queen row ignoring case, so it is updated, not added to.
    sql_.AddUpdateWhere(db_, u"Albums"_s, u"Artist"_s, u"queen"_s, u"Title"_s, u"Updated"_s);
    EXPECT_EQ(column(u"SELECT Title FROM Albums WHERE Artist = 'Queen'"_s), QStringList({u"Updated"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // An unknown table shows a box, and Albums keeps its 2 rows.
    sql_.AddUpdateWhere(db_, u"Nope"_s, u"A"_s, u"1"_s, u"B"_s, u"2"_s);
    EXPECT_FALSE(boxes_.boxes.isEmpty());
    EXPECT_EQ(column(u"SELECT count(*) FROM Albums"_s), QStringList({u"2"_s}));
}

TEST_F(LedraSQLTest, DelSubWhereDeletesTheRowsJoinedToAParent)
{
    db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1976, 'x', 'Old')"_s);
    db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1992, 'y', 'New')"_s);
    // Tracks rows whose Year equals the AlbumID of the Albums rows titled Old (1976) are deleted;
    // the parent rows stay.
    EXPECT_EQ(sql_.DelSubWhere(db_, u"Title"_s, u"Old"_s, u"Albums"_s, u"AlbumID"_s, u"Tracks"_s, u"Year"_s), kTrue);
    EXPECT_EQ(column(u"SELECT Year FROM Tracks ORDER BY Year"_s), QStringList({u"0"_s, u"1965"_s, u"1992"_s}));
    EXPECT_EQ(column(u"SELECT count(*) FROM Albums"_s), QStringList({u"2"_s}));
    // An unknown parent field returns kFalse with one box naming DeleteSubWhere.
    EXPECT_EQ(sql_.DelSubWhere(db_, u"Nope"_s, u"Old"_s, u"Albums"_s, u"AlbumID"_s, u"Tracks"_s, u"Year"_s), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from DeleteSubWhere via IsLockError"_s));
}

TEST_F(LedraSQLTest, ALockThatClearsIsRetriedAndTheMemberSucceeds)
{
    // A short wait between lock retries keeps the test fast.
    modError::lockRetryWaitSeconds() = 0.01;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &other), SQLITE_OK);
    // A second connection takes the write lock, so the first delete attempt finds the file locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other writer lets go while the lock rule waits.
    QTimer::singleShot(0, [other] { sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr); });
    EXPECT_EQ(sql_.DelWhere(db_, u"Tracks"_s, u"PlayList"_s, u"yes"_s, QString(), QString()), kTrue);
    sqlite3_close(other);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // The retried delete removed the playlist row, leaving 3.
    EXPECT_EQ(sql_.SQLCount(db_, u"Tracks"_s, QString(), QString(), QString(), QString(), u"|"_s), 3);
}

TEST_F(LedraSQLTest, AnErrorQuotingTheWordLockIsReportedAtOnce)
{
    // "lock" appears only inside the table name, so the error is not taken for a lock and is
    // reported with one box, without retrying.
    EXPECT_EQ(sql_.LookUpSQL(db_, u"SELECT * FROM Padlock"_s), QString());
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.contains(u"'Padlock'"_s));
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from LookUpSQL via IsLockError"_s));
}

TEST_F(LedraSQLTest, ALockThatLastsEndsWithTheLockWarning)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is held through every retry, so RecordAdd2 gives up with false.
    EXPECT_EQ(sql_.RecordAdd2(db_, u"Tracks"_s, u"Artist"_s, u"x"_s), QVariant(false));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    // A lasting lock shows only the lock warning, and no row is added.
    EXPECT_EQ(boxes_.boxes[0].text, u"Record locked by another user, please try again or quit!"_s);
    EXPECT_EQ(sql_.SQLCount(db_, u"Tracks"_s, u"Artist"_s, u"x"_s, QString(), QString(), u"|"_s), 0);
}

} // namespace
