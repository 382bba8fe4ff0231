#include "platform/core/TextFileLines.h"

#include "platform/core/TextFileDecoder.h"
#include "platform/core/TextLines.h"

namespace platform {

namespace {

// The bytes read at a time: a long file is a great many parts of this size, and each takes
// a small part of a second to decode.
constexpr qsizetype kPartBytes = qsizetype(1) << 20;

} // namespace

QStringList textFileLines(QIODevice& file, const std::function<bool()>& stopped)
{
    QStringList lines;
    TextFileDecoder decoder;
    for (bool more = true; more;) {
        const QByteArray bytes = file.read(kPartBytes);
        more = !bytes.isEmpty();
        lines += textLines(more ? decoder.decode(bytes) : decoder.finish());
        if (more && stopped && stopped())
            break;
    }
    return lines;
}

} // namespace platform
