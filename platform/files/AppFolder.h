#pragma once

#include <QString>

namespace platform {

// The folder the program's own files live in: the executable's folder, unless the
// environment variable JUBILOX_HOME names another (tests, read-only installs).
QString applicationFolder();

} // namespace platform
