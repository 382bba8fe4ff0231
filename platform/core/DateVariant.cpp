/*
 * Converts between variants and date values by switching on the variant's stored type. A string is
 * judged only by readDateText, so a number held as text is not a date. Dates and date-times go
 * through toOleDate, numbers are kept as they are after a range check, and every other case raises
 * Type mismatch.
 */
#include "platform/core/DateVariant.h"

#include "platform/core/DateText.h"
#include "platform/core/OleDate.h"
#include "platform/core/RuntimeError.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Bool and character types are not listed, so they raise Type mismatch in toDateValue.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isDateValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().isValid();
    case QMetaType::QDateTime: return value.toDateTime().isValid();
    case QMetaType::QString: return readDateText(value.toString()).has_value();
    default: return false;
    }
}

double toDateValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (value.toDate().isValid())
            return toOleDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return toOleDate(value.toDateTime());
        break;
    case QMetaType::QString:
        // A text that reads as no date breaks out to Type mismatch, not Overflow.
        if (const auto date = readDateText(value.toString()))
            return *date;
        break;
    default:
        if (isNumber(value)) {
            const double number = value.toDouble();
            // The converted value is discarded, so 2.5 comes back unchanged rather than rounded to
            // the millisecond.
            fromOleDate(number); // range check
            return number;
        }
        break;
    }
    // raiseError never returns, so no value follows.
    raiseError(kErrTypeMismatch, u"Common"_s);
}

QVariant dateVariant(double value) { return fromOleDate(value); }

} // namespace platform
