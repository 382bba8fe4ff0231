#pragma once

#include <QString>

namespace platform {
class ListViewControl;
}

// The tag properties of a track list's selected files.
namespace modTag {

// Reads the selected files' tags, shows what they have in common in the properties dialog and
// writes the fields the user changed to every one of them; the catalogue and the list then
// follow the files. Values a tag cannot hold letter for letter are asked about before the first
// write. Nothing happens without a list or a selected row.
void EditTags(platform::ListViewControl* lvw);

// A text without its leading track number (see TagEditRules::StripTrackNo).
QString StripTrackNo(const QString& cText, const QString& cSep);

} // namespace modTag
