#pragma once

#include <cstdint>

// The numbers the database objects exchange with their callers: field types, field and
// table attributes, record set types and options. Callers store and compare these numbers
// (data dictionaries hold them as decimal text), so they keep their values.
namespace platform::DbType {

// Field types.
inline constexpr std::int16_t kBoolean = 1;
inline constexpr std::int16_t kByte = 2;
inline constexpr std::int16_t kInteger = 3;
inline constexpr std::int16_t kLong = 4;
inline constexpr std::int16_t kCurrency = 5;
inline constexpr std::int16_t kSingle = 6;
inline constexpr std::int16_t kDouble = 7;
inline constexpr std::int16_t kDate = 8;
inline constexpr std::int16_t kBinary = 9;
inline constexpr std::int16_t kText = 10;
inline constexpr std::int16_t kLongBinary = 11;
inline constexpr std::int16_t kMemo = 12;
inline constexpr std::int16_t kGuid = 15;

} // namespace platform::DbType

namespace platform::DbAttribute {

// Field attributes.
inline constexpr std::int32_t kFixedField = 0x1;
inline constexpr std::int32_t kVariableField = 0x2;
inline constexpr std::int32_t kAutoIncrField = 0x10;
// A text field whose values compare and sort exactly (paths); every other text field
// compares without regard to letter case.
inline constexpr std::int32_t kExactCompareField = 0x400;

// Table attributes: system tables carry both bits.
inline constexpr std::int32_t kSystemObject = static_cast<std::int32_t>(0x80000002u);

} // namespace platform::DbAttribute

namespace platform::DbOpen {

// Record set types.
inline constexpr std::int16_t kTable = 1;
inline constexpr std::int16_t kDynaset = 2;
inline constexpr std::int16_t kSnapshot = 4;
inline constexpr std::int16_t kForwardOnly = 8;

// Record set options.
inline constexpr std::int32_t kReadOnly = 4;

} // namespace platform::DbOpen

namespace platform::DbExecute {

// Options of Database::Execute. An insert leaves out the rows its table refuses (a value that
// does not convert to its field's type, a text longer than its field, a duplicate in a unique
// index) instead of failing whole; RecordsAffected then counts the rows it added.
inline constexpr std::int32_t kSkipRefusedRows = 0x10000;

} // namespace platform::DbExecute

namespace platform::DbEditMode {

inline constexpr std::int16_t kNone = 0;
inline constexpr std::int16_t kInProgress = 1; // Edit
inline constexpr std::int16_t kAdd = 2;        // AddNew

} // namespace platform::DbEditMode
