#pragma once

#include "platform/core/RuntimeError.h"

#include <QString>

#include <cstdint>

namespace platform {

// The outcome of one file-system call: error 0 is success, anything else a run-time
// error number (53 file not found, 58 file already exists, 75 path/file access, 76 path
// not found) with its description.
struct FileResult {
    std::int32_t error = 0;
    QString description;

    bool ok() const { return error == 0; }

    static FileResult success() { return {}; }
    static FileResult failure(std::int32_t number);

    // Throws the failure as a run-time error from the given source; nothing on success.
    void raiseIfFailed(const QString& source) const;
};

} // namespace platform
