/*
 * Returns the date and time set through setClockNow while that value is valid, otherwise the
 * system's current local time.
 */
#include "platform/core/Clock.h"

namespace platform {

namespace {
QDateTime& fixedNow()
{
    static QDateTime fixed;
    return fixed;
}
} // namespace

QDateTime clockNow()
{
    const QDateTime& fixed = fixedNow();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void setClockNow(const QDateTime& fixed) { fixedNow() = fixed; }

} // namespace platform
