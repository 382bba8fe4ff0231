/*
 * Keeps the process-wide pointer setting and cursor display count, turns both into Qt's override
 * cursor, and hands out the cursor position source that a test may replace.
 */
#include "platform/ui/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {

int pointerSetting = MousePointer::kDefault;
int displayCount = 0;

void applyCursor()
{
    // Override cursors exist only in a GUI application; without one the state is still kept.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Qt stacks override cursors, so all of them are unwound and at most the single one chosen
    // below is left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    // A hidden cursor wins over an hourglass: pointer 11 with a count of -1 shows blank. Other
    // pointer values set no override.
    if (displayCount < 0)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else if (pointerSetting == MousePointer::kHourglass)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (pointerSetting == MousePointer::kArrowHourglass)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

class RealCursorPosition final : public CursorPosition {
public:
    QPoint position() override { return QCursor::pos(); }
    void setPosition(const QPoint& position) override { QCursor::setPos(position); }
};

CursorPosition* installedSource = nullptr;

} // namespace

int screenMousePointer() { return pointerSetting; }

void setScreenMousePointer(int pointer)
{
    pointerSetting = pointer;
    applyCursor();
}

int showCursor(bool show)
{
    // Two hides and one show leave -1, and the cursor stays hidden.
    displayCount += show ? 1 : -1;
    applyCursor();
    return displayCount;
}

CursorPosition& cursorPosition()
{
    static RealCursorPosition real;
    return installedSource ? *installedSource : real;
}

void setCursorPosition(CursorPosition* source) { installedSource = source; }

} // namespace platform
