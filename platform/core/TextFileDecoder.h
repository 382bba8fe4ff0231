#pragma once

#include "platform/core/TextCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

// A text file decoded as its bytes come, so that a reader of a long file may stop between parts:
// put together, the texts it gives are the text decodeTextFile makes of the whole file. Each
// text given ends where a line ends, never between CR and LF; the bytes of a line not yet ended
// wait for more. The encoding is decided once, from the file's first bytes, so that no line is
// read otherwise for where a part of the file starts.
class TextFileDecoder {
public:
    // The text of the lines that the bytes so far end, the next bytes of the file being these.
    QString decode(QByteArrayView bytes);

    // The text of the bytes that still wait, once the file has no more: its last line.
    QString finish();

private:
    QByteArray waiting_;
    std::optional<TextFileEncoding> encoding_;
};

// How many of the bytes, a file's from a line's start on in the file's encoding, the lines they
// end take: lines that no bytes after them can make longer, so that their text is the text they
// have within the whole file. 0 when no such line ends at from or after.
qsizetype endedLinesSize(QByteArrayView bytes, const TextFileEncoding& encoding, qsizetype from = 0);

} // namespace platform
