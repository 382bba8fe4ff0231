/*
 * Turns a variant into the text it joins with: Booleans, floating numbers, dates and date-times
 * get forms of their own, byte arrays are read as UTF-8, and every other type takes
 * QVariant::toString.
 */
#include "platform/core/VariantText.h"

#include "platform/core/DateText.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Below 1e15 a whole value fits a long long exactly, so 3.0 gives "3" and 1e14 gives all fifteen
// digits; any other value takes the shortest form that reads back, its exponent letter
// upper-cased, as 1.5e20 gives "1.5E+20".
QString numberText(double value)
{
    // Whole numbers keep every digit rather than turning into an exponent form.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest).toUpper();
}

// A time of exactly midnight gives the date alone, so a plain date held as a date-time prints as a
// date.
QString dateTimeText(const QDateTime& dateTime)
{
    const QTime time = dateTime.time();
    if (time == QTime(0, 0))
        return shortDateText(dateTime.date());
    return shortDateText(dateTime.date()) + u' ' + time.toString(u"HH:mm:ss"_s);
}

} // namespace

QString variantText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::Double:
    case QMetaType::Float: return numberText(value.toDouble());
    case QMetaType::QDateTime: return dateTimeText(value.toDateTime());
    case QMetaType::QDate: return shortDateText(value.toDate());
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

} // namespace platform
