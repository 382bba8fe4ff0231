#pragma once

#include "platform/core/Flags.h"

#include <QString>

namespace platform {
class Database;
class ListViewControl;
class TreeViewControl;
} // namespace platform

namespace modMP3Browser {

// Rebuilds a browser's playlist tree and empties the track list that shows a playlist's rows:
// "All My Playlists" with the catalogue's playlist files, then, when cPlayListFolder exists,
// "My Playlist Folder" with that folder, its subfolders and the playlist files below it, which
// it lists into the scratch list file (modWorkFiles::cTempListFile). A failure is reported.
void FillTreeViewPlaylist(platform::TreeViewControl* tvwPlaylistBrowser, platform::ListViewControl* lvwPlaylistRows,
                          const QString& cPlayListFolder, platform::Database& dbCatalogue);

// One node a row of the query: the parent's key, the node's key and the text are its first
// three columns; without bKeepKeys the next value of nNodeKeyCounter follows the node's key.
// A row with an empty column gives no node. A failure is reported; the nodes added stay.
void FillMP3TreeGroupSQL(platform::TreeViewControl* tvw, platform::Database& dbCatalogue, const QString& cSQL,
                         platform::Flag bKeepKeys, const QString& cImage, const QString& cSelectedImage);

// The playlist file a playlist tree's file node stands for (a node with the image "Playlist"):
// everything after the first "|" of its key, so that a file name holding "|" still names it.
QString PlaylistNodePath(const QString& cKey);

} // namespace modMP3Browser
