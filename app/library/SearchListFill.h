#pragma once

#include "platform/core/Flags.h"

#include <QString>

namespace platform {
class ListViewControl;
}

namespace modMP3Search {

// Replaces lvw's rows with one row for each catalogue row of the query cSQL, in the query's
// order: keyed "Track" and their running number, the file's full path as the tag, the
// catalogue's fields under the columns that carry them, the running number padded to the
// width of the row count, the row's MP3ID and shuffle key "0". With bLock the list is not
// redrawn meanwhile. Behind the progress dialog from the progress threshold on, whose Cancel
// keeps the rows read so far; a failure is reported and keeps them too.
void FillLVWFromSQL(const QString& cSQL, platform::ListViewControl* lvw, platform::Flag bLock);

} // namespace modMP3Search
