/*
 * Tests how clsPellmar::GetPellmar reads a numbered list from one INI section. The count key No
 * decides how many records are read. Stored fields are split on origSep, picked by number, joined
 * with fieldSep, and each record is joined with recSep. Each test writes its own lists.ini into a
 * temporary folder. The ScriptedPresenter collects the message boxes the code asks for, so tests
 * can check them through boxes.
 */
#include "dialogs/pellmar/clsPellmar.h"

#include "common/clsApp.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every test gets a fresh temporary folder, so put always replaces the whole lists.ini, and get
// always reads the section List from it.
class GetPellmarTest : public ::testing::Test {
protected:
    QString file() const { return dir.filePath(u"lists.ini"_s); }

    void put(const QByteArray& bytes) const
    {
        QFile ini(file());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(bytes);
    }

    // GetPellmar takes the file name by reference and can write it back, as the blank-name test
    // shows, so it is given a local copy.
    QString get(const QString& recSep, const QString& origSep, const QString& fieldSep, const QString& fields) const
    {
        QString name = file();
        return clsPellmar().GetPellmar(name, u"List"_s, recSep, origSep, fieldSep, fields);
    }

    QTemporaryDir dir;
    platform::testing::ScriptedPresenter presenter;
};

struct Case {
    const char* name;
    QByteArray section; // the lines of [List]
    QString recSep;
    QString origSep;
    QString fieldSep;
    QString fields;
    QString expected;
};

TEST_F(GetPellmarTest, ReadsRecordsAsTheCountAndSelectionSay)
{
    const QString tab = u"\t"_s;
    // Worked cases: "No=2 records" reads its leading 2; 2.5 rounds to 2 and 3.5 to 4, so halves go
    // to the even number; fields "3|1" on a|b|c keep stored order and give a,c; " 2|02" selects
    // nothing, because field numbers are compared as text.
    const QList<Case> cases = {
        {"no count key", "1=a|b\r\n", tab, u"|"_s, {}, {}, {}},
        {"count 0", "No=0\r\n1=a|b\r\n", tab, u"|"_s, {}, {}, {}},
        {"negative count", "No=-2\r\n1=a\r\n", tab, {}, {}, {}, {}},
        {"count not a number", "No=two\r\n1=a\r\n", tab, {}, {}, {}, {}},
        {"count with trailing text", "No=2 records\r\n1=a\r\n2=b\r\n", tab, {}, {}, {}, u"a\tb"_s},
        {"count half rounds to even (down)", "No=2.5\r\n1=a\r\n2=b\r\n3=c\r\n", u","_s, {}, {}, {}, u"a,b"_s},
        {"count half rounds to even (up)", "No=3.5\r\n1=a\r\n2=b\r\n3=c\r\n4=d\r\n5=e\r\n", u","_s, {}, {}, {},
         u"a,b,c,d"_s},
        {"keys past the count are never read", "No=1\r\n1=a\r\n2=b\r\n", tab, {}, {}, {}, u"a"_s},
        {"a missing record reads empty", "No=3\r\n1=a\r\n3=c\r\n", tab, {}, {}, {}, u"a\t\tc"_s},
        {"whole records, separator changed", "No=2\r\n1=mp3|Music File\r\n2=m3u|PlayList\r\n", tab, u"|"_s, tab, {},
         u"mp3\tMusic File\tm3u\tPlayList"_s},
        {"whole records, no new separator", "No=2\r\n1=a|b\r\n2=c|d\r\n", tab, u"|"_s, {}, {}, u"a|b\tc|d"_s},
        {"fields kept in stored order", "No=2\r\n1=a|b|c\r\n2=d|e|f\r\n", tab, u"|"_s, u","_s, u"3|1"_s,
         u"a,c\td,f"_s},
        {"an empty kept field vanishes with its separator", "No=1\r\n1=x||z\r\n", tab, u"|"_s, {}, u"2|3"_s, u"z"_s},
        {"field numbers match as texts", "No=1\r\n1=a|b|c\r\n", tab, u"|"_s, {}, u" 2|02"_s, {}},
        {"a field past the record's end", "No=1\r\n1=a|b\r\n", tab, u"|"_s, u";"_s, u"2|5"_s, u"b"_s},
        {"blanks inside the record stay", "No=1\r\n1=a | b | c\r\n", tab, u"|"_s, {}, u"1|2"_s, u"a | b "_s},
        {"a longer separator is not cut from the ends", "No=1\r\n1=a::b::c\r\n", tab, u"::"_s, u"+"_s, u"2"_s,
         u"+b+"_s},
        {"texts that look like syntax", "No=1\r\n1=[x]=;y|#z\r\n", tab, u"|"_s, u"/"_s, {}, u"[x]=;y/#z"_s},
        {"non-Latin letters", "No=2\r\n1=Mötley|Ωmega\r\n2=東京|x\r\n", u"\n"_s, u"|"_s, u"-"_s, u"1"_s,
         u"Mötley\n東京"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An [Other] section with its own No=9 comes first, so a reader that ignored the section
        // name would return nine records and fail every case.
        put("[Other]\r\nNo=9\r\n\r\n[List]\r\n" + c.section);
        EXPECT_EQ(get(c.recSep, c.origSep, c.fieldSep, c.fields), c.expected);
    }
    // Every case that selects fields also supplies origSep, so no case may raise a message box.
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// With fields given but no stored separator, each record raises its own box and comes back
// unsplit: two records give two boxes and a|b, c|d unchanged.
TEST_F(GetPellmarTest, FieldsWithoutTheStoredSeparatorComplainOncePerRecordAndReturnThemWhole)
{
    put("[List]\r\nNo=2\r\n1=a|b\r\n2=c|d\r\n");
    EXPECT_EQ(get(u"\t"_s, {}, u","_s, u"1"_s), u"a|b\tc|d"_s);
    ASSERT_EQ(presenter.boxes.size(), 2);
    for (const platform::MessageBoxRequest& box : presenter.boxes) {
        EXPECT_EQ(box.title, u"Error!"_s);
        EXPECT_EQ(box.text, u"You must supply the cOrigFieldSep parameter if you wish to return specific fields!"_s);
        EXPECT_EQ(box.style, platform::MessageStyle::kExclamation);
    }
}

// A blank name makes GetPellmar use the file named by app string 200 in the application home and
// write the full path back. The lower-case section name "list" still finds [List], and a single
// space replaces the stored "|".
TEST_F(GetPellmarTest, ABlankFileNameReadsTheSettingsFileAndHandsItsNameBack)
{
    const platform::testing::ApplicationHome home;
    clsApp().SetAppString(200, u"Jubilox.ini"_s);
    QFile settings(home.filePath(u"Jubilox.ini"_s));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[List]\r\nNo=1\r\n1=a|b\r\n");
    settings.close();
    QString name;
    EXPECT_EQ(clsPellmar().GetPellmar(name, u"list"_s, u"\t"_s, u"|"_s, u" "_s, {}), u"a b"_s);
    EXPECT_EQ(name, home.filePath(u"Jubilox.ini"_s));
}

// Counts outside the 16-bit signed range throw kErrOverflow. 32767.5 counts as well, because
// rounding half to even gives 32768.
TEST_F(GetPellmarTest, ACountPastSixteenBitsIsAnOverflow)
{
    for (const char* count : {"32768", "32767.5", "-32769", "1e9"}) {
        SCOPED_TRACE(count);
        put("[List]\r\nNo=" + QByteArray(count) + "\r\n1=a\r\n");
        try {
            get(u"\t"_s, {}, {}, {});
            ADD_FAILURE() << "no error";
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), platform::kErrOverflow);
        }
    }
}

// A missing file and a file without [List] both give an empty string rather than an error.
TEST_F(GetPellmarTest, AMissingFileOrSectionIsAnEmptyList)
{
    EXPECT_EQ(get(u"\t"_s, u"|"_s, {}, {}), u""_s);
    put("[Elsewhere]\r\nNo=1\r\n1=a\r\n");
    EXPECT_EQ(get(u"\t"_s, u"|"_s, {}, {}), u""_s);
}

} // namespace
