#pragma once

#include <QDateTime>

namespace platform {

// The system date and time as the program reads them: "today" is the date of clockNow(),
// "now" the whole value (local time).
QDateTime clockNow();

// Fixes what clockNow() gives, so that tests can choose their day; an invalid value returns
// to the system clock.
void setClockNow(const QDateTime& fixed);

} // namespace platform
