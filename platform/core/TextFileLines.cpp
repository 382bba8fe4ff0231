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

} // namespace platform
