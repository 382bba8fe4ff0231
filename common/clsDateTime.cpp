/*
 * Date and time helpers over date values and date texts. Input goes through wallClock, which turns
 * a value, variant or text into a UTC date-time so that day arithmetic meets no daylight-saving
 * gaps. Results go back out through platform::toOleDate, either as a double or wrapped by
 * platform::dateVariant. Weekdays are computed by weekdayOf in the 1 (Sunday) to 7 (Saturday)
 * numbering. Most members catch failures themselves and return a neutral value, some after
 * reporting a system error named after the member.
 */
#include "common/clsDateTime.h"

#include "common/clsMessage.h"
#include "platform/core/Clock.h"
#include "platform/core/CurrentError.h"
#include "platform/core/DateText.h"
#include "platform/core/DateVariant.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/OleDate.h"
#include "platform/core/RuntimeError.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

const QString kSource = u"Common"_s;
constexpr int kSunday = 1;
constexpr int kMonday = 2;
constexpr int kSaturday = 7;
// An average year, leap days included, for turning a day count into years.
constexpr double kDaysPerYear = 365.25;

// Date arithmetic runs on UTC date-times: they carry the wall clock without daylight-saving gaps.
QDateTime wallClock(double value) { return platform::fromOleDate(value, Qt::UTC); }

QDateTime wallClock(const QVariant& value) { return wallClock(platform::toDateValue(value)); }

// Raises Overflow when the date lies outside the calendar.
QDate calendarDate(const QDate& date)
{
    // Called only for the range check it makes; its result is discarded.
    platform::toOleDate(date);
    return date;
}

// Qt numbers Monday 1 to Sunday 7; mod 7 plus 1 maps Monday 1 to 2, Saturday 6 to 7 and Sunday 7
// to 1.
int weekdayOf(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// An empty time text is midnight; a text that is no time raises Type mismatch.
QTime timeOfText(const QString& cTime)
{
    if (cTime.trimmed().isEmpty())
        return QTime(0, 0);
    return wallClock(cTime).time();
}

// Days, fraction included, from a date to the start of today.
double daysToToday(const QVariant& date)
{
    const QDateTime today(platform::clockNow().date(), QTime(0, 0), Qt::UTC);
    // Milliseconds over a day's 86,400,000 give days: midnight ten days back gives 10.0, and a
    // date after today gives a negative count.
    return wallClock(date).msecsTo(today) / 86'400'000.0;
}

// Steps from dDate a day at a time until the weekday named by cDay.
QVariant weekBoundary(const QString& cDay, const QVariant& dDate, int step, const QString& procName)
{
    try {
        // Anything but a weekday number could never match: refuse it before walking the calendar.
        const double day = platform::leadingNumber(cDay);
        // A whole number from 1 to 7 is required, so "2.5" and "0" are refused while "3" names
        // Tuesday.
        if (day < kSunday || day > kSaturday || day != std::floor(day))
            platform::raiseError(platform::kErrInvalidCall, kSource);
        QDateTime date = wallClock(dDate);
        // A date already on the wanted weekday comes back unchanged, otherwise at most six steps
        // are taken; from a Wednesday, GetWeekEndDate with "7" steps forward three days to
        // Saturday.
        while (weekdayOf(date.date()) != static_cast<int>(day))
            date = date.addDays(step);
        return platform::dateVariant(platform::toOleDate(date));
    } catch (...) {
        // Any failure is recorded as the current error, reported under procName and gives an empty
        // variant.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(procName);
        return {};
    }
}

// Appends a number of no sign, in two digits at least, without a text of its own: every row a
// refresh writes shows a play length.
void appendTwoDigits(QString& text, std::int64_t value)
{
    char16_t digits[20];
    int count = 0;
    do {
        // Digits are collected lowest first and appended in reverse: 125 gives "125", 5 gives "05"
        // and 0 gives "00". Callers pass magnitudes, never negative values.
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (count < 2)
        digits[count++] = u'0';
    while (count > 0)
        text += QChar(digits[--count]);
}

struct DueStep {
    QStringView code;
    int months;
    int days;
};

// Codes are compared as exact text, so "4" finds nothing where "04" does; "00" gives a zero step
// and so returns the date itself.
constexpr std::array<DueStep, 11> kDueSteps{{
    {u"00", 0, 0},
    {u"01", 12, 0},
    {u"02", 6, 0},
    {u"03", 4, 0},
    {u"04", 3, 0},
    {u"06", 2, 0},
    {u"12", 1, 0},
    {u"13", 0, 28},
    {u"26", 0, 14},
    {u"52", 0, 7},
    {u"365", 0, 1},
}};

} // namespace

double clsDateTime::AddPeriod(const QString& chrDate, const QString& cTime, std::int16_t nIncrement,
                              const QString& cPeriod, std::int16_t nDir) const
{
    try {
        // The date part of chrDate joined with cTime's time, midnight when cTime is blank.
        const QDateTime base(wallClock(chrDate).date(), timeOfText(cTime), Qt::UTC);
        if (cPeriod.trimmed().isEmpty() || nIncrement == 0)
            return platform::toOleDate(base);
        const int n = platform::checkedInt16(nIncrement * nDir, kSource);
        QDateTime result;
        // Period names match exactly and case-sensitively, and an unknown name gives 0.0 without a
        // message. Qt clamps a day the target month lacks, so 31 January plus one month lands on
        // the last day of February.
        if (cPeriod == u"Seconds"_s)
            result = base.addSecs(n);
        else if (cPeriod == u"Minutes"_s)
            result = base.addSecs(60LL * n);
        else if (cPeriod == u"Hours"_s)
            result = base.addSecs(3600LL * n);
        else if (cPeriod == u"Days"_s)
            result = base.addDays(n);
        else if (cPeriod == u"Weeks"_s)
            result = base.addDays(7LL * n);
        else if (cPeriod == u"Months"_s)
            result = base.addMonths(n);
        else if (cPeriod == u"Years"_s)
            result = base.addYears(n);
        else
            return 0.0;
        return platform::toOleDate(result);
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"AddPeriod"_s);
        return 0.0;
    }
}

QVariant clsDateTime::AdjustIfWeekEnd(QVariant& vDate, std::int16_t lMsg) const
{
    QDateTime date = wallClock(vDate);
    const int weekday = weekdayOf(date.date());
    // Weekdays come back untouched, whatever lMsg is.
    if (weekday != kSaturday && weekday != kSunday)
        return vDate;
    int answer = platform::MessageResult::kYes;
    if (lMsg != 0) {
        // The rest of the question is English, so the day's name is too, whatever the locale.
        const QString dayName = QLocale::c().dayName(date.date().dayOfWeek(), QLocale::LongFormat);
        answer = clsMessage().MsgYesNoCancel(
            QString(u"The new date falls on a "_s + dayName + u"!\r\rDo you wish to alter this date to the following Monday?"_s),
            platform::MessageResult::kYes, kTrue);
    }
    // Without lMsg the answer is Yes: Saturday moves on two days and Sunday one, keeping the time
    // of day. No leaves vDate alone, and Cancel clears it to an empty string.
    if (answer == platform::MessageResult::kYes) {
        while (weekdayOf(date.date()) != kMonday)
            date = date.addDays(1);
        vDate = platform::dateVariant(platform::toOleDate(date));
    } else if (answer == platform::MessageResult::kCancel) {
        vDate = QString();
    }
    return vDate;
}

QString clsDateTime::ConvertSecToHMS(double nSec, Flag lIncHours) const
{
    // Beyond 2^53 a double no longer holds every whole second; such a value (or no number at
    // all) gives the empty text, as a run-time error would.
    if (!std::isfinite(nSec) || std::fabs(nSec) > 9007199254740992.0)
        return {};
    // Fractions round to the nearest second, so that 59.6 never shows as "00:60".
    const std::int64_t total = std::llround(nSec);
    // The magnitude is formatted with the sign written once in front: -59.6 rounds to -60 and
    // shows as "-01:00".
    const std::int64_t seconds = total < 0 ? -total : total;
    QString text;
    text.reserve(16);
    if (total < 0)
        text += u'-';
    // Minutes are not capped at 59 here: 3725 seconds give "62:05", and with hours "01h:02m:05s".
    if (lIncHours == 0) {
        appendTwoDigits(text, seconds / 60);
        text += u':';
        appendTwoDigits(text, seconds % 60);
        return text;
    }
    appendTwoDigits(text, seconds / 3600);
    text += u"h:"_s;
    appendTwoDigits(text, seconds % 3600 / 60);
    text += u"m:"_s;
    appendTwoDigits(text, seconds % 60);
    text += u's';
    return text;
}

std::int16_t clsDateTime::GetAge(const QVariant& cDOB) const
{
    if (!platform::isDateValue(cDOB))
        return 0;
    // Whole years are the floor of days over 365.25, so 3652.5 days give 10 and a date after today
    // gives a negative age.
    return platform::checkedInt16(static_cast<long long>(std::floor(daysToToday(cDOB) / kDaysPerYear)), kSource);
}

QString clsDateTime::ConvertUSDate(const QString& cUSDate) const
{
    if (const auto date = platform::readDateText(cUSDate)) {
        const QString text = platform::shortDateText(wallClock(*date).date());
        // Swaps the first two fields of the short text by position: a short text shaped
        // dd/MM/yyyy, such as "05/03/2001", gives "03/05/2001".
        return text.mid(3, 2) + u"/"_s + text.left(2) + u"/"_s + text.right(4);
    }
    // Not a day-first date, such as "12/25/2001": read it month first, which is what the caller
    // means; swapping its characters blindly would garble one-digit fields.
    static const QRegularExpression monthFirst(uR"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"_s);
    const QRegularExpressionMatch match = monthFirst.match(cUSDate);
    if (!match.hasMatch())
        return {};
    // The month-first fields are reordered day first and read again: "12/25/2001" becomes 25
    // December 2001, returned in the short date form without a swap.
    const auto date = platform::readDateText(match.captured(2) + u"/"_s + match.captured(1) + u"/"_s + match.captured(3));
    return date ? platform::shortDateText(wallClock(*date).date()) : QString();
}

QString clsDateTime::GetDaySuffix(std::int16_t nDay) const
{
    switch (nDay) {
    case 1:
    case 21:
    case 31: return u"st"_s;
    case 2:
    case 22: return u"nd"_s;
    case 3:
    case 23: return u"rd"_s;
    // Covers 11, 12 and 13, as well as any number outside 1 to 31.
    default: return u"th"_s;
    }
}

double clsDateTime::GetInterval(double n1, double n2) const
{
    // Zero, negatives and NaN, which fails both tests, give 0.0.
    if (!(n1 > 0 && n2 > 0))
        return 0.0;
    try {
        // Converted only so that a value outside the calendar throws and gives 0.0.
        wallClock(n1);
        wallClock(n2);
        // Above day 0 the values are linear, so whole seconds come straight from them.
        return static_cast<double>(std::llround(n2 * 86400.0) - std::llround(n1 * 86400.0));
    } catch (...) {
        return 0.0;
    }
}

QString clsDateTime::GetNextBDay(const QString& cDOB, std::int16_t nAge) const
{
    if (nAge <= 0 || !platform::readDateText(cDOB))
        return {};
    try {
        // The birthday after the age given: a 1990 date of birth with nAge 30 gives the 2021 date.
        // A 29 February birth falls on 28 February in a common year.
        const int years = platform::checkedInt16(nAge + 1, kSource);
        return platform::shortDateText(calendarDate(wallClock(cDOB).date().addYears(years)));
    } catch (...) {
        return {};
    }
}

QVariant clsDateTime::GetNextDue(const QString& chrDate, const QString& cFrequency, std::int16_t nDir) const
{
    const auto step = std::find_if(kDueSteps.begin(), kDueSteps.end(),
                                   [&cFrequency](const DueStep& due) { return due.code == cFrequency; });
    if (step == kDueSteps.end())
        return {};
    try {
        // Months are added before days, and both are scaled by nDir.
        const QDate due = wallClock(chrDate).date().addMonths(step->months * nDir).addDays(step->days * nDir);
        return platform::dateVariant(platform::toOleDate(due));
    } catch (...) {
        // A failure gives the text "Error" rather than an empty variant.
        return u"Error"_s;
    }
}

QVariant clsDateTime::GetVerboseAge(const QVariant& cDOB) const
{
    // A blank text gives an empty string, and any other non-date gives "#Error#".
    if (!platform::isDateValue(cDOB))
        return cDOB.toString().isEmpty() ? QString() : u"#Error#"_s;
    const auto years = static_cast<float>(daysToToday(cDOB) / kDaysPerYear);
    if (years < 0)
        return u"#Error#"_s;
    const float whole = std::floor(years);
    // The fractional year times twelve, truncated: 10.75 years shows as "10 yrs 9 m".
    const auto months = static_cast<int>((years - whole) * 12.0F);
    return QString(QString::number(static_cast<int>(whole)) + u" yrs "_s + QString::number(months) + u" m"_s);
}

QVariant clsDateTime::GetWeekEndDate(const QString& cEndDay, const QVariant& dDate) const
{
    return weekBoundary(cEndDay, dDate, 1, u"GetWeekEndDate"_s);
}

std::int16_t clsDateTime::GetWeekNo(const QString& chrDate) const
{
    if (!platform::readDateText(chrDate))
        return 0;
    const QDate date = wallClock(chrDate).date();
    const QDate newYear(date.year(), 1, 1);
    // When 1 January is a Sunday this gives 7, not 0. When it is a Wednesday, 5 January is day 4,
    // so 1 to 4 January are week 0 and 5 to 11 January are week 1.
    const int firstSunday = 8 - weekdayOf(newYear); // days after 1 January: 1 to 7
    const qint64 days = newYear.daysTo(date);
    return static_cast<std::int16_t>(days < firstSunday ? 0 : (days - firstSunday) / 7 + 1);
}

QVariant clsDateTime::GetWeekStartDate(const QString& cStartDay, const QVariant& dDate) const
{
    return weekBoundary(cStartDay, dDate, -1, u"GetWeekStartDate"_s);
}

clsDateTime::Flag clsDateTime::IsDue(const QString& chrDate, const QString& cTime) const
{
    try {
        const QDateTime now = platform::clockNow();
        const QDate date = wallClock(chrDate).date();
        // A past date is due and a future one is not, whatever cTime says.
        if (date != now.date())
            return platform::toFlag(date < now.date());
        if (cTime.trimmed().isEmpty())
            return kTrue;
        return platform::toFlag(timeOfText(cTime) <= now.time());
    } catch (...) {
        // An unreadable date or time gives False.
        return kFalse;
    }
}

clsDateTime::Flag clsDateTime::IsValidDate(const QString& chrDate, std::int16_t lBlankOK, std::int16_t lMsg) const
{
    if (platform::readDateText(chrDate) || (lBlankOK != 0 && chrDate.trimmed().isEmpty()))
        return kTrue;
    // The message needs lMsg to equal kTrue, not merely to be non-zero.
    if (lMsg == kTrue)
        clsMessage().MsgError(u"Invalid date in record!"_s);
    return kFalse;
}

clsDateTime::Flag clsDateTime::IsValidTime(const QString& cTime, std::int16_t lMsg) const
{
    // A blank time is always valid.
    if (cTime.trimmed().isEmpty() || platform::readDateText(cTime))
        return kTrue;
    if (lMsg == kTrue)
        clsMessage().MsgError(u"Invalid time in record!"_s);
    return kFalse;
}

std::int16_t clsDateTime::MonthEnd(std::int16_t nMonth, std::int16_t nYear) const
{
    try {
        return static_cast<std::int16_t>(calendarDate(QDate(nYear, nMonth, 1)).daysInMonth());
    } catch (...) {
        // A failure in calendarDate's range check gives 1.
        return 1;
    }
}
