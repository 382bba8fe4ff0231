#pragma once

#include "platform/core/RuntimeError.h"

#include <QString>

#include <cstdint>

struct sqlite3;

namespace platform {

// The run-time errors of the database objects. Every lock conflict with another user, of
// whatever kind SQLite reports, is kLocked: the callers' retry rule goes by that number.
namespace DbError {
inline constexpr std::int32_t kInvalidArgument = 3001;
inline constexpr std::int32_t kTableExists = 3010;
inline constexpr std::int32_t kNotAnIndex = 3015;
inline constexpr std::int32_t kNoIndexSet = 3019;
inline constexpr std::int32_t kUpdateWithoutEdit = 3020;
inline constexpr std::int32_t kNoCurrentRecord = 3021;
inline constexpr std::int32_t kDuplicateValue = 3022;
inline constexpr std::int32_t kFileNotFound = 3024;
inline constexpr std::int32_t kReadOnly = 3027;
inline constexpr std::int32_t kDiskOrNetwork = 3043;
inline constexpr std::int32_t kFileInUse = 3045;
inline constexpr std::int32_t kUnknownName = 3061;
inline constexpr std::int32_t kCannotExecuteSelect = 3065;
inline constexpr std::int32_t kSyntax = 3075;
inline constexpr std::int32_t kNoSuchTable = 3078;
inline constexpr std::int32_t kInvalidName = 3125;
inline constexpr std::int32_t kTrailingText = 3142;
inline constexpr std::int32_t kFieldTooSmall = 3163;
inline constexpr std::int32_t kFieldNotUpdatable = 3164;
inline constexpr std::int32_t kRecordDeleted = 3167;
inline constexpr std::int32_t kDuplicateFieldName = 3191;
inline constexpr std::int32_t kDatabaseExists = 3204;
inline constexpr std::int32_t kLocked = kErrLocked;
inline constexpr std::int32_t kInvalidOperation = 3219;
inline constexpr std::int32_t kNotSupported = 3251;
inline constexpr std::int32_t kInvalidFieldType = 3259;
inline constexpr std::int32_t kNoFields = 3264;
inline constexpr std::int32_t kItemNotFound = 3265;
inline constexpr std::int32_t kCannotDeleteIndexedField = 3280;
inline constexpr std::int32_t kPrimaryKeyExists = 3283;
inline constexpr std::int32_t kIndexExists = 3284;
inline constexpr std::int32_t kBadFormat = 3343;
inline constexpr std::int32_t kObjectClosed = 3420;
inline constexpr std::int32_t kConversion = 3421;
inline constexpr std::int32_t kEngine = 3000;
} // namespace DbError

// Throws the database error with the given number and description.
[[noreturn]] void raiseDbError(std::int32_t number, const QString& description, const QString& source);

// Throws the loss of the last changes a record set made, which SQLite gave up for the reason.
[[noreturn]] void raiseLostChanges(const QString& reason, const QString& source);

// Throws the error behind an SQLite result code of the given connection.
[[noreturn]] void raiseSqliteError(sqlite3* db, int resultCode, const QString& source);

} // namespace platform
