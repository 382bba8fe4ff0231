#pragma once

#include "platform/core/RuntimeError.h"

#include <QString>

#include <cstdint>
#include <exception>

namespace platform {

// The error being handled, as error handlers and the system error message read it.
struct ErrorInfo {
    std::int32_t number = 0;
    QString description;
    QString source;
};

// The process-wide current error. A handler that catches a run-time error makes it
// current before it reports it, so that the reporting code reads the same three values.
class CurrentError {
public:
    static const ErrorInfo& get();
    static void set(const ErrorInfo& info);
    static void set(const RuntimeError& error);
    static void setNumber(std::int32_t number);
    static void clear();

    // Makes whatever the active catch block holds the current error; any exception
    // that is not a run-time error becomes one with the given source.
    static void setFromException(std::exception_ptr error, const QString& source);
};

} // namespace platform
