#pragma once

#include <QByteArrayView>

namespace platform {

// Enough of a file's end to find its tag block: the ID3v1 tag and the size field and
// end marker of a Lyrics3 v2.00 block before it.
constexpr qsizetype kTailTagProbeSize = 128 + 15;

// The size of the tag block at the end of a file, given the file's last bytes (up to
// kTailTagProbeSize of them): an ID3v1 tag with any Lyrics3 v2.00 block before it; 0
// when the file does not end in an ID3v1 tag.
qint64 tailTagSize(QByteArrayView fileEnd);

} // namespace platform
