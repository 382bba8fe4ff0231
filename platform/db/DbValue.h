#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstdint>

struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace platform {

// How field values are stored: Booleans as -1 and 0 (never Null), whole numbers as integers,
// Currency, Single and Double as reals, dates as 'yyyy-mm-dd hh:mm:ss' text, texts as text,
// binary values as blobs. A stored value is a variant holding nothing (Null), a qlonglong,
// a double, a QString or a QByteArray.

// The stored form of a value given for a field of the given type; a value that does not
// convert raises the conversion error, a number outside the type's range Overflow.
QVariant storedFieldValue(const QVariant& value, std::int16_t type, const QString& source);

// A stored value as a field of the given type reads: bool, int, double, QDateTime, QString or
// QByteArray; Null reads as an empty variant. Type 0 reads by what is stored.
QVariant fieldValueFromStored(const QVariant& stored, std::int16_t type);

// A value stored for a field of one type as a field of another type stores it: read as the
// first type reads it (0: by what is stored) and converted as a record set would store it.
QVariant convertedStoredValue(const QVariant& stored, std::int16_t from, std::int16_t to, const QString& source);

// Refuses text holding a NUL character (invalid argument). SQLite reads SQL text only up to a
// NUL, so such a value could be stored but never named in a statement again.
void refuseTextWithNul(QStringView text, const QString& source);

// The stored value of a result column, and the binding of a stored value to a parameter.
QVariant readStoredValue(sqlite3_stmt* statement, int column);
void bindStoredValue(sqlite3_stmt* statement, int index, const QVariant& stored);
// The same for the arguments and the result of a function that SQL calls.
QVariant readStoredValue(sqlite3_value* value);
void setStoredResult(sqlite3_context* context, const QVariant& stored);

// The stored text of a date value (see OleDate.h).
QString storedDateText(double dateValue);

} // namespace platform
