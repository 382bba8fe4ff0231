#pragma once

#include "app/library/CatalogueFill.h"
#include "app/library/MusicFolders.h"
#include "platform/core/Flags.h"

#include <QList>
#include <QString>

namespace platform {
class ListViewControl;
}

// The catalogue refresh: the whole catalogue from the music folders, one folder again, or the
// files of the scratch list. One runs at a time: while one runs (it lets window messages run),
// a second is refused with a message, and so is closing the catalogue.
namespace modMP3Refresh {

// True while a refresh, a folder rescan or a fill from the scratch list runs; with lMsg the user
// is then told to wait for it. Commands that would start another or close the catalogue ask it
// first and do nothing while it is true.
bool IsRefreshRunning(platform::Flag lMsg = platform::kFalse);

// The refresh command: asks quick or full unless nFull, closes the child windows, searches
// every active music folder into the scratch list, then fills the catalogue (FillMP3Database)
// and tells how it ended. A music folder that does not exist is reported and its rows are
// kept as they are. Errors of its own steps reach the caller.
void RefreshMP3Database(platform::Flag nFull);
// The refresh as start-up and the commands run it: an error that reaches it is reported
// instead of ending the program.
void RunRefreshMP3Database(platform::Flag nFull);

// The table stage of the refresh. Full: the catalogue built anew beside it from the scratch
// list, which takes its place once filled (compact as it is made); one cancelled or failed
// leaves the catalogue whole and in use. Quick: the rows filled from the scratch list, those
// not seen offered for removal (only after a complete fill), then the compaction. Either way
// the node file then. The rows of missingFolders are kept as they are. kFailed also when the
// catalogue could not be opened again after it was replaced or compacted.
FillOutcome FillMP3Database(platform::Flag nFull, const QList<MusicFolder>& missingFolders = {});

// A row for each path of the scratch list (see CatalogueFill), behind the progress dialog
// from the progress threshold on. Errors are reported here; the rows before them stay.
FillOutcome FillMP3TableFromListFile(platform::Flag nFull);

// Rescans cFolder (without its trailing "/"), with its subfolders when bRecurse, for the files
// of cFileType ("Music File", "Playlist", "" for all), then removes the rows of that folder and
// type whose files were not found; a rescan whose search or fill did not finish removes none.
// A folder that does not exist loses its rows. An empty cFolder does nothing.
void UpdateFolder(const QString& cFolder, platform::Flag bRecurse, const QString& cFileType);

// Rescans cFolder and its subfolders for music files and lists them in lvw: by default the
// folder selected in the active window's folder tree and that window's first shown track list.
void RecurseFolder(QString cFolder, platform::ListViewControl* lvw);

} // namespace modMP3Refresh
