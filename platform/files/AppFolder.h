#pragma once

#include <QString>

namespace platform {

// The folder the program's own files live in: the executable's folder, unless the
// environment variable JUBILOX_HOME names another (tests, read-only installs).
QString applicationFolder();

// A file of the program's own: a name that is not a full path lives in the application
// folder, never in whatever folder the program was started from. A full path and the empty
// name are left as they are.
QString applicationFilePath(const QString& fileName);

} // namespace platform
