#pragma once

#include "app/library/NodeNames.h"
#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>
#include <vector>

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
// date. One scan reads the catalogue, whatever its size, and its names are grouped in memory.
// A step that fails is reported and the others still write their lines; a failure of the file
// itself is reported and leaves the old node file as it was. A file written whole from the
// same content of the catalogue, under the same root text, is left as it is; so is one that an
// earlier run wrote and kept (KeepNodeFileForLaterRuns), while the catalogue is as that run left it.
void FillTreeViewNodeFile(platform::Database& dbCatalogue);
// Notes beside the node file which catalogue it holds for, when it was written from the
// catalogue as it stands and the catalogue is as its last compaction made it, so that a later
// run's refresh that changes nothing keeps the file too. The refresh calls it when it ends.
void KeepNodeFileForLaterRuns(platform::Database& dbCatalogue);

// One grouping of the node file's lines: the names it groups, in the order its lines come,
// and the parts of a line, each a fixed beginning followed by names of the group's first row.
struct NodeFileGroup {
    std::vector<NodeNames::Column> columns;
    QString parentKey;
    std::vector<NodeNames::Column> parentKeyNames;
    QString nodeKey;
    std::vector<NodeNames::Column> nodeKeyNames;
    NodeNames::Column text;
};

// The steps of FillTreeViewNodeFile, for it alone: each writes to the node file it has open.
// One line per group (parent key, node key, text): with bKeepKeys the node key as the group
// gives it, otherwise followed by the next counter value. A group with an empty part gives no
// line. A failure is reported and ends only this step.
void FillTreeViewNodeFileGroup(const NodeNames& names, const NodeFileGroup& group, platform::Flag bKeepKeys);
// The lines of the Albums and Compilations branches: an album of several artists is a
// compilation and is listed under both, with its artists below it. A failure is reported and
// ends only this step.
void FillTreeViewNodeFileAlbumArtist(const NodeNames& names);

} // namespace modMP3Browser
