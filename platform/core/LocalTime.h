#pragma once

#include <QDateTime>

namespace platform {

// Instants as local date-times without Qt's conversion, which has the C library read the zone
// file again for every value while TZ is unset: several file reads for each of thousands of
// file times. The zone is the one last read by readLocalZone (or, before any, at the first use).

// Reads the local time zone again: a caller converting many values reads it once first.
void readLocalZone();

// The instant at the local zone's offset of that instant: the same instant, date and time of
// day as QDateTime::fromMSecsSinceEpoch gives in local time.
QDateTime localDateTime(qint64 msecsSinceEpoch);

} // namespace platform
