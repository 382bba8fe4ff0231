#pragma once

#include "platform/db/Database.h"
#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// Closing, open and exclusive-use tests and compaction of database files.
class clsLedraAdmin {
public:
    using Flag = platform::Flag;

    // A variant holding a Boolean: True when the database was closed. With lConfirmMsg the
    // user is asked first; with lErrorMsg a failure is reported.
    QVariant DBClose(platform::Database& dbDB, Flag lConfirmMsg, Flag lErrorMsg) const;
    // True when the database's Name can be read.
    std::int16_t IsDBOpen(platform::Database& dbDB) const;
    // Compacts a closed database file where it lies; True when compacted. The file is replaced
    // by a checked compacted copy in one rename, so a failure leaves it as it was.
    std::int16_t DBCompact(const QString& cFileName) const;
    // True when the file can be opened exclusively.
    std::int16_t CanOpenExclusive(const QString& cExcName, Flag lMsg) const;
};
