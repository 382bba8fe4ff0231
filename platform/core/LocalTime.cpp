#include "platform/core/LocalTime.h"

#include <ctime>

namespace platform {

void readLocalZone() { ::tzset(); }

QDateTime localDateTime(qint64 msecsSinceEpoch)
{
    // Whole seconds towards minus infinity, so that a time before 1970 keeps its second.
    const qint64 seconds = msecsSinceEpoch >= 0 ? msecsSinceEpoch / 1000 : -((-msecsSinceEpoch + 999) / 1000);
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts {};
    // Unlike Qt's conversion, localtime_r reads no zone file once the zone is known.
    if (::localtime_r(&time, &parts) == nullptr)
        return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch);
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, static_cast<int>(parts.tm_gmtoff));
}

} // namespace platform
