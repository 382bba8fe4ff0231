#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QStringList>

#include <functional>

namespace platform {

// The lines of a text file, read from where the device is, as textLines reads the text that
// decodeTextFile makes of the whole file. The file is read and decoded a part at a time, so that
// a reader that may have to stop before the end of a long file is not held until it is read
// whole: such a reader gives stopped, which is asked after each part of the file, and within a
// part after every few thousand lines; once it answers true, the lines read by then come back.
QStringList textFileLines(QIODevice& file, const std::function<bool()>& stopped = {});

// The lines of a whole file's bytes, as the file read from a device gives them. The bytes are
// decoded where they lie, in parts as a device's are, which is quicker for a long file than one
// text; stopped is asked as it is there.
QStringList textFileLines(QByteArrayView bytes, const std::function<bool()>& stopped = {});

} // namespace platform
