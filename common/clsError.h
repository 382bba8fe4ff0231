#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

// The error log writer and the retry protocol for record-lock errors.
class clsError {
public:
    using Flag = platform::Flag;

    // Called while an error is current: True means wait is over and the statement may be retried.
    Flag IsLockError(const QString& cSubName, Flag lMsg) const;
    void LogError(std::int32_t nErrNum, const QString& cError, const QString& cSubName) const;

    // The process-wide count of lock errors since the protocol last gave up or saw another error.
    static std::int16_t lockRetryCount();
};
