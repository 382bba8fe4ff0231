#pragma once

#include "platform/core/Flags.h"
#include "platform/db/Recordset.h"

#include <cstdint>

// Tests on a record set, closing and counting it. Nothing here reports a failure.
class clsLedraRecordSet {
public:
    using Flag = platform::Flag;

    // True at the end of the set or when it has no rows; True also when either cannot be read.
    std::int16_t IsRSEmpty(platform::Recordset& rsRS) const;
    // Closes the set unless the reference is empty; a failure is ignored.
    void RSClose(platform::Recordset& rsRS) const;
    // MoveLast, RecordCount, MoveFirst: the number of rows, the set left on its first row;
    // 0 when any of the three fails (an empty set fails on MoveLast).
    std::int32_t RSCount(platform::Recordset& rs) const;
};
