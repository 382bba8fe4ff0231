#pragma once

#include <QVariant>

namespace platform {

// Whether a variant holds a date: a date or date-time value, or a text that reads as one
// (DateText.h). Numbers are not dates here, although toDateValue takes them.
bool isDateValue(const QVariant& value);

// The date value (OleDate.h) of a variant: a date or date-time (wall clock), a text that reads
// as a date, or a number taken as a date value. An empty variant or any other content raises
// Type mismatch; a value outside the calendar raises Overflow.
double toDateValue(const QVariant& value);

// A date value as a variant: a local date-time.
QVariant dateVariant(double value);

} // namespace platform
