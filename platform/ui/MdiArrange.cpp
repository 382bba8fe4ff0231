#include "platform/ui/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace platform {

namespace {

// The shown child windows, the active one first, then the others from front to back.
QList<QMdiSubWindow*> shownFrontToBack(QMdiArea& area)
{
    QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::StackingOrder);
    std::reverse(windows.begin(), windows.end());
    windows.removeIf([](const QMdiSubWindow* sub) { return sub->isHidden(); });
    if (QMdiSubWindow* active = area.activeSubWindow(); windows.removeOne(active))
        windows.prepend(active);
    return windows;
}

QList<QMdiSubWindow*> restoredForTiling(QMdiArea& area)
{
    QList<QMdiSubWindow*> windows = shownFrontToBack(area);
    windows.removeIf([](const QMdiSubWindow* sub) { return sub->isMinimized(); });
    for (QMdiSubWindow* sub : windows) {
        if (sub->isMaximized())
            sub->showNormal();
    }
    return windows;
}

// Strips of the area, one a window: across its whole width one above the other, or across its
// whole height side by side. The last strip takes what the division leaves over.
void tile(QMdiArea& area, bool stacked)
{
    const QList<QMdiSubWindow*> windows = restoredForTiling(area);
    const auto count = static_cast<int>(windows.size());
    if (count == 0)
        return;
    const QRect client = area.viewport()->rect();
    const int length = stacked ? client.height() : client.width();
    const int step = length / count;
    for (int n = 0; n < count; ++n) {
        const int start = n * step;
        const int size = n == count - 1 ? length - start : step;
        windows.at(n)->setGeometry(stacked ? QRect(client.left(), client.top() + start, client.width(), size)
                                           : QRect(client.left() + start, client.top(), size, client.height()));
    }
}

void cascade(QMdiArea& area)
{
    restoredForTiling(area);
    area.cascadeSubWindows();
}

// Left to right along the bottom edge, a new row above when a row is full.
void arrangeIcons(QMdiArea& area)
{
    const QRect client = area.viewport()->rect();
    int x = client.left();
    int bottom = client.bottom();
    int rowHeight = 0;
    QList<QMdiSubWindow*> minimised = area.subWindowList(QMdiArea::CreationOrder);
    minimised.removeIf([](const QMdiSubWindow* sub) { return sub->isHidden() || !sub->isMinimized(); });
    for (QMdiSubWindow* sub : minimised) {
        const QSize size = sub->size();
        if (x > client.left() && x + size.width() > client.right() + 1) {
            x = client.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - size.height() + 1);
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

} // namespace

void arrangeMdiChildren(QMdiArea& area, int arrangement)
{
    switch (arrangement) {
    case MdiArrangement::kCascade: cascade(area); break;
    case MdiArrangement::kTileHorizontal: tile(area, true); break;
    case MdiArrangement::kTileVertical: tile(area, false); break;
    case MdiArrangement::kArrangeIcons: arrangeIcons(area); break;
    default: break;
    }
}

} // namespace platform
