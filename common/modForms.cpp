/*
 * Owns the open-form store, built on first use, and turns window handles into its keys.
 */
#include "common/modForms.h"

namespace modForms {

platform::KeyedCollection<clsFormsData>& colForms()
{
    static platform::KeyedCollection<clsFormsData> store;
    return store;
}

// The handle is read as unsigned so a negative handle still gives digits only, e.g. -1 becomes
// "4294967295".
QString keyForHandle(std::int32_t handle) { return QString::number(static_cast<std::uint32_t>(handle)); }

} // namespace modForms
