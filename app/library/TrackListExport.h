#pragma once

#include "platform/core/Flags.h"

#include <QString>

class CatalogueRenames;

namespace platform {
class ListViewControl;
}

// What ties a track list's rows to their files and to the catalogue.
namespace modMP3Browser {

// Writes the full paths of lvw's rows (all, or with bAll false the selected ones, in list
// order) into the path list file cFile; with bExistingOnly only those of files that exist. A
// nothing lvw is the active track list. True when a row was chosen, whether or not its path
// was written. Behind the progress dialog from the progress threshold on; a cancel keeps the
// lines written so far, a failure is reported and leaves the old file.
platform::Flag OutputLVWToM3UFile(platform::ListViewControl* lvw, platform::Flag bAll, const QString& cFile,
                                  platform::Flag bExistingOnly);

// Follows a file's new name or place: the row keyed cKey shows cNewFull, and with bUpdateDB the
// catalogue row of cOldFull takes the new path, name and folder, keeping its id and tags.
void UpdateLVWItemFilename(platform::ListViewControl* lvw, const QString& cKey, const QString& cNewFull,
                           const QString& cNewName, const QString& cOldFull, const QString& cNewFolder,
                           platform::Flag bUpdateDB);
// The same for a batch of files: with rows, the catalogue row is rewritten through them.
void UpdateLVWItemFilename(platform::ListViewControl* lvw, const QString& cKey, const QString& cNewFull,
                           const QString& cNewName, const QString& cOldFull, const QString& cNewFolder,
                           CatalogueRenames* rows);

// Reads the files of lvw's rows (all, or the selected ones) into the catalogue again, whatever
// time their files show, and the rows again from the catalogue; the list is not redrawn
// meanwhile.
void RefreshLVWFromFiles(platform::ListViewControl* lvw, platform::Flag bAll);

} // namespace modMP3Browser
