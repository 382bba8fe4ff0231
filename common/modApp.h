#pragma once

#include "common/clsAppData.h"
#include "platform/core/KeyedCollection.h"

#include <QString>

// Process-wide application state: the strings keyed by their ID in decimal, whether they
// have been loaded, and the application folder.
namespace modApp {

platform::KeyedCollection<clsAppData>& appStrings();
bool& appStringsLoaded();
QString& appPath();

} // namespace modApp
