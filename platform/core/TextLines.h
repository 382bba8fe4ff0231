#pragma once

#include <QStringList>
#include <QStringView>

namespace platform {

// The lines of a text file's text, as line input gives them: CR LF, LF or a lone CR ends a
// line and is not part of it; text after the last line end is one more line, and a text that
// ends with a line end has no empty line after it. Nothing else is trimmed.
QStringList textLines(QStringView text);

// Adds to lines the first lines of the text, most of them at most, as textLines reads them, so
// that a long text may be read a number of lines at a time; gives where the text after them
// starts, past their last line end.
qsizetype addTextLines(QStringList& lines, QStringView text, qsizetype most);

} // namespace platform
