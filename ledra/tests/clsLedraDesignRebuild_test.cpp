/*
 * Tests how clsLedraDesign compares a table with a definition given as eight pipe-separated lists,
 * rebuilds a table to a new design, changes field sizes and types, and deletes fields. The fixture
 * fills Tracks with three rows and Albums with two, then stores Tracks' design in tracks_ and its
 * rows in tracksRows_, so each test can show that a refused change left both as they were. compare
 * and update spread a LedraTableDefinition over the eight arguments, while tracksWith and
 * tracksWithIndex derive altered designs from tracks_. Message boxes are recorded in boxes_ and
 * answered from a queue, and frmAskivo dialogs are answered through answerInTurn.
 */
#include "ledra/clsLedraDesign.h"

#include "LedraTestSupport.h"
#include "common/clsMouse.h"
#include "dialogs/askivo/frmAskivo.h"
#include "ledra/LedraTableDefinition.h"
#include "platform/testing/ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace MessageResult = platform::MessageResult;

using ledratest::lists;

namespace {

// The catalogue's Tracks with three rows, and Albums with two.
class LedraRebuildTest : public ledratest::LedraFixture {
protected:
    // The order matters: tracks_ and tracksRows_ are read only after the rows exist, so they hold
    // the starting state that later checks compare against.
    void SetUp() override
    {
        LedraFixture::SetUp();
        addTracks();
        db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1, 'ABBA', 'Gold')"_s);
        db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (2, 'Queen', 'A Kind of Magic')"_s);
        tracks_ = LedraTableDefinition::read(db_, u"Tracks"_s);
        tracksRows_ = rows();
    }

    // The rebuild loop calls this again after emptying Tracks, so every case starts from the same
    // three rows.
    void addTracks()
    {
        addTrack(u"ABBA"_s, u"Gold"_s, 1992, 4.5, true, u"/m/abba.mp3"_s);
        addTrack(u"Queen"_s, u"Innuendo"_s, 1991, 3, false, u"/m/queen.mp3"_s);
        addTrack(u"Björk"_s, u"1977"_s, 1995, 5, false, u"/m/björk.mp3"_s);
    }
    // Passes the definition's lists in the order CompareTable takes them: the four field lists,
    // then the four index lists.
    platform::Flag compare(const QString& table, const LedraTableDefinition& d)
    {
        return design_.CompareTable(db_, table, d.cFieldNameList, d.cFieldTypeList, d.cFieldSizeList, d.cFieldAttrList,
                                    d.cIndexNameList, d.cIndexFieldList, d.cIndexPrimaryList, d.cIndexUniqueList);
    }
    platform::Flag update(const QString& table, const LedraTableDefinition& d)
    {
        return design_.UpdateTable(db_, table, d.cFieldNameList, d.cFieldTypeList, d.cFieldSizeList, d.cFieldAttrList,
                                   d.cIndexNameList, d.cIndexFieldList, d.cIndexPrimaryList, d.cIndexUniqueList);
    }
    // Reads the whole design back as eight lists, so two designs compare in a single check.
    QStringList read(const QString& table = u"Tracks"_s) { return lists(LedraTableDefinition::read(db_, table)); }
    // Each row becomes one string joined with '/' by the & operator and ordered by ID, so row sets
    // compare as plain lists; the first row reads 1/ABBA/Gold/1992//m/abba.mp3.
    QStringList rows(const QString& fields = u"ID & '/' & Artist & '/' & Album & '/' & Year & '/' & FullName"_s)
    {
        return column(u"SELECT "_s + fields + u" FROM Tracks ORDER BY ID"_s);
    }
    // Tracks' definition with one list's items changed.
    LedraTableDefinition tracksWith(QString LedraTableDefinition::*list, const QString& from, const QString& to) const
    {
        // QString::replace changes every occurrence of from, so callers pass a text that occurs
        // once in the list, such as |Comment or 4|50|50.
        LedraTableDefinition d = tracks_;
        (d.*list).replace(from, to);
        return d;
    }
    // Tracks' definition with one index more.
    LedraTableDefinition tracksWithIndex(const QString& name, const QString& key, const QString& unique) const
    {
        // Appends one item to each of the four index lists so they keep the same length; the added
        // index is never primary.
        LedraTableDefinition d = tracks_;
        d.cIndexNameList += u'|' + name;
        d.cIndexFieldList += u'|' + key;
        d.cIndexPrimaryList += u"|False"_s;
        d.cIndexUniqueList += u'|' + unique;
        return d;
    }
    // Returns the texts of the recorded boxes in the order they were shown.
    QStringList messages() const
    {
        QStringList texts;
        for (const platform::MessageBoxRequest& box : boxes_.boxes)
            texts.append(box.text);
        return texts;
    }

    const clsLedraDesign design_{};
    LedraTableDefinition tracks_;
    QStringList tracksRows_;
};

using Def = LedraTableDefinition;

// Field order and blanks around names do not count, but letter case, a size, a missing field, an
// index flag, or indexes on only one side do; a table that does not exist compares as different.
TEST_F(LedraRebuildTest, ComparesATableWithADefinitionInAnyOrderLetterCaseCounting)
{
    struct Case {
        const char* what;
        QString table;
        LedraTableDefinition definition;
        platform::Flag same;
    };
    // The items of all eight lists are moved together, so each name keeps its own type, size and
    // attributes; ID is still type 4, size 4, attribute 16.
    Def reordered = tracks_;
    reordered.cFieldNameList = u"FullName|ID|Artist|Album|Year|Rating|PlayList|Added|Comment"_s;
    reordered.cFieldTypeList = u"10|4|10|10|4|7|1|8|12"_s;
    reordered.cFieldSizeList = u"255|4|50|50|4|8|1|8|0"_s;
    reordered.cFieldAttrList = u"1026|16|2|2|1|1|1|1|2"_s;
    reordered.cIndexNameList = u"FullName|PrimaryKey"_s;
    reordered.cIndexFieldList = u"+FullName|+ID"_s;
    reordered.cIndexPrimaryList = u"False|True"_s;
    reordered.cIndexUniqueList = u"False|True"_s;
    // Each separator becomes ' | ', which puts blanks around every field name.
    Def blanks = tracks_;
    blanks.cFieldNameList.replace(u"|"_s, u" | "_s);
    // Albums' own fields with no indexes, which matches the real Albums table.
    const Def albums{u"AlbumID|Artist|Title"_s, u"4|10|10"_s, u"4|50|50"_s, u"1|2|2"_s, u""_s, u""_s, u""_s, u""_s};
    Def albumsWithIndex = albums;
    albumsWithIndex.cIndexNameList = u"ByTitle"_s;
    // Clears all four index lists, leaving fields but no indexes.
    Def tracksWithoutIndexes = tracks_;
    tracksWithoutIndexes.cIndexNameList = tracksWithoutIndexes.cIndexFieldList = tracksWithoutIndexes.cIndexPrimaryList =
        tracksWithoutIndexes.cIndexUniqueList = QString();
    const Case cases[] = {
        {"as read", u"Tracks"_s, tracks_, kTrue},
        {"in another order", u"Tracks"_s, reordered, kTrue},
        {"blanks around names", u"Tracks"_s, blanks, kTrue},
        {"a name in another case", u"Tracks"_s, tracksWith(&Def::cFieldNameList, u"Album"_s, u"album"_s), kFalse},
        {"another size", u"Tracks"_s, tracksWith(&Def::cFieldSizeList, u"4|50|50"_s, u"4|50|60"_s), kFalse},
        {"one field less", u"Tracks"_s, tracksWith(&Def::cFieldNameList, u"|Comment"_s, u""_s), kFalse},
        {"an index flag", u"Tracks"_s, tracksWith(&Def::cIndexUniqueList, u"True|False"_s, u"False|False"_s), kFalse},
        {"no indexes against none", u"Albums"_s, albums, kTrue},
        {"no indexes against one", u"Albums"_s, albumsWithIndex, kFalse},
        {"indexes against none", u"Tracks"_s, tracksWithoutIndexes, kFalse},
        {"no such table", u"Nope"_s, albums, kFalse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare(c.table, c.definition), c.same) << c.what;
    // CompareTable shows nothing, not even for the table that does not exist.
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraRebuildTest, ATableThatMatchesOrIsMissingIsLeftAlone)
{
    // TempTable is also the name checked for after rebuilds below; because it is still there
    // afterwards, an update that rebuilds nothing does not touch it.
    design_.CopyTableStructure(db_, db_, u"Albums"_s, u"TempTable"_s);
    EXPECT_EQ(update(u"Tracks"_s, tracks_), kTrue);
    EXPECT_EQ(update(u"Missing"_s, tracks_), kTrue);
    EXPECT_EQ(design_.IsExistingTable(db_, u"Missing"_s), kFalse);
    EXPECT_EQ(design_.IsExistingTable(db_, u"TempTable"_s), kTrue);
    EXPECT_EQ(rows(), tracksRows_);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// A rebuild keeps every row: the values of the fields in both designs, the new fields empty.
TEST_F(LedraRebuildTest, RebuildsToANewDesignKeepingTheRows)
{
    struct Case {
        const char* what;
        LedraTableDefinition definition;
        QString fields;
        QStringList rows;
    };
    const QString all = u"Artist & '/' & Album & '/' & Year"_s;
    const QStringList kept = {u"ABBA/Gold/1992"_s, u"Queen/Innuendo/1991"_s, u"Björk/1977/1995"_s};
    // A renamed field counts as a new one and comes back empty: renaming Album to Record gives
    // ABBA//1992. A name that differs only in case still matches and keeps its values.
    const Case cases[] = {
        {"a field dropped", tracksWith(&Def::cFieldNameList, u"|Comment"_s, u""_s), all, kept},
        {"a field renamed", tracksWith(&Def::cFieldNameList, u"Album"_s, u"Record"_s),
         u"Artist & '/' & Record & '/' & Year"_s, {u"ABBA//1992"_s, u"Queen//1991"_s, u"Björk//1995"_s}},
        {"a name in another case", tracksWith(&Def::cFieldNameList, u"Album"_s, u"ALBUM"_s),
         u"Artist & '/' & ALBUM & '/' & Year"_s, kept},
        {"a longer text", tracksWith(&Def::cFieldSizeList, u"4|50|50"_s, u"4|100|50"_s), all, kept},
        {"a number becomes a text", tracksWith(&Def::cFieldTypeList, u"4|10|10|4"_s, u"4|10|10|10"_s), all, kept},
        {"an index more", tracksWithIndex(u"ByYear"_s, u"-Year"_s, u"True"_s), all, kept},
    };
    // Each case rebuilds Tracks, checks that it now matches the definition, keeps the expected
    // rows and leaves no TempTable, then restores the fixture's design and rows for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(update(u"Tracks"_s, c.definition), kTrue);
        EXPECT_EQ(compare(u"Tracks"_s, c.definition), kTrue);
        EXPECT_EQ(rows(c.fields), c.rows);
        EXPECT_EQ(design_.IsExistingTable(db_, u"TempTable"_s), kFalse);
        EXPECT_TRUE(boxes_.boxes.isEmpty()) << messages().join(u'\n').toStdString();
        // Going back can empty a field, as Album does after the rename, which is why the rows are
        // then deleted and added again.
        EXPECT_EQ(update(u"Tracks"_s, tracks_), kTrue);
        db_.Execute(u"DELETE FROM Tracks"_s);
        addTracks();
    }
}

TEST_F(LedraRebuildTest, ADesignThatRefusesRowsIsNotMadeAndTheTableStays)
{
    struct Case {
        const char* what;
        LedraTableDefinition definition;
        QString message;
    };
    // The common end of the message; only the count in front differs between cases.
    const QString notFit = u" of its 3 rows do not fit its new design (a text longer than its field, a value of "
                           "another type, or a value repeated in a unique index)."_s;
    // None of its fields exists in Tracks, so no values could be carried over.
    const Def nothingKept{u"Other"_s, u"10"_s, u"50"_s, u"2"_s, u""_s, u""_s, u""_s, u""_s};
    // Artist at size 4 keeps ABBA but refuses Queen and Björk, so 2 of 3 rows. Album as a number
    // accepts 1977 but refuses Gold and Innuendo, so also 2.
    const Case cases[] = {
        {"a shorter text", tracksWith(&Def::cFieldSizeList, u"4|50|50"_s, u"4|4|50"_s),
         u"Table Tracks was not rebuilt: 2"_s + notFit},
        {"a text becomes a number", tracksWith(&Def::cFieldTypeList, u"4|10|10|4"_s, u"4|10|4|4"_s),
         u"Table Tracks was not rebuilt: 2"_s + notFit},
        {"nothing kept", nothingKept,
         u"Table Tracks was not rebuilt: its new design keeps none of its fields, so its 3 rows would be lost."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.boxes.clear();
        EXPECT_EQ(update(u"Tracks"_s, c.definition), kFalse);
        EXPECT_EQ(messages(), QStringList({c.message}));
        EXPECT_EQ(read(), lists(tracks_));
        EXPECT_EQ(rows(), tracksRows_);
        EXPECT_EQ(design_.IsExistingTable(db_, u"TempTable"_s), kFalse);
    }
    // A unique index over values that repeat.
    addTrack(u"abba"_s, u"Arrival"_s, 1976, 4, false, u"/m/abba2.mp3"_s);
    // Read again so the final check includes the fourth row.
    tracksRows_ = rows();
    boxes_.boxes.clear();
    // abba repeats ABBA apart from letter case, and the unique index counts it as a repeat, so 1
    // of the 4 rows is refused.
    EXPECT_EQ(update(u"Tracks"_s, tracksWithIndex(u"ByArtist"_s, u"+Artist"_s, u"True"_s)), kFalse);
    EXPECT_EQ(messages(), QStringList({u"Table Tracks was not rebuilt: 1 of its 4 rows do not fit its new design (a "
                                       "text longer than its field, a value of another type, or a value repeated in a "
                                       "unique index)."_s}));
    EXPECT_EQ(rows(), tracksRows_);
    // The busy cursor level is back to zero even on the refused path.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(LedraRebuildTest, ModifiesSizesAndTypesOfTheNamedFields)
{
    // The third list holds sizes and the fourth types, as the reads show: Artist's size goes from
    // 50 to 10 and Year's type from 4 to 10, while Rating's empty items leave it alone.
    // GetFieldList with 1 lists types and with 2 lists sizes, in field order.
    EXPECT_EQ(design_.ModifyTable(db_, u"Tracks"_s, u"Artist|Year|Rating"_s, u"10||"_s, u"|10|"_s), kTrue);
    EXPECT_EQ(design_.GetFieldList(db_, u"Tracks"_s, 1, u"|"_s, kFalse), QVariant(u"4|10|10|10|7|1|8|12|10"_s));
    EXPECT_EQ(design_.GetFieldList(db_, u"Tracks"_s, 2, u"|"_s, kFalse), QVariant(u"4|10|50|4|8|1|8|0|255"_s));
    EXPECT_EQ(rows(), tracksRows_);
    // Empty items, or names in another letter case, change nothing: the table is rebuilt as it is.
    const QStringList modified = read();
    // If album had matched Album, size 5 would have refused Innuendo; the true result shows the
    // name was passed over.
    EXPECT_EQ(design_.ModifyTable(db_, u"Tracks"_s, u"Artist|album"_s, u"|5"_s, u"|4"_s), kTrue);
    EXPECT_EQ(read(), modified);
    EXPECT_EQ(rows(), tracksRows_);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(LedraRebuildTest, AModificationThatRefusesRowsLeavesTheTable)
{
    // Album as type 4 would refuse Gold and Innuendo, so the table keeps its design and rows.
    EXPECT_EQ(design_.ModifyTable(db_, u"Tracks"_s, u"Album"_s, u""_s, u"4"_s), kFalse);
    EXPECT_EQ(read(), lists(tracks_));
    EXPECT_EQ(rows(), tracksRows_);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.startsWith(u"Table Tracks was not rebuilt: 2 of its 3 rows"_s));
    // A table that does not exist is reported as an error from ModifyTable, not as refused rows.
    EXPECT_EQ(design_.ModifyTable(db_, u"Nope"_s, u"Album"_s, u"5"_s, u""_s), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 2);
    EXPECT_TRUE(boxes_.boxes[1].text.endsWith(u" from ModifyTable"_s)) << boxes_.boxes[1].text.toStdString();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(LedraRebuildTest, ModifiesAFieldSizeInEveryTableThatHasIt)
{
    QString field = u" Artist "_s;
    std::int16_t size = 20;
    // The name is trimmed and written back through the reference. Every table with an Artist field
    // takes the new size, so both Tracks and Albums go from 50 to 20.
    design_.ModifyFieldSize(db_, field, size);
    EXPECT_EQ(field, u"Artist"_s);
    EXPECT_EQ(design_.GetFieldList(db_, u"Tracks"_s, 2, u"|"_s, kFalse), QVariant(u"4|20|50|4|8|1|8|0|255"_s));
    EXPECT_EQ(design_.GetFieldList(db_, u"Albums"_s, 2, u"|"_s, kFalse), QVariant(u"4|20|50"_s));
    EXPECT_EQ(rows(), tracksRows_);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraRebuildTest, ALengthOutsideOneTo255OrAFieldNoTableHasChangesNothing)
{
    // 256 and -5 lie outside 1 to 255 and leave the design untouched.
    for (const std::int16_t given : {std::int16_t(256), std::int16_t(-5)}) {
        QString field = u"Artist"_s;
        std::int16_t size = given;
        design_.ModifyFieldSize(db_, field, size);
        EXPECT_EQ(read(), lists(tracks_));
    }
    QString field = u"Nope"_s;
    std::int16_t size = 0;
    design_.ModifyFieldSize(db_, field, size); // would wait on the length dialog if it asked
    // For a field that no table has, no length is asked for, so size stays 0.
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Each answer is given once its dialog is up; a null answer presses Cancel.
void answerInTurn(QStringList answers, QStringList* dialogs)
{
    // Answers are captured by value and used from the front, one per dialog, and the dialog's
    // title and instruction are recorded.
    platform::testing::whenModalShows<frmAskivo>([answers, dialogs](frmAskivo& frm) mutable {
        dialogs->append(frm.windowTitle() + u": "_s + frm.lblInstruction->text());
        const QString typed = answers.takeFirst();
        // The handler for the next answer is set before this dialog is closed, so a dialog opened
        // right after finds it ready.
        if (!answers.isEmpty())
            answerInTurn(answers, dialogs);
        // A null QString, unlike an empty one, stands for Cancel.
        if (typed.isNull()) {
            frm.cmdCancel->click();
            return;
        }
        frm.txtSingleText->setText(typed);
        frm.cmdOK->click();
    });
}

// With no field and size 0, ModifyFieldSize asks first for the name and then for the length. The
// name is trimmed, and 30x ends up as the stored size 30.
TEST_F(LedraRebuildTest, AsksForTheFieldAndTheLengthNotGiven)
{
    QStringList dialogs;
    QString field;
    std::int16_t size = 0;
    answerInTurn({u"  Album "_s, u"30x"_s}, &dialogs);
    design_.ModifyFieldSize(db_, field, size);
    EXPECT_EQ(dialogs, QStringList({u"Field Name: Enter field name to modify"_s,
                                    u"Field Length: Enter new field length (1 - 255)"_s}));
    EXPECT_EQ(field, u"Album"_s);
    EXPECT_EQ(size, 30);
    const QVariant sizes(u"4|50|30|4|8|1|8|0|255"_s);
    EXPECT_EQ(design_.GetFieldList(db_, u"Tracks"_s, 2, u"|"_s, kFalse), sizes);

    // Cancel at the name, or at the length, changes nothing.
    dialogs.clear();
    field.clear();
    // Cancel at the name ends the call before any length is asked.
    answerInTurn({QString()}, &dialogs);
    design_.ModifyFieldSize(db_, field, size);
    field = u"Artist"_s;
    size = 0;
    // With a name given but size 0, only the length dialog opens, and cancelling it leaves size 0.
    answerInTurn({QString()}, &dialogs);
    design_.ModifyFieldSize(db_, field, size);
    // One dialog per call, two in all, so neither call went on to a second question.
    EXPECT_EQ(dialogs.size(), 2);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(design_.GetFieldList(db_, u"Tracks"_s, 2, u"|"_s, kFalse), sizes);
    EXPECT_EQ(rows(), tracksRows_);
}

// A star rebuilds each table with its current design; size 10 is applied to no field.
TEST_F(LedraRebuildTest, EveryTableNamedByAStarIsRebuiltAsItIs)
{
    QString field = u"*"_s;
    std::int16_t size = 10;
    const QStringList albums = read(u"Albums"_s);
    design_.ModifyFieldSize(db_, field, size);
    EXPECT_EQ(read(), lists(tracks_));
    EXPECT_EQ(read(u"Albums"_s), albums);
    EXPECT_EQ(rows(), tracksRows_);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Both added indexes use Year, one as its second key and one as its first. Both go with Year.
TEST_F(LedraRebuildTest, DeletesAFieldWithTheIndexesThatUseIt)
{
    db_.TableDefs().Item(u"Tracks"_s).Indexes().Append([] {
        platform::Index index(u"ByArtist"_s);
        index.setFields(u"+Artist;-Year"_s);
        return index;
    }());
    db_.TableDefs().Item(u"Tracks"_s).Indexes().Append([] {
        platform::Index index(u"ByArt"_s);
        index.setFields(u"-Year;+Artist"_s);
        return index;
    }());
    // With no answer queued, the question does not lead to a deletion, and false is returned.
    EXPECT_EQ(design_.DeleteField(db_, u"Tracks"_s, u"Album"_s, kTrue), kFalse);
    EXPECT_EQ(messages(), QStringList({u"Delete Field: Album"_s}));
    boxes_.boxes.clear();

    boxes_.answer(MessageResult::kYes);
    boxes_.answer(MessageResult::kYes);
    // year matches Year regardless of case, and both questions quote the name as given. Each
    // question defaults to No.
    EXPECT_EQ(design_.DeleteField(db_, u"Tracks"_s, u"year"_s, kTrue), kTrue);
    EXPECT_EQ(messages(), QStringList({u"Delete Field: year"_s,
                                       u"Deletion of the field year will involve the deletion of one or more indexes!\r\r"
                                       "Are you sure you wish to delete this field?"_s}));
    for (const platform::MessageBoxRequest& box : boxes_.boxes)
        EXPECT_EQ(box.defaultResult(), MessageResult::kNo);
    EXPECT_EQ(design_.GetFieldList(db_, u"Tracks"_s, 0, u"|"_s, kFalse),
              QVariant(u"ID|Artist|Album|Rating|PlayList|Added|Comment|FullName"_s));
    // PrimaryKey and FullName do not use Year and stay.
    EXPECT_EQ(design_.GetIndexList(db_, u"Tracks"_s, 0, u"|"_s, kFalse), QVariant(u"PrimaryKey|FullName"_s));
    EXPECT_EQ(rows(u"ID & '/' & Artist & '/' & Album & '/' & FullName"_s),
              QStringList({u"1/ABBA/Gold//m/abba.mp3"_s, u"2/Queen/Innuendo//m/queen.mp3"_s,
                           u"3/Björk/1977//m/björk.mp3"_s}));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// The key +Artist begins with Art, yet deleting Art keeps ByArtist, so keys are matched on the
// whole field name; with kFalse no question is asked.
TEST_F(LedraRebuildTest, AFieldWhoseNameOnlyStartsAKeyKeepsItsIndex)
{
    db_.TableDefs().Item(u"Tracks"_s).Indexes().Append([] {
        platform::Index index(u"ByArtist"_s);
        index.setFields(u"+Artist"_s);
        return index;
    }());
    // Adds a text field Art of size 20 that no index uses.
    db_.TableDefs().Item(u"Tracks"_s).Fields().Append(platform::Field(u"Art"_s, platform::DbType::kText, 20));
    EXPECT_EQ(design_.DeleteField(db_, u"Tracks"_s, u"Art"_s, kFalse), kTrue);
    EXPECT_EQ(design_.GetIndexList(db_, u"Tracks"_s, 0, u"|"_s, kFalse), QVariant(u"PrimaryKey|FullName|ByArtist"_s));
    EXPECT_EQ(read(), lists([&] {
                  Def d = tracks_;
                  d.cIndexNameList += u"|ByArtist"_s;
                  d.cIndexFieldList += u"|+Artist"_s;
                  d.cIndexPrimaryList += u"|False"_s;
                  d.cIndexUniqueList += u"|False"_s;
                  return d;
              }()));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraRebuildTest, AFieldNotInTheTableIsNotAskedAbout)
{
    // A field or table that does not exist gives false before any question is shown.
    EXPECT_EQ(design_.DeleteField(db_, u"Tracks"_s, u"Nope"_s, kTrue), kFalse);
    EXPECT_EQ(design_.DeleteField(db_, u"Nope"_s, u"Artist"_s, kTrue), kFalse);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // A table without indexes: one question, and the other fields keep their rows.
    boxes_.answer(MessageResult::kYes);
    // Albums has no indexes, so only the delete question appears.
    EXPECT_EQ(design_.DeleteField(db_, u"Albums"_s, u"Title"_s, kTrue), kTrue);
    EXPECT_EQ(messages(), QStringList({u"Delete Field: Title"_s}));
    EXPECT_EQ(column(u"SELECT AlbumID & '/' & Artist FROM Albums ORDER BY AlbumID"_s),
              QStringList({u"1/ABBA"_s, u"2/Queen"_s}));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

} // namespace
