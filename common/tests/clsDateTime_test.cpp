/*
 * Tests clsDateTime on a fixed clock, with message boxes answered by a scripted presenter. Dates
 * in text are read day first, and expected values are local QDateTimes or OLE date doubles built
 * by the helpers. Failures show up as a result of 0, empty text or "Error", as an invalid variant,
 * or as one system error box whose report gives the error number, name, module and procedure.
 */
#include "common/clsApp.h"
#include "common/clsDateTime.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/OleDate.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;
namespace Result = platform::MessageResult;
namespace Style = platform::MessageStyle;

namespace {

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // A local date-time with the given fields, for results that come back as date-times.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

double value(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // The same moment as an OLE date double, for results that come back as numbers.
    return platform::toOleDate(QDate(year, month, day), QTime(hour, minute, second));
}

// gtest streams std::string but not QString.
std::string show(const QString& text) { return text.toStdString(); }

// Today is Friday 14 June 2024, 10:00:00; boxes are scripted; the error log has a home.
class DateTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, u"errors.log"_s);
        // Every test sees the same current time.
        platform::setClockNow(at(2024, 6, 14, 10, 0, 0));
    }
    void TearDown() override { platform::setClockNow({}); }

    // The one box shown since the last check was the system error message with this report.
    void expectSysError(const QString& report)
    {
        ASSERT_EQ(presenter.boxes.size(), 1) << show(report);
        EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
        // The report follows the fixed prefix "Error : ".
        EXPECT_EQ(presenter.boxes[0].text, QString(u"Error : "_s + report));
        presenter.boxes.clear();
    }

    void expectNoBox()
    {
        // On failure, the text of the first unexpected box is printed.
        EXPECT_TRUE(presenter.boxes.isEmpty()) << (presenter.boxes.isEmpty() ? std::string() : show(presenter.boxes[0].text));
        presenter.boxes.clear();
    }

    QTemporaryDir home;
    ScriptedPresenter presenter;
    const clsDateTime dt{};
};

// --- ConvertSecToHMS ---------------------------------------------------------------------------

TEST_F(DateTime, ConvertSecToHMS)
{
    // Minutes and seconds always have at least two digits. Without the hours flag the minutes do
    // not wrap at 60: 3725 s is 62 min 5 s, "62:05", while with the flag it is 1 h 2 min 5 s. A
    // negative count gets a leading minus, and NaN, infinity and 1e300 give a null string.
    struct Case {
        double seconds;
        platform::Flag hours;
        QString expected;
    };
    const Case cases[] = {
        {0, kFalse, u"00:00"_s},
        {59, kFalse, u"00:59"_s},
        {60, kFalse, u"01:00"_s},
        {3725, kFalse, u"62:05"_s}, // minutes run past 59
        {6000, kFalse, u"100:00"_s},
        {0, kTrue, u"00h:00m:00s"_s},
        {3600, kTrue, u"01h:00m:00s"_s},
        {3660, kTrue, u"01h:01m:00s"_s},
        {3725, kTrue, u"01h:02m:05s"_s},
        {3725, 1, u"01h:02m:05s"_s}, // any non-zero flag
        {86399, kTrue, u"23h:59m:59s"_s},
        {90000, kTrue, u"25h:00m:00s"_s},
        {360000, kTrue, u"100h:00m:00s"_s},
        // Fractions round to whole seconds instead of showing "00:60".
        {59.4, kFalse, u"00:59"_s},
        {59.6, kFalse, u"01:00"_s},
        {3599.7, kTrue, u"01h:00m:00s"_s},
        {-62, kFalse, u"-01:02"_s},
        {-3725, kTrue, u"-01h:02m:05s"_s},
        {9007199254740992.0, kFalse, u"150119987579016:32"_s}, // the largest whole second a double holds
        {-9007199254740992.0, kTrue, u"-2501999792983h:36m:32s"_s},
        {std::numeric_limits<double>::quiet_NaN(), kFalse, QString()},
        {std::numeric_limits<double>::infinity(), kTrue, QString()},
        {1.0e300, kFalse, QString()},
    };
    // For 9007199254740992 s, 150119987579016 whole minutes make 9007199254740960 s and leave 32,
    // giving "150119987579016:32". In hours, the remainder after 2501999792983 h is 2192 s, which
    // is 36 min 32 s.
    for (const Case& c : cases)
        EXPECT_EQ(dt.ConvertSecToHMS(c.seconds, c.hours), c.expected) << c.seconds << " hours " << c.hours;
    expectNoBox();
}

// --- Validation --------------------------------------------------------------------------------

TEST_F(DateTime, IsValidDate)
{
    // Empty or blank text passes only when blankOK is non-zero, kTrue and 1 alike. Dates are read
    // day first with an optional time, and an impossible day such as 31 February fails. When a box
    // is shown, it is an exclamation with OK only.
    struct Case {
        QString text;
        std::int16_t blankOK;
        std::int16_t msg;
        platform::Flag expected;
        bool box;
    };
    const Case cases[] = {
        {u""_s, kTrue, kTrue, kTrue, false},
        {u"   "_s, 1, kTrue, kTrue, false},
        {u""_s, kFalse, kTrue, kFalse, true},
        {u""_s, kFalse, kFalse, kFalse, false},
        {u"05/03/2001"_s, kFalse, kTrue, kTrue, false},
        {u"2001-03-05"_s, kFalse, kTrue, kTrue, false},
        {u"05/03/2001 10:30"_s, kFalse, kTrue, kTrue, false},
        {u"31/02/2001"_s, kFalse, kTrue, kFalse, true},
        {u"31/02/2001"_s, kTrue, kFalse, kFalse, false},
        {u"31/02/2001"_s, kFalse, 1, kFalse, false}, // only -1 asks for the message
        {u"abc"_s, kTrue, kTrue, kFalse, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text));
        EXPECT_EQ(dt.IsValidDate(c.text, c.blankOK, c.msg), c.expected);
        // ASSERT stops this case before a box that is not there is read.
        ASSERT_EQ(presenter.boxes.size(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
            EXPECT_EQ(presenter.boxes[0].text, u"Invalid date in record!"_s);
            EXPECT_EQ(presenter.boxes[0].style, Style::kExclamation + Style::kOkOnly);
        }
        presenter.boxes.clear();
    }
}

TEST_F(DateTime, IsValidTime)
{
    // Empty and blank text always passes; 24:00 is out of range, while a date on its own converts
    // and passes.
    struct Case {
        QString text;
        std::int16_t msg;
        platform::Flag expected;
        bool box;
    };
    const Case cases[] = {
        {u""_s, kTrue, kTrue, false},
        {u"  "_s, kTrue, kTrue, false},
        {u"14:30"_s, kTrue, kTrue, false},
        {u"9:05:07"_s, kTrue, kTrue, false},
        {u"05/03/2001"_s, kTrue, kTrue, false}, // any date converts
        {u"25:99"_s, kTrue, kFalse, true},
        {u"24:00"_s, kTrue, kFalse, true},
        {u"25:99"_s, kFalse, kFalse, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text));
        EXPECT_EQ(dt.IsValidTime(c.text, c.msg), c.expected);
        ASSERT_EQ(presenter.boxes.size(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
            EXPECT_EQ(presenter.boxes[0].text, u"Invalid time in record!"_s);
        }
        presenter.boxes.clear();
    }
}

// --- AddPeriod ---------------------------------------------------------------------------------

TEST_F(DateTime, AddPeriodEachPeriodBothWays)
{
    // The increment is multiplied by dir, so 3 days with dir 2 adds 6, taking 5 March to 11 March.
    // Month and year steps clamp to the last day: 31 January plus a month is 28 February, and 29
    // February 2000 plus a year is 28 February 2001. A blank period gives the base unchanged, and
    // an unknown or miscased name gives 0.0; none of these shows a box.
    struct Case {
        QString date;
        QString time;
        std::int16_t increment;
        QString period;
        std::int16_t dir;
        double expected;
    };
    const Case cases[] = {
        {u"05/03/2001"_s, u"10:00:00"_s, 30, u"Seconds"_s, 1, value(2001, 3, 5, 10, 0, 30)},
        {u"05/03/2001"_s, u"10:00:00"_s, 30, u"Seconds"_s, -1, value(2001, 3, 5, 9, 59, 30)},
        {u"05/03/2001"_s, u"10:00"_s, 90, u"Minutes"_s, 1, value(2001, 3, 5, 11, 30)},
        {u"05/03/2001"_s, u"10:00"_s, 90, u"Minutes"_s, -1, value(2001, 3, 5, 8, 30)},
        {u"05/03/2001"_s, u"10:00"_s, 15, u"Hours"_s, 1, value(2001, 3, 6, 1, 0)},
        {u"05/03/2001"_s, u"10:00"_s, 15, u"Hours"_s, -1, value(2001, 3, 4, 19, 0)},
        {u"05/03/2001"_s, u""_s, 30, u"Days"_s, 1, value(2001, 4, 4)},
        {u"05/03/2001"_s, u""_s, 30, u"Days"_s, -1, value(2001, 2, 3)},
        {u"05/03/2001"_s, u""_s, 3, u"Days"_s, 2, value(2001, 3, 11)},
        {u"05/03/2001"_s, u""_s, 2, u"Weeks"_s, 1, value(2001, 3, 19)},
        {u"05/03/2001"_s, u""_s, 2, u"Weeks"_s, -1, value(2001, 2, 19)},
        {u"31/01/2001"_s, u""_s, 1, u"Months"_s, 1, value(2001, 2, 28)},
        {u"31/03/2001"_s, u""_s, 1, u"Months"_s, -1, value(2001, 2, 28)},
        {u"29/02/2000"_s, u"06:00"_s, 1, u"Years"_s, 1, value(2001, 2, 28, 6, 0)},
        {u"29/02/2000"_s, u""_s, 4, u"Years"_s, -1, value(1996, 2, 29)},
        // Across day 0, where the doubles stop being linear.
        {u"31/12/1899"_s, u"06:00"_s, 36, u"Hours"_s, -1, value(1899, 12, 29, 18, 0)},
        // The base: the date of chrDate (its own time dropped) and the time of cTime.
        {u"05/03/2001 18:00"_s, u"10:00"_s, 0, u"Days"_s, 1, value(2001, 3, 5, 10, 0)},
        {u"05/03/2001"_s, u"10:00"_s, 5, u"  "_s, 1, value(2001, 3, 5, 10, 0)},
        {u"05/03/2001"_s, u"10:00"_s, 5, u""_s, 1, value(2001, 3, 5, 10, 0)},
        // Names are exact.
        {u"05/03/2001"_s, u""_s, 1, u"days"_s, 1, 0.0},
        {u"05/03/2001"_s, u""_s, 1, u"Days "_s, 1, 0.0},
        {u"05/03/2001"_s, u""_s, 1, u"Fortnights"_s, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.date + u" "_s + c.time + u" "_s + c.period));
        // Compared within four units in the last place, since times are fractions of a day.
        EXPECT_DOUBLE_EQ(dt.AddPeriod(c.date, c.time, c.increment, c.period, c.dir), c.expected);
    }
    expectNoBox();
}

// 300 times 200 is 60000 and -32768 times -1 is 32768; both exceed 32767 and overflow, as does a
// step past 31 December 9999. An impossible or empty date, or an impossible time, is a type
// mismatch. Each failure gives 0.0 and exactly one system error box.
TEST_F(DateTime, AddPeriodReportsErrorsAndGivesZero)
{
    struct Case {
        QString date;
        QString time;
        std::int16_t increment;
        std::int16_t dir;
        QString report;
    };
    const Case cases[] = {
        {u"05/03/2001"_s, u""_s, 300, 200, u"6 ' Overflow ' in Common from AddPeriod"_s},
        {u"05/03/2001"_s, u""_s, -32768, -1, u"6 ' Overflow ' in Common from AddPeriod"_s},
        {u"31/12/9999"_s, u""_s, 1, 1, u"6 ' Overflow ' in Common from AddPeriod"_s},
        {u"31/02/2001"_s, u""_s, 1, 1, u"13 ' Type mismatch ' in Common from AddPeriod"_s},
        {u""_s, u""_s, 1, 1, u"13 ' Type mismatch ' in Common from AddPeriod"_s},
        {u"05/03/2001"_s, u"25:99"_s, 1, 1, u"13 ' Type mismatch ' in Common from AddPeriod"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.date));
        EXPECT_EQ(dt.AddPeriod(c.date, c.time, c.increment, u"Days"_s, c.dir), 0.0);
        // Clears the box list, so each case is checked on its own.
        expectSysError(c.report);
    }
}

// --- AdjustIfWeekEnd ---------------------------------------------------------------------------

TEST_F(DateTime, AdjustIfWeekEndLeavesWeekdaysAlone)
{
    // A weekday date is returned as it came, still as text, and the argument is not rewritten.
    QVariant date = u"09/03/2001"_s; // a Friday
    EXPECT_EQ(dt.AdjustIfWeekEnd(date, kTrue), QVariant(u"09/03/2001"_s));
    EXPECT_EQ(date, QVariant(u"09/03/2001"_s));
    expectNoBox();
}

// Without the message, Saturday moves two days on and Sunday one, and the time of day is kept. A
// double date works too; the argument is rewritten in place and the same value is returned.
TEST_F(DateTime, AdjustIfWeekEndWithoutMessageMovesToMonday)
{
    const QList<QPair<QVariant, QDateTime>> cases = {
        {u"10/03/2001"_s, at(2001, 3, 12)},                  // Saturday: two days on
        {u"11/03/2001"_s, at(2001, 3, 12)},                  // Sunday: the next day
        {at(2001, 3, 10, 10, 30), at(2001, 3, 12, 10, 30)}, // the time stays
        {value(2001, 3, 11), at(2001, 3, 12)},
    };
    for (const auto& [given, monday] : cases) {
        QVariant date = given;
        const QVariant result = dt.AdjustIfWeekEnd(date, kFalse);
        EXPECT_EQ(date.toDateTime(), monday) << show(given.toString());
        EXPECT_EQ(result, date);
    }
    expectNoBox();
}

// Yes moves the date to Monday, No keeps the text, and Cancel blanks both the argument and the
// result. The question joins its two lines with two carriage returns.
TEST_F(DateTime, AdjustIfWeekEndAsksYesNoCancel)
{
    struct Case {
        QString date;
        QString dayName;
        int answer;
        QVariant expected;
    };
    const Case cases[] = {
        {u"10/03/2001"_s, u"Saturday"_s, Result::kYes, at(2001, 3, 12)},
        {u"11/03/2001"_s, u"Sunday"_s, Result::kYes, at(2001, 3, 12)},
        {u"10/03/2001"_s, u"Saturday"_s, Result::kNo, u"10/03/2001"_s},
        {u"11/03/2001"_s, u"Sunday"_s, Result::kCancel, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.date));
        // Scripts the button that the next box returns.
        presenter.answer(c.answer);
        QVariant date = c.date;
        const QVariant result = dt.AdjustIfWeekEnd(date, kTrue);
        EXPECT_EQ(date, c.expected);
        EXPECT_EQ(result, c.expected);
        ASSERT_EQ(presenter.boxes.size(), 1);
        const platform::MessageBoxRequest& box = presenter.boxes[0];
        EXPECT_EQ(box.title, u"Select Option?"_s);
        EXPECT_EQ(box.text, QString(u"The new date falls on a "_s + c.dayName
                                    + u"!\r\rDo you wish to alter this date to the following Monday?"_s));
        EXPECT_EQ(box.style, Style::kQuestion + Style::kYesNoCancel + Style::kDefaultButton1);
        presenter.boxes.clear();
    }
}

// An impossible date is not reported in a box; the type-mismatch error reaches the caller instead.
TEST_F(DateTime, AdjustIfWeekEndPassesBadDatesToTheCaller)
{
    QVariant date = u"31/02/2001"_s;
    try {
        dt.AdjustIfWeekEnd(date, kTrue);
        ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::kErrTypeMismatch);
    }
    expectNoBox();
}

// --- Ages and birthdays (today is 14/06/2024) -------------------------------------------------

TEST_F(DateTime, GetAge)
{
    // The age is whole days divided by 365.25, rounded down. 14 June 1988 to 14 June 2024 is 13149
    // days, exactly 36 years, while one day fewer gives 35.997 and so 35. A birth date tomorrow
    // gives -1/365.25, which rounds down to -1. Text that is no date, and a bare number, give 0.
    const QList<QPair<QVariant, int>> cases = {
        {u"14/06/1988"_s, 36}, // 13149 days: exactly 36 x 365.25
        {u"15/06/1988"_s, 35},
        {QDate(1988, 6, 14), 36},
        {at(1988, 6, 14), 36},
        {u"14/06/2024"_s, 0},
        {u"15/06/2024"_s, -1}, // not born yet: rounded down
        {u"abc"_s, 0},
        {u""_s, 0},
        {value(1988, 6, 14), 0}, // a bare number is not a date
    };
    for (const auto& [dob, age] : cases)
        EXPECT_EQ(dt.GetAge(dob), age) << show(dob.toString());
}

// Counts whole years and months up to today, so 10 February 1989 gives 35 years and 4 months. A
// future or unreadable date gives "#Error#", and an empty or null value gives empty text.
TEST_F(DateTime, GetVerboseAge)
{
    const QList<QPair<QVariant, QString>> cases = {
        {u"10/02/1989"_s, u"35 yrs 4 m"_s},
        {u"14/06/1988"_s, u"36 yrs 0 m"_s},
        {u"14/06/2024"_s, u"0 yrs 0 m"_s},
        {u"15/06/2024"_s, u"#Error#"_s},
        {u"abc"_s, u"#Error#"_s},
        {u""_s, u""_s},
        {QVariant(), u""_s},
    };
    for (const auto& [dob, expected] : cases)
        EXPECT_EQ(dt.GetVerboseAge(dob).toString(), expected) << show(dob.toString());
}

// The result is the birth date moved on by nAge + 1 years and written as dd/MM/yyyy: 10/06/1990
// with 35 gives 2026, and 29 February 2000 with 24 falls back to 28 February 2025. An age of zero
// or less, a bad date, an overflow or a year past 9999 gives empty text.
TEST_F(DateTime, GetNextBDay)
{
    struct Case {
        QString dob;
        std::int16_t age;
        QString expected;
    };
    const Case cases[] = {
        {u"10/06/1990"_s, 35, u"10/06/2026"_s},
        {u"1990-06-10"_s, 1, u"10/06/1992"_s},
        {u"29/02/2000"_s, 24, u"28/02/2025"_s},
        {u"10/06/1990"_s, 0, u""_s},
        {u"10/06/1990"_s, -3, u""_s},
        {u"abc"_s, 35, u""_s},
        {u"10/06/1990"_s, 32767, u""_s}, // nAge + 1 overflows 16 bits
        {u"31/12/9000"_s, 1000, u""_s},  // past the calendar
    };
    for (const Case& c : cases)
        EXPECT_EQ(dt.GetNextBDay(c.dob, c.age), c.expected) << show(c.dob) << " " << c.age;
    expectNoBox();
}

// --- Small conversions -------------------------------------------------------------------------

TEST_F(DateTime, ConvertUSDateSwapsDayAndMonth)
{
    // Day and month swap places in a two-digit dd/MM/yyyy result, and any time is dropped. Text
    // that is no day-first date is read month first, so 12/25/2001 gives 25/12/2001, and text that
    // reads neither way gives empty text.
    const QList<QPair<QString, QString>> cases = {
        {u"03/05/2001"_s, u"05/03/2001"_s},
        {u"5/3/2001"_s, u"03/05/2001"_s},
        {u"2001-03-05"_s, u"03/05/2001"_s},
        {u"05/03/2001 10:30"_s, u"03/05/2001"_s},
        // Not a day-first date: read month first.
        {u"12/25/2001"_s, u"25/12/2001"_s},
        {u"1/25/2001"_s, u"25/01/2001"_s},
        {u"13/13/2001"_s, u""_s},
        {u"abc"_s, u""_s},
        {u""_s, u""_s},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(dt.ConvertUSDate(text), expected) << show(text);
}

TEST_F(DateTime, GetDaySuffix)
{
    // 11, 12 and 13 take "th" despite their last digit, and numbers outside 1 to 31, 101 included,
    // also take "th".
    const QList<QPair<std::int16_t, QString>> cases = {
        {1, u"st"_s},  {2, u"nd"_s},  {3, u"rd"_s},  {4, u"th"_s},  {11, u"th"_s}, {12, u"th"_s},
        {13, u"th"_s}, {21, u"st"_s}, {22, u"nd"_s}, {23, u"rd"_s}, {24, u"th"_s}, {30, u"th"_s},
        {31, u"st"_s}, {0, u"th"_s},  {-1, u"th"_s}, {101, u"th"_s},
    };
    for (const auto& [day, suffix] : cases)
        EXPECT_EQ(dt.GetDaySuffix(day), suffix) << day;
}

// The result is the number of seconds from n1 to n2, negative when n2 is earlier: 36955.0 to
// 36956.5 is 1.5 days, or 129600 s. An n1 of 0, an n2 of -1, or a value past the calendar gives 0.
TEST_F(DateTime, GetInterval)
{
    const double start = value(2001, 3, 5, 10, 0, 0);
    struct Case {
        double n1;
        double n2;
        double expected;
    };
    const Case cases[] = {
        {start, value(2001, 3, 5, 10, 1, 30), 90},
        {value(2001, 3, 5, 10, 1, 30), start, -90},
        {start, start, 0},
        {36955.0, 36956.5, 129600},
        {0, start, 0},
        {start, -1.0, 0},
        {start, 1.0e9, 0}, // past the calendar
    };
    for (const Case& c : cases)
        EXPECT_EQ(dt.GetInterval(c.n1, c.n2), c.expected) << c.n1 << " " << c.n2;
}

// --- Due dates ---------------------------------------------------------------------------------

TEST_F(DateTime, GetNextDueByFrequencyCode)
{
    // On 31 January, 01 adds a year, 02 six months, 03 four, 04 three, 06 two and 12 one, while
    // 26, 52 and 365 add 14, 7 and 1 days and 00 leaves the date alone. Steps that overshoot a
    // month end clamp, so three months on gives 30 April, and code 13 also gives 28 February.
    struct Case {
        QString code;
        QDateTime expected;
    };
    const Case cases[] = {
        {u"00"_s, at(2001, 1, 31)}, {u"01"_s, at(2002, 1, 31)}, {u"02"_s, at(2001, 7, 31)},
        {u"03"_s, at(2001, 5, 31)}, {u"04"_s, at(2001, 4, 30)}, {u"06"_s, at(2001, 3, 31)},
        {u"12"_s, at(2001, 2, 28)}, {u"13"_s, at(2001, 2, 28)}, {u"26"_s, at(2001, 2, 14)},
        {u"52"_s, at(2001, 2, 7)},  {u"365"_s, at(2001, 2, 1)},
    };
    for (const Case& c : cases) {
        const QVariant due = dt.GetNextDue(u"31/01/2001 18:45"_s, c.code, 1); // the time is dropped
        EXPECT_EQ(due.toDateTime(), c.expected) << show(c.code);
    }
}

// The direction multiplies the step: -1 with 04 goes back three months, 2 with 365 adds two days
// and -2 with 01 goes back two years. Codes are matched exactly, so 4, 5, empty and " 04" give an
// invalid variant. A bad date, or a result past 9999, gives the text "Error"; neither case shows a
// box.
TEST_F(DateTime, GetNextDueDirectionsUnknownCodesAndErrors)
{
    EXPECT_EQ(dt.GetNextDue(u"15/05/2001"_s, u"04"_s, -1).toDateTime(), at(2001, 2, 15));
    EXPECT_EQ(dt.GetNextDue(u"15/05/2001"_s, u"365"_s, 2).toDateTime(), at(2001, 5, 17));
    EXPECT_EQ(dt.GetNextDue(u"15/05/2001"_s, u"01"_s, -2).toDateTime(), at(1999, 5, 15));
    for (const QString& code : {u"4"_s, u"5"_s, u""_s, u" 04"_s})
        EXPECT_FALSE(dt.GetNextDue(u"15/05/2001"_s, code, 1).isValid()) << show(code);
    EXPECT_EQ(dt.GetNextDue(u"31/02/2001"_s, u"12"_s, 1), QVariant(u"Error"_s));
    EXPECT_EQ(dt.GetNextDue(u"15/12/9999"_s, u"12"_s, 1), QVariant(u"Error"_s));
    expectNoBox();
}

// A date is due when its day is before today, or when it is today and its time is not later than
// 10:00:00. A blank time counts as due today, and an unreadable date or time is never due.
TEST_F(DateTime, IsDueAgainstTheClock)
{
    struct Case {
        QString date;
        QString time;
        platform::Flag expected;
    };
    const Case cases[] = {
        {u"13/06/2024"_s, u""_s, kTrue},
        {u"13/06/2024"_s, u"23:00"_s, kTrue}, // an earlier day is due whatever the time
        {u"14/06/2024"_s, u""_s, kTrue},
        {u"14/06/2024"_s, u"  "_s, kTrue},
        {u"14/06/2024"_s, u"09:59:59"_s, kTrue},
        {u"14/06/2024"_s, u"10:00"_s, kTrue}, // not later than now
        {u"14/06/2024"_s, u"10:00:01"_s, kFalse},
        {u"15/06/2024"_s, u""_s, kFalse},
        {u"15/06/2024"_s, u"00:00"_s, kFalse},
        {u"abc"_s, u""_s, kFalse},
        {u"14/06/2024"_s, u"25:99"_s, kFalse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dt.IsDue(c.date, c.time), c.expected) << show(c.date + u" "_s + c.time);
    expectNoBox();
}

// --- Calendar ----------------------------------------------------------------------------------

TEST_F(DateTime, MonthEnd)
{
    // Leap years follow the Gregorian rules, so 2000 is one and 1900 is not. Months outside 1 to
    // 12 and years outside 100 to 9999 give 1.
    struct Case {
        std::int16_t month;
        std::int16_t year;
        std::int16_t expected;
    };
    const Case cases[] = {
        {2, 2000, 29}, {2, 1900, 28}, {2, 2001, 28}, {2, 2004, 29}, {1, 2001, 31}, {4, 2001, 30},
        {12, 9999, 31}, {1, 100, 31},
        // No such month: the failure result.
        {13, 2001, 1}, {0, 2001, 1}, {2, 99, 1}, {2, 0, 1}, {1, -5, 1}, {1, 10000, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dt.MonthEnd(c.month, c.year), c.expected) << c.month << "/" << c.year;
}

// The result counts the Sundays after 1 January up to the date. 2001 starts on a Monday, so 7
// January gives 1 and 31 December gives 52. 1 January 2023 is itself a Sunday and is not counted,
// and a bad or empty date gives 0.
TEST_F(DateTime, GetWeekNoCountsSundaysAfterNewYear)
{
    const QList<QPair<QString, int>> cases = {
        {u"01/01/2001"_s, 0}, // a Monday
        {u"06/01/2001"_s, 0},
        {u"07/01/2001"_s, 1},
        {u"13/01/2001"_s, 1},
        {u"14/01/2001"_s, 2},
        {u"31/12/2001"_s, 52},
        {u"01/01/2023"_s, 0}, // a Sunday, not after itself
        {u"07/01/2023"_s, 0},
        {u"08/01/2023"_s, 1},
        {u"02/01/2000"_s, 1}, // the day after a Saturday new year
        {u"31/02/2001"_s, 0},
        {u""_s, 0},
    };
    for (const auto& [date, week] : cases)
        EXPECT_EQ(dt.GetWeekNo(date), week) << show(date);
}

// The start is the latest given weekday on or before the date and the end is the earliest on or
// after it, with day 1 Sunday and day 7 Saturday. For day 4, start and end are therefore both 7
// March. Leading spaces in the number are allowed, a time of day is kept, and a double date works.
TEST_F(DateTime, WeekStartAndEndDates)
{
    // Wednesday 7 March 2001 (weekday 4).
    struct Case {
        QString day;
        QVariant date;
        QDateTime start;
        QDateTime end;
    };
    const Case cases[] = {
        {u"1"_s, u"07/03/2001"_s, at(2001, 3, 4), at(2001, 3, 11)},
        {u"2"_s, u"07/03/2001"_s, at(2001, 3, 5), at(2001, 3, 12)},
        {u"4"_s, u"07/03/2001"_s, at(2001, 3, 7), at(2001, 3, 7)},
        {u"7"_s, u"07/03/2001"_s, at(2001, 3, 3), at(2001, 3, 10)},
        {u" 7"_s, u"07/03/2001"_s, at(2001, 3, 3), at(2001, 3, 10)},
        {u"1"_s, at(2001, 3, 7, 10, 30), at(2001, 3, 4, 10, 30), at(2001, 3, 11, 10, 30)},
        {u"1"_s, value(2001, 3, 7), at(2001, 3, 4), at(2001, 3, 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.day + u" "_s + c.date.toString()));
        EXPECT_EQ(dt.GetWeekStartDate(c.day, c.date).toDateTime(), c.start);
        EXPECT_EQ(dt.GetWeekEndDate(c.day, c.date).toDateTime(), c.end);
    }
    expectNoBox();
}

// Only whole numbers from 1 to 7 count as day numbers; anything else is error 5, reported under
// the procedure that was called. An unreadable date is a type mismatch, and the week end after 31
// December 9999 overflows.
TEST_F(DateTime, WeekStartAndEndReportBadDayNumbersAndDates)
{
    const QString badDay = u"5 ' Invalid procedure call or argument ' in Common from "_s;
    for (const QString& day : {u"Friday"_s, u"0"_s, u"8"_s, u""_s, u"-1"_s, u"3.5"_s}) {
        SCOPED_TRACE(show(day));
        EXPECT_FALSE(dt.GetWeekEndDate(day, u"07/03/2001"_s).isValid());
        expectSysError(badDay + u"GetWeekEndDate"_s);
        EXPECT_FALSE(dt.GetWeekStartDate(day, u"07/03/2001"_s).isValid());
        expectSysError(badDay + u"GetWeekStartDate"_s);
    }
    EXPECT_FALSE(dt.GetWeekStartDate(u"1"_s, u"abc"_s).isValid());
    expectSysError(u"13 ' Type mismatch ' in Common from GetWeekStartDate"_s);
    EXPECT_FALSE(dt.GetWeekEndDate(u"1"_s, u"31/12/9999"_s).isValid()); // a Friday: Sunday is past the calendar
    expectSysError(u"6 ' Overflow ' in Common from GetWeekEndDate"_s);
}

} // namespace
