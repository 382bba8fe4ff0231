/*
 * Forwards mouse moves on a hidden receiver to the tray icons' handler with the receiver's icon
 * name and the position in twips, run through HandlerGuard under the object name plus
 * "_MouseMove".
 */
#include "app/shell/TrayReceiver.h"

#include "app/shell/HandlerGuard.h"
#include "app/shell/TrayIcons.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

TrayReceiver::TrayReceiver(const QString& cName, const QString& cIcon, QWidget* parent)
    : QLabel(parent), icon_(cIcon)
{
    setObjectName(cName);
}

void TrayReceiver::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Converted to twips because the handler reads the mouse message number from X in twips.
    const auto X = static_cast<float>(platform::pixelsToTwips(at.x()));
    const auto Y = static_cast<float>(platform::pixelsToTwips(at.y()));
    HandlerGuard::RunReported(objectName() + u"_MouseMove"_s,
                              [this, X, Y] { modMain::ProcessTrayIconEvent(icon_, X, Y); });
}
