/*
 * Keeps the one installed foreign window source, which starts as the registered-windows source.
 */
#include "platform/system/ForeignWindows.h"

#include "platform/system/WindowMessages.h"

namespace platform {

namespace {
ForeignWindowSource* installed = &registeredWindowSource();
}

ForeignWindowSource* foreignWindowSource() { return installed; }

void setForeignWindowSource(ForeignWindowSource* source) { installed = source; }

} // namespace platform
