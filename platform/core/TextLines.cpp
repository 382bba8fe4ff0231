#include "platform/core/TextLines.h"

namespace platform {

QStringList textLines(QStringView text)
{
    QStringList lines;
    addTextLines(lines, text, text.size() + 1);
    return lines;
}

qsizetype addTextLines(QStringList& lines, QStringView text, qsizetype most)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() && most > 0; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        --most;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size() && most > 0) {
        lines.append(text.sliced(start).toString());
        start = text.size();
    }
    return start;
}

} // namespace platform
