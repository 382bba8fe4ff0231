#include "platform/core/TextFileLines.h"

#include "platform/core/TextFileDecoder.h"
#include "platform/core/TextLines.h"

namespace platform {

namespace {

// The bytes read at a time: a part takes milliseconds to decode, so that a reader asked to stop
// is let go at once, and is large enough that a long file is not read in a great many calls.
constexpr qsizetype kPartBytes = qsizetype(1) << 20;
// The lines taken at a time: a part of line ends alone is a million lines, which take far longer
// than the part's bytes.
constexpr qsizetype kPartLines = qsizetype(1) << 14;
// The bytes of the longest code unit.
constexpr qsizetype kLongestUnit = 2;

bool isStopped(const std::function<bool()>& stopped) { return stopped && stopped(); }

// Adds the lines of the text to lines, asking stopped between each kPartLines of them; false
// once it answered true.
bool addLines(QStringList& lines, QStringView text, const std::function<bool()>& stopped)
{
    // In a list of their own first: one by one to a long list takes longer.
    QStringList added;
    qsizetype start = 0;
    bool stop = false;
    while (start < text.size() && !stop) {
        start += addTextLines(added, text.sliced(start), kPartLines);
        stop = start < text.size() && isStopped(stopped);
    }
    lines += added;
    return !stop;
}

// The bytes of the next part: a part's worth, up to the end of the last line it ends; or, where
// it ends none, as far as the end of the line that is longer.
qsizetype partSize(QByteArrayView bytes, const TextFileEncoding& encoding)
{
    // A CR that ended the bytes searched before may end a line once a unit follows it.
    for (qsizetype size = kPartBytes, from = 0; size < bytes.size(); from = size - kLongestUnit, size *= 2) {
        if (const qsizetype end = endedLinesSize(bytes.first(size), encoding, from))
            return end;
    }
    return bytes.size();
}

} // namespace

QStringList textFileLines(QIODevice& file, const std::function<bool()>& stopped)
{
    QStringList lines;
    TextFileDecoder decoder;
    for (;;) {
        const QByteArray bytes = file.read(kPartBytes);
        if (bytes.isEmpty()) {
            addLines(lines, decoder.finish(), stopped);
            return lines;
        }
        if (!addLines(lines, decoder.decode(bytes), stopped) || isStopped(stopped))
            return lines;
    }
}

QStringList textFileLines(QByteArrayView bytes, const std::function<bool()>& stopped)
{
    const TextFileEncoding encoding = textFileEncoding(bytes);
    QStringList lines;
    for (QByteArrayView rest = bytes.sliced(encoding.markBytes); !rest.isEmpty();) {
        const qsizetype part = partSize(rest, encoding);
        if (!addLines(lines, decodeTextFileBytes(rest.first(part), encoding), stopped))
            break;
        rest = rest.sliced(part);
        if (!rest.isEmpty() && isStopped(stopped))
            break;
    }
    return lines;
}

} // namespace platform
