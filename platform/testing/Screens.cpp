/*
 * Saves a picture of a widget as a PNG in the folder JUBILOX_SCREENS_DIR names, with popups drawn
 * over the widget where they stand on screen. With the variable unset, or the folder not made,
 * nothing is saved and the path is empty.
 */
#include "platform/testing/Screens.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace platform::testing {

QString saveScreen(QWidget& widget, const QString& name) { return saveScreen(widget, {}, name); }

QString saveScreen(QWidget& widget, const QList<QWidget*>& popups, const QString& name)
{
    const QString folder = qEnvironmentVariable("JUBILOX_SCREENS_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    widget.ensurePolished();
    if (!widget.isVisible())
        widget.show();
    QRect area = widget.rect();
    QList<QPair<QPixmap, QPoint>> drawn;
    for (QWidget* popup : popups) {
        // The popup's corner in the widget's coordinates; it is negative for a popup above or left
        // of the widget.
        const QPoint at = widget.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
        drawn.append({popup->grab(), at});
        // A widget of 200x100 and a 50x50 popup at (-20, 90) give an area from (-20, 0) to (199,
        // 139): 220x140.
        area = area.united(QRect(at, popup->size()));
    }
    QPixmap picture(area.size());
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    // Shifting by -topLeft puts the area's corner at the picture's origin.
    painter.drawPixmap(-area.topLeft(), widget.grab());
    for (const auto& [pixmap, at] : drawn)
        painter.drawPixmap(at - area.topLeft(), pixmap);
    painter.end();
    const QString path = QDir(folder).filePath(name + u".png"_s);
    // Empty when the PNG could not be written.
    return picture.save(path) ? path : QString();
}

} // namespace platform::testing
