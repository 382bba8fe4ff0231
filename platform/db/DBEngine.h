#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace platform {

// Opens, creates and compacts database files (SQLite files with the layer's own schema table).
class DBEngine {
public:
    // Never creates a missing file. An exclusive open fails while anyone has the file open;
    // a shared one while someone has it exclusively.
    Database OpenDatabase(const QString& name, bool exclusive = false, bool readOnly = false,
                          const QString& connect = {}) const;
    // A new empty database, open; fails when the file exists. The locale is accepted as callers
    // pass it: texts compare by the layer's own rules whatever it says.
    Database CreateDatabase(const QString& name, const QString& locale, std::int32_t options = 0) const;
    // A compacted copy of a closed database under a name that does not exist yet.
    void CompactDatabase(const QString& source, const QString& target) const;
    // Compacts a closed database where it lies: a copy is made beside it and checked, then
    // takes the original's place in one rename. The original stays untouched until then.
    // Through a symbolic link, the file the link names is compacted and the link kept.
    void CompactDatabaseInPlace(const QString& name) const;
};

} // namespace platform
