#pragma once

#include <QString>

namespace platform {

// The path that a path read in a folder names: an absolute path as it is, any other joined to
// the folder, with "." and ".." steps taken. A leading ":" is part of a file's name here, never
// Qt's mark of a resource (which QDir::filePath and QFileInfo would follow).
QString joinPath(const QString& folder, const QString& path);

} // namespace platform
