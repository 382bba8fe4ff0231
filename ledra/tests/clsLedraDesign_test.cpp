/*
 * Tests clsLedraDesign's schema queries on the fixture database. SetUp adds Titles, which has two
 * indexes, and a table with a space and double quotes in its name and no index. Lists come back as
 * one string joined by a separator; when asked, each item is double-quoted with inner quotes
 * doubled. GetTableList trims its field list and writes it back, and it asks for the list through
 * an input box when none is given.
 */
#include "ledra/clsLedraDesign.h"

#include "LedraTestSupport.h"
#include "ledra/LedraTableDefinition.h"
#include "platform/testing/ScriptedInputBoxPresenter.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

class LedraDesignTest : public ledratest::LedraFixture {
protected:
    void SetUp() override
    {
        LedraFixture::SetUp();
        platform::TableDef titles(u"Titles"_s);
        addField(titles, "ID", platform::DbType::kLong);
        addField(titles, "Title", platform::DbType::kText, 50);
        // PrimaryKey is on ascending ID and is primary and unique. ByTitle, below, is neither, so
        // the two True/False lists differ item by item.
        addIndex(titles, "PrimaryKey", "+ID", true, true);
        addIndex(titles, "ByTitle", "+Title;-ID", false, false);
        db_.TableDefs().Append(titles);
        // The space and quotes in this name test the quoting of list items.
        platform::TableDef bare(u"Bare \"Quoted\""_s);
        addField(bare, "Title", platform::DbType::kMemo);
        addField(bare, "Artist", platform::DbType::kText, 20);
        // Three fields and no index: field lists have three items, and index lists are empty.
        addField(bare, "Other", platform::DbType::kDate);
        db_.TableDefs().Append(bare);
    }

    QVariant tables(const QString& fields, const QString& sep = u"|"_s, platform::Flag quotes = kFalse)
    {
        // GetTableList takes the list by reference and may rewrite it, so a copy is passed.
        QString list = fields;
        return design_.GetTableList(db_, list, sep, quotes);
    }

    const clsLedraDesign design_{};
};

TEST_F(LedraDesignTest, ExistenceTestsNeverFail)
{
    // Table, field and index names are matched ignoring letter case, as "titles", "TITLE" and
    // "bytitle" show.
    EXPECT_EQ(design_.IsExistingTable(db_, u"titles"_s), kTrue);
    EXPECT_EQ(design_.IsExistingTable(db_, u"Nope"_s), kFalse);
    EXPECT_EQ(design_.IsExistingField(db_, u"Titles"_s, u"TITLE"_s), kTrue);
    EXPECT_EQ(design_.IsExistingField(db_, u"Titles"_s, u"Artist"_s), kFalse);
    EXPECT_EQ(design_.IsExistingField(db_, u"Nope"_s, u"Title"_s), kFalse);
    EXPECT_EQ(design_.IsExistingIndex(db_, u"Titles"_s, u"bytitle"_s), kTrue);
    // "Title" is a field of Titles, not an index, so the index check fails.
    EXPECT_EQ(design_.IsExistingIndex(db_, u"Titles"_s, u"Title"_s), kFalse);
    // On a closed database the checks return kFalse, and no message box is shown.
    db_.Close();
    EXPECT_EQ(design_.IsExistingField(db_, u"Titles"_s, u"Title"_s), kFalse);
    EXPECT_EQ(design_.IsExistingTable(db_, u"Titles"_s), kFalse);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraDesignTest, ListsUserTablesHoldingEveryField)
{
    // "*" lists every user table in creation order: the fixture's Tracks and Albums first.
    EXPECT_EQ(tables(u"*"_s), QVariant(u"Tracks|Albums|Titles|Bare \"Quoted\""_s));
    // A table is listed only if it has every named field; blanks around the names are ignored.
    EXPECT_EQ(tables(u" Title | Artist "_s), QVariant(u"Albums|Bare \"Quoted\""_s));
    // With quotes, each name is wrapped in double quotes and its inner quotes are doubled.
    EXPECT_EQ(tables(u"Title"_s, u","_s, kTrue), QVariant(u"\"Albums\",\"Titles\",\"Bare \"\"Quoted\"\"\""_s));
    // No table matches: the result is an empty string that is still valid.
    EXPECT_EQ(tables(u"Nope"_s), QVariant(QString()));
    QString written = u"  *  "_s;
    design_.GetTableList(db_, written, u"|"_s, kFalse);
    EXPECT_EQ(written, u"*"_s);
}

// The first input-box answer is empty and the second lists fields; each call with an empty list
// asks once.
TEST_F(LedraDesignTest, AsksForTheFieldsWhenNoneAreGiven)
{
    platform::testing::ScriptedInputBoxPresenter input;
    input.answer(QString());
    input.answer(u" Title|ID "_s);
    QString list = u"   "_s;
    // An empty answer gives an invalid result and leaves the list empty.
    EXPECT_FALSE(design_.GetTableList(db_, list, u"|"_s, kFalse).isValid());
    EXPECT_EQ(list, QString());
    ASSERT_EQ(input.requests.size(), 1);
    EXPECT_EQ(input.requests[0].title, u"Field Search"_s);
    EXPECT_EQ(input.requests[0].prompt, u"Enter field name, or names seperated by a | character."_s);
    EXPECT_EQ(input.requests[0].defaultText, QString());
    // The second answer is trimmed and written back. Only Titles has both Title and ID.
    EXPECT_EQ(design_.GetTableList(db_, list, u"|"_s, kFalse), QVariant(u"Titles"_s));
    EXPECT_EQ(list, u"Title|ID"_s);
}

TEST_F(LedraDesignTest, ListsPropertiesOfFieldsAndIndexes)
{
    const auto fields = [&](const QString& table, std::int16_t property, const QString& sep = u"|"_s,
                            platform::Flag quotes = kFalse) {
        return design_.GetFieldList(db_, table, property, sep, quotes);
    };
    const auto indexes = [&](const QString& table, std::int16_t property) {
        return design_.GetIndexList(db_, table, property, u"|"_s, kFalse);
    };
    // Property 0 gives names, 1 type codes, 2 sizes and 3 attributes, in field order.
    EXPECT_EQ(fields(u"Titles"_s, 0), QVariant(u"ID|Title"_s));
    EXPECT_EQ(fields(u"Titles"_s, 1), QVariant(u"4|10"_s));
    EXPECT_EQ(fields(u"Titles"_s, 2), QVariant(u"4|50"_s));
    EXPECT_EQ(fields(u"Titles"_s, 3), QVariant(u"1|2"_s));
    // Property 7 gives an empty item for each of the three fields, so only the two separators
    // remain.
    EXPECT_EQ(fields(u"Bare \"Quoted\""_s, 7), QVariant(u"||"_s));
    EXPECT_EQ(fields(u"Titles"_s, 0, u", "_s, kTrue), QVariant(u"\"ID\", \"Title\""_s));
    EXPECT_FALSE(fields(u"Nope"_s, 0).isValid());
    // For indexes, property 0 gives names, 1 field specs, 2 primary and 3 unique, the last two
    // written as True or False.
    EXPECT_EQ(indexes(u"Titles"_s, 0), QVariant(u"PrimaryKey|ByTitle"_s));
    EXPECT_EQ(indexes(u"Titles"_s, 1), QVariant(u"+ID|+Title;-ID"_s));
    EXPECT_EQ(indexes(u"Titles"_s, 2), QVariant(u"True|False"_s));
    EXPECT_EQ(indexes(u"Titles"_s, 3), QVariant(u"True|False"_s));
    // A table without indexes gives a valid empty string; an unknown table gives an invalid
    // result.
    EXPECT_EQ(indexes(u"Bare \"Quoted\""_s, 0), QVariant(QString()));
    EXPECT_FALSE(indexes(u"Nope"_s, 0).isValid());
}

TEST_F(LedraDesignTest, ReadsATableAsItsEightLists)
{
    // read fills the eight lists with what GetFieldList and GetIndexList return for properties 0
    // to 3.
    const LedraTableDefinition titles = LedraTableDefinition::read(db_, u"Titles"_s);
    EXPECT_EQ(QStringList({titles.cFieldNameList, titles.cFieldTypeList, titles.cFieldSizeList, titles.cFieldAttrList,
                           titles.cIndexNameList, titles.cIndexFieldList, titles.cIndexPrimaryList,
                           titles.cIndexUniqueList}),
              QStringList({u"ID|Title"_s, u"4|10"_s, u"4|50"_s, u"1|2"_s, u"PrimaryKey|ByTitle"_s, u"+ID|+Title;-ID"_s,
                           u"True|False"_s, u"True|False"_s}));
    const LedraTableDefinition bare = LedraTableDefinition::read(db_, u"Bare \"Quoted\""_s);
    // These are the type codes of the Memo, Text and Date fields, in field order.
    EXPECT_EQ(bare.cFieldTypeList, u"12|10|8"_s);
    EXPECT_TRUE(bare.cIndexNameList.isEmpty() && bare.cIndexFieldList.isEmpty() && bare.cIndexPrimaryList.isEmpty()
                && bare.cIndexUniqueList.isEmpty());
}

} // namespace
