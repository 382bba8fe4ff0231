#include "platform/testing/Screens.h"

#include <QDir>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace platform::testing {

QString saveScreen(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("JUBILOX_SCREENS_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    widget.ensurePolished();
    if (!widget.isVisible())
        widget.show();
    const QString path = QDir(folder).filePath(name + u".png"_s);
    return widget.grab().save(path) ? path : QString();
}

} // namespace platform::testing
