#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// Date and time helpers. Dates given and returned as doubles are date values (days since
// 30 December 1899, the time as the fraction); dates returned in variants are local date-times.
// Date texts read as platform::readDateText says (day first, ISO, times). "Today" and "now"
// come from platform::clockNow(). Weekdays are numbered 1 (Sunday) to 7 (Saturday).
// Members keep no state; only AdjustIfWeekEnd writes to an argument.
class clsDateTime {
public:
    using Flag = platform::Flag;

    double AddPeriod(const QString& chrDate, const QString& cTime, std::int16_t nIncrement, const QString& cPeriod,
                     std::int16_t nDir) const;
    QVariant AdjustIfWeekEnd(QVariant& vDate, std::int16_t lMsg) const;
    QString ConvertSecToHMS(double nSec, Flag lIncHours) const;
    std::int16_t GetAge(const QVariant& cDOB) const;
    QString ConvertUSDate(const QString& cUSDate) const;
    QString GetDaySuffix(std::int16_t nDay) const;
    double GetInterval(double n1, double n2) const;
    QString GetNextBDay(const QString& cDOB, std::int16_t nAge) const;
    QVariant GetNextDue(const QString& chrDate, const QString& cFrequency, std::int16_t nDir) const;
    QVariant GetVerboseAge(const QVariant& cDOB) const;
    QVariant GetWeekEndDate(const QString& cEndDay, const QVariant& dDate) const;
    std::int16_t GetWeekNo(const QString& chrDate) const;
    QVariant GetWeekStartDate(const QString& cStartDay, const QVariant& dDate) const;
    Flag IsDue(const QString& chrDate, const QString& cTime) const;
    Flag IsValidDate(const QString& chrDate, std::int16_t lBlankOK, std::int16_t lMsg) const;
    Flag IsValidTime(const QString& cTime, std::int16_t lMsg) const;
    std::int16_t MonthEnd(std::int16_t nMonth, std::int16_t nYear) const;
};
