#pragma once

#include "platform/core/Flags.h"

namespace platform {
class ListViewControl;
}

namespace modMP3Browser {

// Reads lvw's rows (all, or with bAll false the selected ones) again from their catalogue rows,
// found by the id in their MP3ID column: a row whose catalogue row is gone is removed, the others
// show the catalogue's fields and path and keep their key and running number. A row that names
// no catalogue row (an empty id: a path the catalogue did not hold when it was listed) is left
// as it is. With bLock the list is not redrawn meanwhile. Behind the progress dialog from the
// progress threshold on; errors are reported, and the rows read before them stay.
void UpdateLVWFromDB(platform::ListViewControl* lvw, platform::Flag bAll, platform::Flag bLock);

} // namespace modMP3Browser
