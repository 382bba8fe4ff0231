#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

namespace platform {
class Database;
}

// The browser windows' side of the music library: the catalogue tree and what it shows.
namespace modMP3Browser {

// The number behind every generated node key: 0 when the program starts, raised by one before
// each use and never reset, so that generated keys never meet within one tree.
extern std::int32_t nNodeKeyCounter;
// Raises nNodeKeyCounter by one; its new value, as a generated key ends with it.
QString NextNodeKey();

// Writes the catalogue tree's node file (modWorkFiles::cTreeViewFile) from the catalogue as it
// stands: the fixed branches, then artists, albums of artists, albums and compilations,
// genres and the artists of genres. The catalogue refresh calls it once the catalogue is up to
// date. Five queries read the catalogue, whatever its size. A step that fails is reported and
// the others still write their lines; a failure of the file itself is reported and leaves the
// old node file as it was.
void FillTreeViewNodeFile(platform::Database& dbCatalogue);

// The steps of FillTreeViewNodeFile, for it alone: each writes to the node file it has open.
// One line per row of the query (parent key, node key, text): with bKeepKeys the node key as
// the query gives it, otherwise followed by the next counter value. A row with an empty
// column gives no line. A failure is reported and ends only this step.
void FillTreeViewNodeFileGroup(platform::Database& dbCatalogue, const QString& cSQL, platform::Flag bKeepKeys);
// The lines of the Albums and Compilations branches: an album of several artists is a
// compilation and is listed under both, with its artists below it. A failure is reported and
// ends only this step.
void FillTreeViewNodeFileAlbumArtist(platform::Database& dbCatalogue);

} // namespace modMP3Browser
