/*
 * Each accessor returns a function-local static created on first use, so every caller shares one
 * instance.
 */
#include "common/modApp.h"

namespace modApp {

platform::KeyedCollection<clsAppData>& appStrings()
{
    static platform::KeyedCollection<clsAppData> strings;
    return strings;
}

bool& appStringsLoaded()
{
    static bool loaded = false;
    return loaded;
}

QString& appPath()
{
    static QString path;
    return path;
}

} // namespace modApp
