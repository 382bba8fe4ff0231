#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files the program makes beside a file of its own, to take that file's place once they
// are whole: a killed program leaves them behind, and only the program knows them for its own.
namespace platform::ScratchFiles {

// The mkstemp() template of a new catalogue made beside the given one to replace it, whether
// by a compaction or by a build of its whole content: ".<name>.compact-XXXXXX".
QByteArray catalogueTemplate(const QString& catalogue);

// Removes what a killed write left beside each of the given files: new catalogues made from
// catalogueTemplate(), and the temporary files of whole-file writes ("<name>.XXXXXX"). Only
// regular files of this user under exactly those names in the file's own folder go; a folder,
// a link or another user's file of such a name stays. Called while the catalogue is open, so
// that no compaction of another process can be under way. Returns how many were removed.
int removeLeftovers(const QStringList& files);

} // namespace platform::ScratchFiles
