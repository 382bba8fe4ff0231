#pragma once

#include <QString>

namespace platform {

// The mark that a compaction in place leaves beside the file it made (".<name>.jubilox-compacted"):
// who the file is, by device, inode, size and its two change times. A file that still answers
// to its mark, with no write-ahead log holding pages of its own, is the compaction's file as
// it was made: every write to a file moves its change time, and a file put in its place is
// another inode. A mark that cannot be written or read is no mark.
namespace DbCompactionMark {

void write(const QString& databaseFile);
void remove(const QString& databaseFile);
bool matches(const QString& databaseFile);

} // namespace DbCompactionMark

} // namespace platform
