/*
 * Checks PellmarColumns against fixed cases: how a column list picks the record size and the shown
 * fields, how a stored record becomes a list row of shown fields, and how a row is merged back
 * with the stored record. Each test runs a case table in a loop, with SCOPED_TRACE naming the
 * failing case.
 */
#include "dialogs/pellmar/PellmarColumns.h"

#include <QList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Twelve fields, each named by its own number, so the cases can tell field 1 apart from field 11
// or 12.
const QString kTwelve = u"f1|f2|f3|f4|f5|f6|f7|f8|f9|f10|f11|f12"_s;

TEST(PellmarColumnsTest, TheColumnListNamesTheRecordSizeAndTheShownFields)
{
    struct Case {
        QString colList;
        std::int16_t fieldCount;
        std::int16_t recordFields;
        QList<int> shown;
        QList<int> hidden;
    };
    // The expected record size is the number before the bar; with an empty column list it is the
    // field count, and every field number counts as shown. The hidden cases 11, 13 and 31 show
    // that a listed number matches only whole field numbers.
    const QList<Case> cases = {
        {QString(), 2, 2, {1, 2, 3}, {}},
        {u"3|1,3"_s, 1, 3, {1, 3}, {2, 11, 13, 31}},
        {u"12|1,11"_s, 2, 12, {1, 11}, {10, 12, 111}},
        {u"3|2"_s, 2, 3, {2}, {1, 3, 12, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colList.toStdString());
        const PellmarColumns columns(c.colList, c.fieldCount);
        EXPECT_EQ(columns.recordFields(), c.recordFields);
        for (const int field : c.shown)
            EXPECT_TRUE(columns.isShown(field)) << field;
        for (const int field : c.hidden)
            EXPECT_FALSE(columns.isShown(field)) << field;
    }
}

TEST(PellmarColumnsTest, ARowHoldsTheShownFieldsTrimmedBetweenTabs)
{
    struct Case {
        const char* name;
        QString colList;
        std::int16_t fieldCount;
        QString record;
        QString sep;
        QString row;
    };
    // Rows list the shown fields in field order, whatever order the column list gives them, so
    // "3|3,1" yields "a\ta3". An empty record under "3|1,3" still gives two empty shown fields
    // around one tab.
    const QList<Case> cases = {
        {"every field", QString(), 2, u"mp3|Music File"_s, u"|"_s, u"mp3\tMusic File"_s},
        {"an empty first field keeps its place", QString(), 2, u"|Music File"_s, u"|"_s, u"\tMusic File"_s},
        {"blanks around fields go", QString(), 2, u" mp3 |  Music File "_s, u"|"_s, u"mp3\tMusic File"_s},
        {"fields missing from the record are empty", QString(), 3, u"a"_s, u"|"_s, u"a\t\t"_s},
        {"fields past the count are not shown", QString(), 2, u"a|b|c"_s, u"|"_s, u"a\tb"_s},
        {"a longer separator", QString(), 2, u"a::b"_s, u"::"_s, u"a\tb"_s},
        {"some fields shown", u"3|1,3"_s, 1, u"a|A2|a3"_s, u"|"_s, u"a\ta3"_s},
        {"shown in stored order", u"3|3,1"_s, 1, u"a|A2|a3"_s, u"|"_s, u"a\ta3"_s},
        {"only a middle field", u"3|2"_s, 1, u"a|A2|a3"_s, u"|"_s, u"A2"_s},
        {"field 1 is not field 11", u"12|1,3"_s, 1, kTwelve, u"|"_s, u"f1\tf3"_s},
        {"field 11 is not field 1", u"12|11,12"_s, 1, kTwelve, u"|"_s, u"f11\tf12"_s},
        {"an empty record", u"3|1,3"_s, 1, QString(), u"|"_s, u"\t"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PellmarColumns(c.colList, c.fieldCount).rowOf(c.record, c.sep), c.row);
    }
}

TEST(PellmarColumnsTest, ARecordTakesTheHiddenFieldsFromTheStoredOneAtTheirOwnPlaces)
{
    struct Case {
        const char* name;
        QString colList;
        std::int16_t fieldCount;
        QString row;
        QString stored;
        QString sep;
        QString record;
    };
    // The row's tab-separated parts fill the shown places in order. Each hidden place keeps the
    // stored record's field at that same number, or stays empty when there is no stored record, as
    // in "z||q".
    const QList<Case> cases = {
        {"an empty first field", QString(), 2, u"\tMusic File"_s, u"|Music File"_s, u"|"_s, u"|Music File"_s},
        {"every field from the row", QString(), 2, u"mp3\tMusic File"_s, u"old|Playlist"_s, u"|"_s,
         u"mp3|Music File"_s},
        {"a new record of every field", QString(), 3, u"a\t\tc"_s, QString(), u"|"_s, u"a||c"_s},
        {"a longer separator", QString(), 2, u"a\tb"_s, QString(), u"::"_s, u"a::b"_s},
        {"a hidden field in the middle", u"3|1,3"_s, 1, u"z\ta3"_s, u"a|A2|a3"_s, u"|"_s, u"z|A2|a3"_s},
        {"hidden fields on both sides", u"3|2"_s, 1, u"B"_s, u"a|A2|a3"_s, u"|"_s, u"a|B|a3"_s},
        {"a new record leaves hidden fields empty", u"3|1,3"_s, 1, u"z\tq"_s, QString(), u"|"_s, u"z||q"_s},
        {"field 11 shown, field 1 kept", u"12|11"_s, 1, u"new"_s, kTwelve, u"|"_s,
         u"f1|f2|f3|f4|f5|f6|f7|f8|f9|f10|new|f12"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PellmarColumns(c.colList, c.fieldCount).recordOf(c.row, c.stored, c.sep), c.record);
    }
}

} // namespace
