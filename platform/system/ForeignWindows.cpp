#include "platform/system/ForeignWindows.h"

namespace platform {

namespace {
ForeignWindowSource* installed = nullptr;
}

ForeignWindowSource* foreignWindowSource() { return installed; }

void setForeignWindowSource(ForeignWindowSource* source) { installed = source; }

} // namespace platform
