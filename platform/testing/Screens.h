#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace platform::testing {

// Renders the widget to "<name>.png" in the folder named by JUBILOX_SCREENS_DIR (the build's
// screens folder under ctest), so its look can be checked; returns the file written, or an
// empty text when no folder is set or the file cannot be written.
QString saveScreen(QWidget& widget, const QString& name);
// The same with windows that pop up over it (open menus), each drawn where it shows on the
// screen; the picture grows to hold what reaches past the widget.
QString saveScreen(QWidget& widget, const QList<QWidget*>& popups, const QString& name);

} // namespace platform::testing
