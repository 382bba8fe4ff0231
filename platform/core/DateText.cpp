/*
 * Reads date texts by matching the trimmed text against three anchored patterns in turn (day
 * first, ISO, time alone) and turns the captured numbers into a date value through toOleDate. The
 * first pattern that matches decides the result. dateValue and timeOf return nothing for
 * impossible days, years outside 100 to 9999 and impossible times, so toOleDate never raises
 * Overflow here and an invalid time never becomes midnight. shortDateText writes the day-first
 * form back.
 */
#include "platform/core/DateText.h"

#include "platform/core/OleDate.h"

#include <QRegularExpression>
#include <QTime>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// Hours, minutes and optional seconds of the captured groups, or an invalid time.
QTime timeOf(const QRegularExpressionMatch& match, int firstGroup)
{
    const int hours = match.captured(firstGroup).toInt();
    const int minutes = match.captured(firstGroup + 1).toInt();
    const QString secondsText = match.captured(firstGroup + 2);
    // With no seconds group, "9:05" gives 09:05:00.
    const int seconds = secondsText.isEmpty() ? 0 : secondsText.toInt();
    // Hours of 25 or minutes of 99 give an invalid QTime, which callers test.
    return QTime(hours, minutes, seconds);
}

std::optional<double> dateValue(int year, int month, int day, const QTime& time)
{
    const QDate date(year, month, day);
    if (!date.isValid() || year < kFirstYear || year > kLastYear || !time.isValid())
        return std::nullopt;
    return toOleDate(date, time);
}

} // namespace

std::optional<double> readDateText(const QString& text)
{
    // The time pattern adds three groups after the date's three, so they are groups 4 to 6 in the
    // dated patterns and 1 to 3 alone.
    static const QString timePattern = uR"((\d{1,2}):(\d{2})(?::(\d{2}))?)"_s;
    static const QRegularExpression dayFirst(
        QString(uR"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+)"_s + timePattern + uR"()?$)"_s));
    static const QRegularExpression iso(
        QString(uR"(^(\d{4})-(\d{2})-(\d{2})(?:\s+)"_s + timePattern + uR"()?$)"_s));
    static const QRegularExpression timeOnly(QString(u"^"_s + timePattern + u"$"_s));

    const QString trimmed = text.trimmed();
    if (const auto match = dayFirst.match(trimmed); match.hasMatch()) {
        // A date without a time is taken at midnight.
        const QTime time = match.hasCaptured(4) ? timeOf(match, 4) : QTime(0, 0);
        // The groups run day, month, year, so "3/4/2001" is 3 April 2001.
        return dateValue(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt(), time);
    }
    if (const auto match = iso.match(trimmed); match.hasMatch()) {
        const QTime time = match.hasCaptured(4) ? timeOf(match, 4) : QTime(0, 0);
        return dateValue(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), time);
    }
    if (const auto match = timeOnly.match(trimmed); match.hasMatch()) {
        const QTime time = timeOf(match, 1);
        if (!time.isValid())
            return std::nullopt;
        // A time alone is only the fraction of day 0: "6:00" gives 0.25.
        return toOleDate(oleDateBase(), time);
    }
    return std::nullopt;
}

// In Qt's format MM is the month (mm would be minutes), so 3 April 2001 gives "03/04/2001".
QString shortDateText(const QDate& date) { return date.toString(u"dd/MM/yyyy"_s); }

} // namespace platform
