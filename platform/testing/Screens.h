#pragma once

#include <QString>
#include <QWidget>

namespace platform::testing {

// Renders the widget to "<name>.png" in the folder named by JUBILOX_SCREENS_DIR (the build's
// screens folder under ctest), so its look can be checked; returns the file written, or an
// empty text when no folder is set or the file cannot be written.
QString saveScreen(QWidget& widget, const QString& name);

} // namespace platform::testing
