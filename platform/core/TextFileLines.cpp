#include "platform/core/TextFileLines.h"

#include "platform/core/TextFileDecoder.h"
#include "platform/core/TextLines.h"

namespace platform {

namespace {

// The bytes read at a time: a part takes milliseconds to decode, so that a reader asked to stop
// is let go at once, and is large enough that a long file is not read in a great many calls.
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
