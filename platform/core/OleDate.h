#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform {

// Date values as every component exchanges them: a double counting days from 30 December 1899
// (day 0), the fraction being the time of day. Before day 0 the whole part counts back while the
// fraction still counts forward from midnight, so -1.25 is 29 December 1899, 06:00 (the value is
// not linear there: compare and subtract through these helpers, never on the raw doubles).
// The calendar runs from 1 January 100 to 31 December 9999; a value outside raises Overflow.

QDate oleDateBase();

// Raises Overflow for a date outside the calendar; an invalid time counts as midnight.
double toOleDate(const QDate& date, const QTime& time = QTime(0, 0));
// Takes the date and time as the value shows them (wall clock), whatever its time zone setting;
// an invalid value raises Type mismatch.
double toOleDate(const QDateTime& dateTime);

// The wall-clock date and time of a value, rounded to the millisecond. Arithmetic that must not
// be bent by daylight-saving changes asks for Qt::UTC; values handed to callers are local time.
QDateTime fromOleDate(double value, Qt::TimeSpec timeSpec = Qt::LocalTime);

} // namespace platform
