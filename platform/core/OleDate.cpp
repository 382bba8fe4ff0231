/*
 * Converts between QDate or QDateTime and date values. Days are counted from oleDateBase with
 * daysTo and addDays, and the time of day is a fraction of 86,400,000 milliseconds. Both
 * directions check the 100 to 9999 calendar, and fromOleDate first bounds the raw double so that
 * its casts stay defined.
 */
#include "platform/core/OleDate.h"

#include "platform/core/RuntimeError.h"

#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr std::int64_t kMSecsPerDay = 86'400'000;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

bool inCalendar(const QDate& date)
{
    return date.isValid() && date.year() >= kFirstYear && date.year() <= kLastYear;
}

} // namespace

QDate oleDateBase() { return QDate(1899, 12, 30); }

double toOleDate(const QDate& date, const QTime& time)
{
    if (!inCalendar(date))
        raiseError(kErrOverflow, u"Common"_s);
    const double days = static_cast<double>(oleDateBase().daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / static_cast<double>(kMSecsPerDay) : 0.0;
    // Before day 0 the fraction is subtracted: 29 December 1899 06:00 gives -1 - 0.25 = -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

double toOleDate(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        raiseError(kErrTypeMismatch, u"Common"_s);
    return toOleDate(dateTime.date(), dateTime.time());
}

QDateTime fromOleDate(double value, Qt::TimeSpec timeSpec)
{
    // Well past both ends of the calendar, so that the day count below cannot overflow.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e7)
        raiseError(kErrOverflow, u"Common"_s);
    const double whole = std::trunc(value);
    auto days = static_cast<std::int64_t>(whole);
    // The fraction is read forward for negative values too: -1.25 gives day -1 and 21,600,000 ms,
    // 06:00.
    auto msecs = static_cast<std::int64_t>(std::llround(std::fabs(value - whole) * kMSecsPerDay));
    // 1.99999999999 rounds to 86,400,000 ms and becomes day 2 at 00:00.
    if (msecs >= kMSecsPerDay) {
        // Rounded up to midnight: the next day, for negative values too (their time counts forward).
        msecs = 0;
        ++days;
    }
    const QDate date = oleDateBase().addDays(days);
    if (!inCalendar(date))
        raiseError(kErrOverflow, u"Common"_s);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)), timeSpec);
}

} // namespace platform
