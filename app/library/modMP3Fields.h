#pragma once

#include "platform/db/Recordset.h"

#include <QString>

// One music file into the tag and audio columns of its catalogue row.
namespace modMP3Fields {

// Sets the tag and audio columns of the row of MP3Files that rs is adding or editing from the
// file cFullName; the caller has set the path columns and saves the row. A file without a
// readable tag leaves the extended, ID3v1, Year and Comment columns as they were.
void FillMP3Fields(platform::Recordset& rs, const QString& cFullName);

} // namespace modMP3Fields
