#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

namespace platform {

// The run-time error numbers that callers test for.
enum ErrorNumber : std::int32_t {
    kErrInvalidCall = 5,
    kErrOverflow = 6,
    kErrSubscriptOutOfRange = 9,
    kErrTypeMismatch = 13,
    kErrBadFileName = 52,
    kErrFileNotFound = 53,
    kErrBadFileMode = 54,
    kErrDeviceIO = 57,
    kErrFileAlreadyExists = 58,
    kErrDiskFull = 61,
    kErrInputPastEndOfFile = 62,
    kErrBadRecordNumber = 63,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    kErrObjectNotSet = 91,
    kErrDuplicateKey = 457,
    kErrNoSuchMember = 438,
    // A lock conflict with another user of a database: the one error the lock rule retries.
    kErrLocked = 3218,
};

// The standard description of a run-time error number; empty for numbers we do not name.
QString standardErrorDescription(std::int32_t number);

// A run-time error: what a failing operation throws and an error handler catches.
class RuntimeError : public std::exception {
public:
    RuntimeError(std::int32_t number, QString description, QString source);

    std::int32_t number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::int32_t number_;
    QString description_;
    QString source_;
    std::string what_;
};

// Throws the error with the given number; an empty description takes the standard one.
[[noreturn]] void raiseError(std::int32_t number, const QString& source, const QString& description = {});

} // namespace platform
