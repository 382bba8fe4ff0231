/*
 * Builds failures from an error number with its standard description, and raises a failed result
 * as a run-time error.
 */
#include "platform/files/FileResult.h"

#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace platform {

FileResult FileResult::failure(std::int32_t number)
{
    QString description = standardErrorDescription(number);
    return FileResult{number, std::move(description)};
}

void FileResult::raiseIfFailed(const QString& source) const
{
    if (!ok())
        raiseError(error, source, description);
}

} // namespace platform
