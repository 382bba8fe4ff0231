#include "ledra/clsLedraRecordSet.h"

std::int16_t clsLedraRecordSet::IsRSEmpty(platform::Recordset& rsRS) const
{
    try {
        return platform::toFlag(rsRS.Eof() || rsRS.RecordCount() == 0);
    } catch (...) {
        return platform::kTrue;
    }
}

void clsLedraRecordSet::RSClose(platform::Recordset& rsRS) const
{
    if (rsRS.isNothing())
        return;
    try {
        rsRS.Close();
    } catch (...) {
        // Closing what is closed already, or gone with its database, leaves nothing to do.
    }
}

std::int32_t clsLedraRecordSet::RSCount(platform::Recordset& rs) const
{
    try {
        rs.MoveLast();
        const std::int32_t count = rs.RecordCount();
        rs.MoveFirst();
        return count;
    } catch (...) {
        return 0;
    }
}
