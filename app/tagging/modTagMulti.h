#pragma once

namespace platform {
class ListViewControl;
}

namespace modTagMulti {

// Opens the multiple tag tool over a copy of lvw's selected rows and returns when it is
// closed; lvw's selected rows are then read again from the catalogue, so that they show the
// tags and paths the tool wrote. Nothing happens without a list.
void EditTagsMulti(platform::ListViewControl* lvw);

} // namespace modTagMulti
