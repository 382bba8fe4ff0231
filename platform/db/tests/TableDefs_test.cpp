/*
 * Tests the database's table catalogue on a fresh database that each test gets from the fixture.
 * Tables are built from TableDef, Field and Index objects, appended, read back by name, and their
 * field type, size and attributes and their index keys are compared as joined strings. The other
 * tests check the listing order and the system table at its head, that a bad table is refused with
 * a specific DbError and leaves nothing behind, that changes to a stored table take effect at
 * once, and how a table made straight through sqlite3 is described.
 */
#include "platform/db/TableDefs.h"

#include "DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Index.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using dbtest::errorOf;
using platform::Database;
using platform::Field;
using platform::Index;
using platform::TableDef;
namespace DbAttribute = platform::DbAttribute;
namespace DbError = platform::DbError;
namespace DbType = platform::DbType;

namespace {

// Builds an Index in one call; the key text is passed as given, in the "+Field;-Other" form the
// tests use.
Index makeIndex(const QString& name, const QString& key, bool primary, bool unique)
{
    Index index(name);
    index.setFields(key);
    index.setPrimary(primary);
    index.setUnique(unique);
    return index;
}

// Table names in the order Item(i) returns them, the system table included.
QStringList tableNames(const Database& db)
{
    QStringList names;
    const platform::TableDefs tables = db.TableDefs();
    for (int i = 0; i < tables.Count(); ++i)
        names.append(tables.Item(i).Name());
    return names;
}

class TableDefsTest : public dbtest::DatabaseFixture {
protected:
    void SetUp() override { db_ = create(); }
    // Closes whichever database db_ holds at the end, including one a test reopened itself.
    void TearDown() override { db_.Close(); }

    Database db_;
};

// A declared table is read back with each field's type, size and attributes and each index's key
// and flags.
TEST_F(TableDefsTest, KeepsWhatSqliteDoesNot)
{
    TableDef table(u"Tracks"_s);
    Field id(u"ID"_s, DbType::kLong);
    id.setAttributes(DbAttribute::kAutoIncrField);
    table.Fields().Append(id);
    table.Fields().Append(Field(u"Title"_s, DbType::kText, 50));
    table.Fields().Append(Field(u"Comment"_s, DbType::kText));
    table.Fields().Append(Field(u"Flag"_s, DbType::kBoolean));
    // The declared size 99 is not kept for this type: the field reads back as "When/8/8/1".
    table.Fields().Append(Field(u"When"_s, DbType::kDate, 99));
    table.Fields().Append(Field(u"Cost"_s, DbType::kCurrency));
    table.Fields().Append(Field(u"Memo"_s, DbType::kMemo));
    // A field with type 0 reads back like Comment, a text field without a declared size.
    table.Fields().Append(Field(u"Untyped"_s, 0));
    table.Indexes().Append(makeIndex(u"PrimaryKey"_s, u"+ID"_s, true, false));
    table.Indexes().Append(makeIndex(u"ByTitle"_s, u"+Title;-When"_s, false, true));
    table.Indexes().Append(makeIndex(u"ByFlag"_s, u"Flag"_s, false, false));
    db_.TableDefs().Append(table);
    // Once appended, the TableDef can no longer be renamed.
    EXPECT_EQ(errorOf([&] { table.setName(u"Other"_s); }), DbError::kInvalidOperation);

    // The lookup ignores letter case, but the name keeps the case it was made with.
    const TableDef read = db_.TableDefs().Item(u"tracks"_s);
    EXPECT_EQ(read.Name(), u"Tracks"_s);
    EXPECT_EQ(read.Attributes(), 0);
    QStringList fields;
    for (int i = 0; i < read.Fields().Count(); ++i) {
        const Field field = read.Fields().Item(i);
        fields.append(field.Name() + u'/' + QString::number(field.Type()) + u'/' + QString::number(field.Size()) + u'/'
                      + QString::number(field.Attributes()));
    }
    // Each entry is name/type/size/attributes; Comment was declared without a size and still reads
    // back with 50, as Title does.
    EXPECT_EQ(fields, QStringList({u"ID/4/4/16"_s, u"Title/10/50/2"_s, u"Comment/10/50/2"_s, u"Flag/1/1/1"_s,
                                   u"When/8/8/1"_s, u"Cost/5/8/1"_s, u"Memo/12/0/2"_s, u"Untyped/10/50/2"_s}));
    QStringList indexes;
    for (int i = 0; i < read.Indexes().Count(); ++i) {
        const Index index = read.Indexes().Item(i);
        indexes.append(index.Name() + u'/' + index.Fields() + u'/' + (index.Primary() ? u"P"_s : u"-"_s)
                       + (index.Unique() ? u"U"_s : u"-"_s));
    }
    // ByFlag was declared with the bare key "Flag" and reads back as "+Flag", with the ascending
    // sign added.
    EXPECT_EQ(indexes, QStringList({u"PrimaryKey/+ID/P-"_s, u"ByTitle/+Title;-When/-U"_s, u"ByFlag/+Flag/--"_s}));
    EXPECT_EQ(errorOf([&] { read.Fields().Item(u"Nope"_s); }), DbError::kItemNotFound);
    // The table has 8 fields at positions 0 to 7, so position 8 is not found.
    EXPECT_EQ(errorOf([&] { read.Fields().Item(8); }), DbError::kItemNotFound);
    // A field read from the database can be neither renamed nor asked for a value.
    EXPECT_EQ(errorOf([&] { read.Fields().Item(0).setName(u"x"_s); }), DbError::kInvalidOperation);
    EXPECT_EQ(errorOf([&] { read.Fields().Item(0).Value(); }), DbError::kInvalidOperation);
    // A unique index on a tag text ignores letter case as the field does.
    db_.Execute(u"INSERT INTO Tracks (Title, [When]) VALUES ('a', #1/1/2000#)"_s);
    // Both rows have the same date, so only the case of Title tells them apart, and that is not
    // enough.
    EXPECT_EQ(errorOf([&] { db_.Execute(u"INSERT INTO Tracks (Title, [When]) VALUES ('A', #1/1/2000#)"_s); }),
              DbError::kDuplicateValue);
}

// Tables are listed in the order they were made, not sorted, after one system table.
TEST_F(TableDefsTest, ListsTablesInTheOrderMadeWithTheSystemTableMarked)
{
    for (const QString& name : {u"Zeta"_s, u"alpha"_s, u"Mid"_s}) {
        TableDef table(name);
        table.Fields().Append(Field(u"A"_s, DbType::kLong));
        db_.TableDefs().Append(table);
    }
    const QStringList names = tableNames(db_);
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names.mid(1), QStringList({u"Zeta"_s, u"alpha"_s, u"Mid"_s}));
    EXPECT_EQ(db_.TableDefs().Item(0).Attributes() & DbAttribute::kSystemObject, DbAttribute::kSystemObject);
    // The system table cannot be deleted.
    EXPECT_EQ(errorOf([&] { db_.TableDefs().Delete(names[0]); }), DbError::kInvalidOperation);
    // Delete ignores letter case: "ALPHA" removes the table made as "alpha".
    db_.TableDefs().Delete(u"ALPHA"_s);
    EXPECT_EQ(tableNames(db_).mid(1), QStringList({u"Zeta"_s, u"Mid"_s}));
    EXPECT_EQ(errorOf([&] { db_.TableDefs().Delete(u"alpha"_s); }), DbError::kItemNotFound);
    EXPECT_EQ(errorOf([&] { db_.TableDefs().Item(u"alpha"_s); }), DbError::kItemNotFound);
}

TEST_F(TableDefsTest, ATableIsAddedWholeOrNotAtAll)
{
    // Builds and appends the table inside errorOf, so each call returns the error code, or 0 on
    // success.
    const auto append = [&](const QString& name, const QList<Field>& fields, const QList<Index>& indexes) {
        return errorOf([&] {
            TableDef table(name);
            for (const Field& field : fields)
                table.Fields().Append(field);
            for (const Index& index : indexes)
                table.Indexes().Append(index);
            db_.TableDefs().Append(table);
        });
    };
    const Field a(u"A"_s, DbType::kLong);
    // An index whose key names a field the table lacks is refused.
    EXPECT_EQ(append(u"T"_s, {a}, {makeIndex(u"I"_s, u"+Missing"_s, false, false)}), DbError::kItemNotFound);
    EXPECT_EQ(append(u"T"_s, {}, {}), DbError::kNoFields);
    EXPECT_EQ(append(u"T"_s, {Field(QString(), DbType::kLong)}, {}), DbError::kInvalidName);
    EXPECT_EQ(append(u"T"_s, {Field(u"A"_s, 99)}, {}), DbError::kInvalidFieldType);
    // A text field of size 256 is refused.
    EXPECT_EQ(append(u"T"_s, {Field(u"A"_s, DbType::kText, 256)}, {}), DbError::kInvalidOperation);
    EXPECT_EQ(append(u"T.x"_s, {a}, {}), DbError::kInvalidName);
    // "A" and "a" count as the same field name.
    EXPECT_EQ(append(u"T"_s, {a, Field(u"a"_s, DbType::kText)}, {}), DbError::kDuplicateFieldName);
    EXPECT_EQ(append(u"T"_s, {a},
                     {makeIndex(u"P1"_s, u"+A"_s, true, true), makeIndex(u"P2"_s, u"-A"_s, true, true)}),
              DbError::kPrimaryKeyExists);
    // Only the system table is left, so none of the refused appends created anything.
    EXPECT_EQ(tableNames(db_).size(), 1);
    EXPECT_EQ(append(u"T"_s, {a}, {}), 0);
    // "t" collides with the existing "T", since table names ignore case.
    EXPECT_EQ(append(u"t"_s, {a}, {}), DbError::kTableExists);
}

// Fields and Indexes taken from a stored table change the table in the database as soon as they
// are appended to or deleted from.
TEST_F(TableDefsTest, FieldsAndIndexesOfAnExistingTableChangeIt)
{
    TableDef table(u"T"_s);
    table.Fields().Append(Field(u"A"_s, DbType::kText, 10));
    db_.TableDefs().Append(table);
    db_.Execute(u"INSERT INTO T (A) VALUES ('x')"_s);
    platform::Fields fields = db_.TableDefs().Item(u"T"_s).Fields();
    fields.Append(Field(u"Flag"_s, DbType::kBoolean));
    fields.Append(Field(u"B"_s, DbType::kText, 20));
    EXPECT_EQ(fields.Count(), 3);
    // The row that existed before the column was added reads false in the new boolean field.
    EXPECT_EQ(first(db_, u"SELECT Flag FROM T"_s), QVariant(false));
    platform::Indexes indexes = db_.TableDefs().Item(u"T"_s).Indexes();
    indexes.Append(makeIndex(u"ByB"_s, u"+B"_s, false, false));
    // Index names also ignore case, so "byb" collides with "ByB".
    EXPECT_EQ(errorOf([&] { indexes.Append(makeIndex(u"byb"_s, u"+A"_s, false, false)); }), DbError::kIndexExists);
    // A field that an index uses cannot be deleted; the index has to be deleted first.
    EXPECT_EQ(errorOf([&] { fields.Delete(u"B"_s); }), DbError::kCannotDeleteIndexedField);
    indexes.Delete(u"BYB"_s);
    EXPECT_EQ(indexes.Count(), 0);
    fields.Delete(u"B"_s);
    EXPECT_EQ(db_.TableDefs().Item(u"T"_s).Fields().Count(), 2);
    // The existing row keeps its value in A after B is dropped.
    EXPECT_EQ(first(db_, u"SELECT A FROM T"_s), QVariant(u"x"_s));
}

TEST_F(TableDefsTest, TablesMadeWithoutTheLayerAreDescribedFromTheirColumns)
{
    // The layer's connection is closed, the table is made through a raw sqlite3 connection, and
    // the file is then opened again so the layer reads the new table.
    db_.Close();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE Plain (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(40), Born DATETIME, "
                           "Alive BIT, Score REAL, Blob BLOB, Misc);"
                           "CREATE UNIQUE INDEX PlainName ON Plain (Name DESC)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    db_ = platform::DBEngine().OpenDatabase(path());
    const TableDef plain = db_.TableDefs().Item(u"Plain"_s);
    QStringList fields;
    for (int i = 0; i < plain.Fields().Count(); ++i) {
        const Field field = plain.Fields().Item(i);
        fields.append(field.Name() + u'/' + QString::number(field.Type()) + u'/' + QString::number(field.Size()) + u'/'
                      + QString::number(field.Attributes()));
    }
    // Column types map to the layer's types; Misc, declared with no type, reads back as
    // "Misc/12/0/2".
    EXPECT_EQ(fields, QStringList({u"Id/4/4/17"_s, u"Name/10/40/2"_s, u"Born/8/8/1"_s, u"Alive/1/1/1"_s,
                                   u"Score/7/8/1"_s, u"Blob/11/0/2"_s, u"Misc/12/0/2"_s}));
    ASSERT_EQ(plain.Indexes().Count(), 2);
    // The INTEGER PRIMARY KEY column shows up as an index named PrimaryKey, listed before the
    // declared index.
    EXPECT_EQ(plain.Indexes().Item(0).Name(), u"PrimaryKey"_s);
    EXPECT_TRUE(plain.Indexes().Item(0).Primary());
    // The DESC column of the declared index reads back with a leading minus sign.
    EXPECT_EQ(plain.Indexes().Item(1).Fields(), u"-Name"_s);
    EXPECT_TRUE(plain.Indexes().Item(1).Unique());
}

} // namespace
