#pragma once

#include <QByteArray>
#include <QString>

// Which catalogue the node file was written from, kept beside it (".<name>.jubilox-from") for later runs
// of the program: the catalogue as its compaction mark names it, the root text, and the node
// file itself, by device, inode, size and change times. A node file rewritten or put in its
// place since is another file; a catalogue written to since is another catalogue.
namespace NodeFileOrigin {

// catalogue: the catalogue file's identity (platform::fileIdentity), as its compaction mark holds it.
void record(const QString& nodeFile, const QByteArray& catalogue, const QString& rootText);
bool matches(const QString& nodeFile, const QByteArray& catalogue, const QString& rootText);
void forget(const QString& nodeFile);

} // namespace NodeFileOrigin
