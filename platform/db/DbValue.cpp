/*
 * Converts values between the QVariants callers exchange with the database and the forms stored in
 * SQLite: booleans and whole numbers as 64-bit integers (true as -1), other numbers as doubles,
 * dates as 19-character "yyyy-MM-dd HH:mm:ss" text, texts as strings and binaries as bytes.
 * storedFieldValue turns a caller's value into the stored form for a DbType field, raising
 * conversion or overflow errors. fieldValueFromStored turns it back. convertedStoredValue chains
 * the two when a field changes type. readStoredValue, bindStoredValue and setStoredResult carry
 * stored values across the SQLite C API.
 */
#include "platform/db/DbValue.h"

#include "platform/core/DateText.h"
#include "platform/core/DateVariant.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/core/OleDate.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VariantText.h"

#include <QDateTime>
#include <QLocale>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <limits>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Marked noreturn, so callers such as numberOf and the date case need no value after calling it.
[[noreturn]] void conversionError(const QString& source)
{
    raiseDbError(DbError::kConversion, u"Data type conversion error."_s, source);
}

// Bool is left out on purpose: callers turn it into -1 or 0 themselves. A QString holding digits
// does not count as numeric here.
bool isNumeric(const QVariant& value)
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
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// True becomes -1 and false 0. Numbers are taken as they are. Text is trimmed and parsed in the C
// locale, so the decimal point is always "."; any other type, or text that does not parse, is a
// conversion error.
double numberOf(const QVariant& value, const QString& source)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (isNumeric(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        if (ok)
            return number;
    }
    conversionError(source);
}

// The range check runs after rounding. For a Byte field, 255.4 rounds to 255 and is kept, while
// 255.6 rounds to 256 and overflows. NaN and infinities also overflow.
qlonglong wholeNumberIn(const QVariant& value, double low, double high, const QString& source)
{
    const double rounded = std::nearbyint(numberOf(value, source)); // halves to even
    if (!std::isfinite(rounded) || rounded < low || rounded > high)
        raiseError(kErrOverflow, source);
    return static_cast<qlonglong>(rounded);
}

// The words true/yes/on and false/no/off are matched in any case with spaces trimmed. Other text
// falls through to numberOf, so "0" is false, "2" is true and "abc" is a conversion error.
bool truthOf(const QVariant& value, const QString& source)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true"_s || text == u"yes"_s || text == u"on"_s)
            return true;
        if (text == u"false"_s || text == u"no"_s || text == u"off"_s)
            return false;
    }
    return numberOf(value, source) != 0.0;
}

// Used for field types with no case of their own: it keeps the kind of the value rather than
// forcing one, and it ends with text for anything it does not recognise.
QVariant storedAsIs(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return qlonglong(value.toBool() ? -1 : 0);
    if (isNumeric(value)) {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return value.toDouble();
        return value.toLongLong();
    }
    if (value.typeId() == QMetaType::QByteArray)
        return value;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return storedDateText(toDateValue(value));
    return variantText(value);
}

// The stored text of a calendar date and wall-clock time, a year of four digits at most,
// written digit by digit into its place: this runs for every date of every row written and
// every file a quick refresh compares, where numbers formatted and joined cost the most.
QString dateTimeText(const QDate& date, const QTime& time)
{
    // Exactly 19 characters: four digits for the year, two each for the other five fields, and
    // five separators, the same layout storedDateText writes.
    QString text(19, Qt::Uninitialized);
    QChar* out = text.data();
    // Digits are written right to left, one per division by ten, so short numbers get leading
    // zeros: month 7 written with 2 digits becomes "07". A year above 9999 would keep only its
    // last four digits, which is why the caller limits years to 100–9999.
    const auto put = [&out](int number, int digits, char16_t after) {
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            out[i] = QChar(char16_t(u'0' + number % 10));
        out += digits;
        if (after != 0)
            *out++ = QChar(after);
    };
    put(date.year(), 4, u'-');
    put(date.month(), 2, u'-');
    put(date.day(), 2, u' ');
    put(time.hour(), 2, u':');
    put(time.minute(), 2, u':');
    put(time.second(), 2, 0);
    return text;
}

// The canonical stored form read back without a general date parser; nothing for any other text.
std::optional<QDateTime> readStoredDate(const QString& text)
{
    // Checks the length and the separator positions before any digit is read, so most non-date
    // text is turned away at once.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':'
        || text[16] != u':')
        return std::nullopt;
    // A non-digit yields -1, which makes the QDate or QTime below invalid, so the text is refused.
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            if (!text[i].isDigit())
                return -1;
            value = value * 10 + text[i].digitValue();
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // Years below 100 are refused, since only years 100–9999 are written in this form directly;
    // such text is still tried by readDateText in fieldValueFromStored.
    if (!date.isValid() || !time.isValid() || date.year() < 100)
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

// Same layout as dateTimeText, so readStoredDate reads back both kinds.
QString storedDateText(double dateValue)
{
    // The wall-clock reading, free of any daylight-saving shift.
    return fromOleDate(dateValue, Qt::UTC).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

void refuseTextWithNul(QStringView text, const QString& source)
{
    // Every text of every row written comes here: a scan without a way out, which the compiler
    // can widen, as a NUL is almost never there.
    const char16_t* characters = text.utf16();
    // Counts NULs over the whole text rather than leaving at the first one.
    qsizetype nuls = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        nuls += characters[i] == 0 ? 1 : 0;
    if (nuls != 0)
        raiseDbError(DbError::kInvalidArgument,
                     u"Invalid argument: the database takes no text holding a NUL character (code 0)."_s, source);
}

QVariant storedFieldValue(const QVariant& value, std::int16_t type, const QString& source)
{
    // An invalid QVariant and a null one both count as Null.
    const bool isNull = !value.isValid() || value.isNull();
    // A Boolean field never stores Null: Null becomes 0 (false).
    if (type == DbType::kBoolean)
        return qlonglong(!isNull && truthOf(value, source) ? -1 : 0);
    // Every other type keeps Null as an invalid QVariant, which bindStoredValue binds as SQL NULL.
    if (isNull)
        return {};
    switch (type) {
    case DbType::kByte: return wholeNumberIn(value, 0, 255, source);
    case DbType::kInteger:
        return wholeNumberIn(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                             source);
    case DbType::kLong:
        return wholeNumberIn(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                             source);
    // Rounded to four decimals: 1.23456 times 10000 is 12345.6, which rounds to 12346 and is
    // stored as 1.2346.
    case DbType::kCurrency: return std::nearbyint(numberOf(value, source) * 10000.0) / 10000.0;
    case DbType::kSingle:
    case DbType::kDouble: return numberOf(value, source);
    case DbType::kDate:
        // A Bool would pass numberOf as -1 or 0, so it is refused here explicitly.
        if (value.typeId() == QMetaType::Bool)
            conversionError(source);
        // A QDateTime in years 100–9999 is written straight from its date and time fields. Any
        // other value goes through toDateValue, and a RuntimeError from that becomes a conversion
        // error.
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime dateTime = value.toDateTime();
            const QDate date = dateTime.date();
            if (dateTime.isValid() && date.year() >= 100 && date.year() <= 9999)
                return dateTimeText(date, dateTime.time());
        }
        try {
            return storedDateText(toDateValue(value));
        } catch (const RuntimeError&) {
            conversionError(source);
        }
    case DbType::kText:
    case DbType::kMemo:
    case DbType::kGuid: {
        if (value.typeId() == QMetaType::QString) {
            // Kept as given, without a copy: every text of every row written comes here.
            refuseTextWithNul(*static_cast<const QString*>(value.constData()), source);
            return value;
        }
        const QString text = variantText(value);
        refuseTextWithNul(text, source);
        return text;
    }
    case DbType::kBinary:
    case DbType::kLongBinary:
        // A non-binary value is stored as the UTF-8 bytes of its text form.
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(variantText(value).toUtf8());
    // Unknown type numbers, 0 among them.
    default: return storedAsIs(value);
    }
}

QVariant convertedStoredValue(const QVariant& stored, std::int16_t from, std::int16_t to, const QString& source)
{
    // With the same nonzero type the stored value comes back untouched. Otherwise it is read as
    // the old type and stored as the new one: Text "12" changed to Long stores 12, while Text "x"
    // raises a conversion error.
    if (from == to && from != 0)
        return stored;
    return storedFieldValue(fieldValueFromStored(stored, from), to, source);
}

QVariant fieldValueFromStored(const QVariant& stored, std::int16_t type)
{
    if (!stored.isValid())
        return {};
    // Only integers and doubles are reshaped below. Anything else, such as text left in a numeric
    // field, is returned as stored.
    const bool integer = stored.typeId() == QMetaType::LongLong;
    const bool real = stored.typeId() == QMetaType::Double;
    switch (type) {
    case DbType::kBoolean:
        // Any nonzero value is true, so the stored -1 reads back as true.
        if (integer || real)
            return stored.toDouble() != 0.0;
        return stored;
    case DbType::kByte:
    case DbType::kInteger:
    case DbType::kLong:
        // Long values are range-checked to 32 bits on the way in, so the narrowing to int keeps
        // them.
        if (integer)
            return static_cast<int>(stored.toLongLong());
        return stored;
    case DbType::kCurrency:
    case DbType::kSingle:
    case DbType::kDouble:
        if (integer || real)
            return stored.toDouble();
        return stored;
    case DbType::kDate:
        // The canonical stored form is tried first, then readDateText for other date text. Text
        // matching neither is returned as it was stored.
        if (stored.typeId() == QMetaType::QString) {
            if (const auto dateTime = readStoredDate(stored.toString()))
                return *dateTime;
            if (const auto date = readDateText(stored.toString()))
                return dateVariant(*date);
        }
        return stored;
    case DbType::kText:
    case DbType::kMemo:
    case DbType::kGuid:
        if (integer || real)
            return variantText(stored);
        return stored;
    default:
        // For untyped fields, integers that fit an int come back as int, and larger ones stay
        // qlonglong.
        if (integer) {
            const qlonglong number = stored.toLongLong();
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return static_cast<int>(number);
        }
        return stored;
    }
}

QVariant readStoredValue(sqlite3_stmt* statement, int column)
{
    return readStoredValue(sqlite3_column_value(statement, column));
}

QVariant readStoredValue(sqlite3_value* value)
{
    // Follows SQLite's storage class of the value. NULL, the default branch, becomes an invalid
    // QVariant, which the writing side treats as Null.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // The byte count is passed, so the length comes from SQLite rather than a scan for a
        // terminating NUL.
        return QString::fromUtf8(text, sqlite3_value_bytes(value));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return QByteArray(bytes, sqlite3_value_bytes(value));
    }
    default: return {};
    }
}

// The counterpart of bindStoredValue for results of SQL functions, with the same four stored kinds
// and the same fallback.
void setStoredResult(sqlite3_context* context, const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong: sqlite3_result_int64(context, stored.toLongLong()); break;
    case QMetaType::Double: sqlite3_result_double(context, stored.toDouble()); break;
    case QMetaType::QString: {
        const QByteArray text = stored.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
        // QByteArray is destroyed when this case ends.
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        // storedAsIs gives back one of the four kinds handled above, so this recursion ends after
        // one step.
        if (stored.isValid())
            setStoredResult(context, storedAsIs(stored));
        else
            sqlite3_result_null(context);
        break;
    }
}

// The index is SQLite's parameter number, counted from 1.
void bindStoredValue(sqlite3_stmt* statement, int index, const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong: sqlite3_bind_int64(statement, index, stored.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(statement, index, stored.toDouble()); break;
    case QMetaType::QString: {
        const QByteArray text = stored.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        if (stored.isValid())
            bindStoredValue(statement, index, storedAsIs(stored));
        else
            sqlite3_bind_null(statement, index);
        break;
    }
}

} // namespace platform
