/*
 * Sends one record to the engine that handles its operation number. Move and copy share
 * ShellTransfer, which tells them apart by the same field.
 */
#include "movrane/ShellOperation.h"

#include "movrane/ShellDelete.h"
#include "movrane/ShellRename.h"
#include "movrane/ShellResult.h"
#include "movrane/ShellTransfer.h"

namespace ShellOperation {

std::int32_t run(const Record& record)
{
    switch (record.operation) {
    case kMove:
    case kCopy: return ShellTransfer(record).run();
    case kDelete: return ShellDelete(record).run();
    case kRename: return ShellRename(record).run();
    // Any other number, 0 included, does nothing and reads as an invalid path.
    default: return ShellResult::kInvalidPath;
    }
}

} // namespace ShellOperation
