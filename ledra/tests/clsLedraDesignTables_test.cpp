/*
 * Tests how clsLedraDesign creates and drops tables and indexes. A table is made from eight
 * pipe-separated lists: field names, types, sizes and attributes, then index names, keys, primary
 * flags and unique flags. It is read back with LedraTableDefinition::read to see what the engine
 * stored. An error the engine raises is expected as a single box whose text ends with the failing
 * method's name, and a drop asks Yes or No only when confirmation is on.
 */
#include "ledra/clsLedraDesign.h"

#include "LedraTestSupport.h"
#include "ledra/LedraTableDefinition.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace MessageResult = platform::MessageResult;

using ledratest::lists;

namespace {

// Uses the shared fixture's Albums and Tracks tables; create spreads a definition over
// CreateTable's eight arguments.
class LedraTablesTest : public ledratest::LedraFixture {
protected:
    platform::Flag create(const QString& table, const LedraTableDefinition& d)
    {
        return design_.CreateTable(db_, table, d.cFieldNameList, d.cFieldTypeList, d.cFieldSizeList, d.cFieldAttrList,
                                   d.cIndexNameList, d.cIndexFieldList, d.cIndexPrimaryList, d.cIndexUniqueList);
    }
    QStringList read(const QString& table) { return lists(LedraTableDefinition::read(db_, table)); }

    const clsLedraDesign design_{};
};

TEST_F(LedraTablesTest, MakesATableFromTheEightLists)
{
    // Index keys are fields joined by ';', each with + or - in front; every item, including ID's
    // attribute 17, reads back as given.
    const LedraTableDefinition songs{u"ID|Title|Length|Added"_s,    u"4|10|6|8"_s, u"4|80|4|8"_s,
                                     u"17|2|1|1"_s,                 u"PrimaryKey|ByTitle"_s,
                                     u"+ID|+Title;-Length"_s,       u"True|False"_s, u"True|False"_s};
    EXPECT_EQ(create(u"Songs"_s, songs), kTrue);
    EXPECT_EQ(read(u"Songs"_s), lists(songs));
    // Names with quotes and letters of any script; blanks around items do not count.
    const LedraTableDefinition odd{u" Имя | It's \"x\" "_s, u"10|12"_s, u"20|0"_s, u"2|2"_s, u" Ключ "_s,
                                   u"-Имя"_s,                u" False "_s, u"True"_s};
    // The table and field names hold quotes and non-Latin letters, and items are trimmed, so '
    // False ' comes back as False.
    EXPECT_EQ(create(u"Café \"Ω\" 's"_s, odd), kTrue);
    EXPECT_EQ(read(u"Café \"Ω\" 's"_s), QStringList({u"Имя|It's \"x\""_s, u"10|12"_s, u"20|0"_s, u"2|2"_s, u"Ключ"_s,
                                                      u"-Имя"_s, u"False"_s, u"True"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraTablesTest, EmptyOrZeroItemsLeaveTheEngineDefaults)
{
    // Type A is empty and C is 0, so both become 10 with size 50, while B keeps 4 and size 4;
    // empty attributes become 2 for text and 1 for the number. An index name that is only blanks
    // makes no index at all.
    EXPECT_EQ(create(u"Plain"_s, {u"A|B|C"_s, u"|4|0"_s, u"0||"_s, u""_s, u"  "_s, u"+A"_s, u"True"_s, u"True"_s}),
              kTrue);
    EXPECT_EQ(read(u"Plain"_s), QStringList({u"A|B|C"_s, u"10|4|10"_s, u"50|4|50"_s, u"2|1|2"_s, QString(), QString(),
                                             QString(), QString()}));
}

TEST_F(LedraTablesTest, PrimaryAndUniqueItemsAreTrueOrANumberOtherThanZero)
{
    // True and any non-zero number count as set; False, 0 and No count as not set.
    const QString flags[][2] = {{u"True"_s, u"False"_s}, {u"-1"_s, u"0"_s}, {u"2"_s, u"No"_s}};
    int made = 0;
    for (const auto& flag : flags) {
        const QString table = u"T"_s + QString::number(++made);
        EXPECT_EQ(create(table, {u"A"_s, u"4"_s, u""_s, u""_s, u"Key"_s, u"+A"_s, flag[0], flag[1]}), kTrue);
        EXPECT_EQ(design_.GetIndexList(db_, table, 2, u"|"_s, kFalse), QVariant(u"True"_s)) << flag[0].toStdString();
        EXPECT_EQ(design_.GetIndexList(db_, table, 3, u"|"_s, kFalse), QVariant(u"False"_s)) << flag[1].toStdString();
    }
}

TEST_F(LedraTablesTest, ATableThatExistsStaysAsItIs)
{
    const QStringList albums = read(u"Albums"_s);
    // Table names match regardless of case, so albums is taken to be Albums, and false comes back
    // with no message.
    EXPECT_EQ(create(u"albums"_s, {u"Other"_s, u"4"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}), kFalse);
    EXPECT_EQ(read(u"Albums"_s), albums);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// What the engine refuses is reported once, and no table is added.
TEST_F(LedraTablesTest, ATableTheEngineRefusesIsReportedAndNotAdded)
{
    struct Case {
        const char* why;
        QString table;
        LedraTableDefinition definition;
    };
    // Each definition breaks one rule: no fields, a ] in a name, a type beyond 16 bits or of no
    // known kind, a text of 300, an index key naming no field, or two primary indexes.
    const Case cases[] = {
        {"no field list", u"NoFields"_s, {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {"a ] in the table name", u"Bad]Name"_s, {u"A"_s, u"4"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {"a ] in a field name", u"BadField"_s, {u"A]B"_s, u"4"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {"a type past 16 bits", u"BigType"_s, {u"A"_s, u"99999"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {"an unknown type", u"NoType"_s, {u"A"_s, u"77"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {"a text of 300", u"Long"_s, {u"A"_s, u"10"_s, u"300"_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {"an index on no field", u"NoKey"_s, {u"A"_s, u"4"_s, u""_s, u""_s, u"K"_s, u"+B"_s, u"False"_s, u"False"_s}},
        {"two primary keys", u"TwoKeys"_s,
         {u"A|B"_s, u"4|4"_s, u""_s, u""_s, u"K1|K2"_s, u"+A|+B"_s, u"True|True"_s, u"True|True"_s}},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that exactly one box per case is counted.
        boxes_.boxes.clear();
        EXPECT_EQ(create(c.table, c.definition), kFalse) << c.why;
        EXPECT_EQ(design_.IsExistingTable(db_, c.table), kFalse) << c.why;
        ASSERT_EQ(boxes_.boxes.size(), 1) << c.why;
        EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from CreateTable"_s)) << boxes_.boxes[0].text.toStdString();
    }
}

// A field or index whose name the table holds already is reported and left out; the table is
// made without it.
TEST_F(LedraTablesTest, AFieldOrIndexThatCannotBeMadeIsReportedAndLeftOut)
{
    // Title and TITLE clash by case, as do ByYear and byyear. The second of each is reported and
    // left out, so the table keeps Title at size 20 and a non-unique ByYear.
    EXPECT_EQ(create(u"Twice"_s, {u"Title|TITLE|Year"_s, u"10|10|4"_s, u"20|30|"_s, u""_s, u"ByYear|byyear"_s,
                                  u"+Year|-Year"_s, u"False|False"_s, u"False|True"_s}),
              kTrue);
    EXPECT_EQ(read(u"Twice"_s), QStringList({u"Title|Year"_s, u"10|4"_s, u"20|4"_s, u"2|1"_s, u"ByYear"_s, u"+Year"_s,
                                             u"False"_s, u"False"_s}));
    ASSERT_EQ(boxes_.boxes.size(), 2);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from CreateField"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes_.boxes[1].text.endsWith(u" from CreateIndex"_s)) << boxes_.boxes[1].text.toStdString();
}

TEST_F(LedraTablesTest, DropsTablesAndIndexesWhenTheAnswerIsYes)
{
    boxes_.answer(MessageResult::kNo);
    // Answered No, the table and the index stay. Each question offers Yes and No, with No as the
    // default.
    EXPECT_EQ(design_.DeleteTable(db_, u"Albums"_s, kTrue), kFalse);
    boxes_.answer(MessageResult::kNo);
    EXPECT_EQ(design_.DeleteIndex(db_, u"Tracks"_s, u"FullName"_s, kTrue), kFalse);
    EXPECT_EQ(design_.IsExistingTable(db_, u"Albums"_s), kTrue);
    EXPECT_EQ(design_.IsExistingIndex(db_, u"Tracks"_s, u"FullName"_s), kTrue);
    ASSERT_EQ(boxes_.boxes.size(), 2);
    EXPECT_EQ(boxes_.boxes[0].text, u"Delete table: Albums"_s);
    EXPECT_EQ(boxes_.boxes[1].text, u"Delete Index: FullName"_s);
    for (const platform::MessageBoxRequest& box : boxes_.boxes) {
        EXPECT_EQ(box.buttonResults(), QList<int>({MessageResult::kYes, MessageResult::kNo}));
        EXPECT_EQ(box.defaultResult(), MessageResult::kNo);
    }

    boxes_.answer(MessageResult::kYes);
    EXPECT_EQ(design_.DeleteIndex(db_, u"Tracks"_s, u"FullName"_s, kTrue), kTrue);
    // With confirmation off, PrimaryKey and Tracks are dropped without a question, so four boxes
    // in all.
    EXPECT_EQ(design_.DeleteIndex(db_, u"Tracks"_s, u"PrimaryKey"_s, kFalse), kTrue);
    EXPECT_EQ(design_.GetIndexList(db_, u"Tracks"_s, 0, u"|"_s, kFalse), QVariant(QString()));
    boxes_.answer(MessageResult::kYes);
    EXPECT_EQ(design_.DeleteTable(db_, u"Albums"_s, kTrue), kTrue);
    EXPECT_EQ(design_.DeleteTable(db_, u"Tracks"_s, kFalse), kTrue);
    QString every = u"*"_s;
    // With a star as the name, GetTableList returns empty, so no table is left.
    EXPECT_EQ(design_.GetTableList(db_, every, u"|"_s, kFalse), QVariant(QString()));
    EXPECT_EQ(boxes_.boxes.size(), 4);
}

TEST_F(LedraTablesTest, WhatIsNotThereIsNotDroppedAndNothingIsSaid)
{
    // Dropping a table or an index that does not exist returns false with no message, as does
    // dropping from a closed database.
    EXPECT_EQ(design_.DeleteTable(db_, u"Nope"_s, kFalse), kFalse);
    EXPECT_EQ(design_.DeleteIndex(db_, u"Tracks"_s, u"Nope"_s, kFalse), kFalse);
    EXPECT_EQ(design_.DeleteIndex(db_, u"Nope"_s, u"FullName"_s, kFalse), kFalse);
    db_.Close();
    EXPECT_EQ(design_.DeleteTable(db_, u"Albums"_s, kFalse), kFalse);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

} // namespace
