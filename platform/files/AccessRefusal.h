#pragma once

#include <QString>

namespace platform {

// Why this process may not use a file or folder as asked (R_OK, W_OK, X_OK, as access(2) takes
// them): the system's reason, as "Permission denied" or "Read-only file system"; empty when it
// may. The rights the process acts with decide, as they decide for what it opens: a program
// run by root whose rights were set aside is answered as the user is.
QString accessRefusal(const QString& path, int mode);

} // namespace platform
