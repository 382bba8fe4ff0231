/*
 * Splits text into lines at CR LF, LF or a lone CR; addTextLines stops after most line ends and
 * gives the offset where the rest starts.
 */
#include "platform/core/TextLines.h"

namespace platform {

QStringList textLines(QStringView text)
{
    QStringList lines;
    // A text of n characters has at most n line ends, so a limit of n + 1 is never reached and the
    // whole text is read, its unended last line included.
    addTextLines(lines, text, text.size() + 1);
    return lines;
}

qsizetype addTextLines(QStringList& lines, QStringView text, qsizetype most)
{
    if (most <= 0)
        return 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
        if (--most == 0)
            return start;
    }
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return text.size();
}

} // namespace platform
