#pragma once

#include "app/tagging/MultiTagOptions.h"

#include <QString>

#include <cstdint>

namespace platform {
class ListViewControl;
}

// The multiple tag tool's batch operations over every row of its track list, without its
// window: each row's tag is its file's path. Files that no longer exist are passed over; after
// a failed file the user is asked whether to go on; at the end, also after an error, the list
// and the catalogue follow the files that changed. Values a tag cannot hold letter for letter
// are asked about before the first file is written (see UnholdableTagText).
class MultiTagOps {
public:
    // The renaming operations of MultiOpSetFiles.
    enum FileOp : std::int16_t { kNameFromTags = 0, kStripTrackNo = 1, kFolderFromTags = 2, kRemoveText = 3 };
    // The tag operations of MultiOpSetTagOther.
    enum TagOp : std::int16_t { kStripTitleTrackNo = 0, kCapitalise = 1, kTagsFromFolder = 2 };

    // nOwner: the handle of the window the progress window and questions stand over.
    MultiTagOps(platform::ListViewControl* lvw, std::int32_t nOwner) : lvw_(lvw), owner_(nOwner) {}

    // Title, artist and album from each file's name read by the tag format, or from the
    // static boxes, with the static year, genre and comment; a value left empty keeps the
    // file's own. While a field comes from the names, a file whose name does not fit the format
    // keeps its tag, and the run ends by naming such files.
    void MultiOpSetTags(const MultiTagOptions& options) const;

    // Renames or moves each file (nOp a FileOp); cFormat is the file-name format (kNameFromTags),
    // the folder-structure text (kFolderFromTags) or the text to remove (kRemoveText). A file
    // never replaces another: a taken name is reported and the file keeps its own.
    void MultiOpSetFiles(const QString& cFormat, std::int16_t nOp, const MultiTagOptions& options) const;

    // Changes each file's title, artist or album by nOp (a TagOp); a file is written only when
    // its values change.
    void MultiOpSetTagOther(std::int16_t nOp, const MultiTagOptions& options) const;

private:
    platform::ListViewControl* lvw_;
    std::int32_t owner_;
};
