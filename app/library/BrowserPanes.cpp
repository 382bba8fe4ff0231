/*
 * Works out where a browser window's panes go and how its splitters resize them. LayOut builds
 * every rectangle from the client size, status bar, tree size and method strip. PointerAt reads
 * such a layout to choose a pointer shape. Dragged turns a drag position into a new tree size, the
 * kind of size LayOut takes.
 */
#include "app/library/BrowserPanes.h"

namespace BrowserPanes {

Panes LayOut(QSize client, std::int32_t statusHeight, std::int32_t treeWidth, std::int32_t treeHeight,
             std::int32_t methodHeight, bool showPlayList)
{
    Panes panes;
    const std::int32_t left = 2 * kP;
    const std::int32_t top = 2 * kP;
    // The surface is inset by 2*kP on the left, top and right, and ends above the status bar less
    // 2*kP: a 6000 by 4000 client with a 300 status bar gives (30, 30, 5940, 3700).
    panes.surface = QRect(left, top, client.width() - left - 2 * kP, client.height() - top - (statusHeight - 2 * kP));
    // Without the playlist the tree fills the surface down to the strip: with the surface above
    // and a 400 strip, 3700 - 30 - 400 = 3270.
    const std::int32_t height = showPlayList ? treeHeight : panes.surface.height() - 2 * kP - methodHeight;
    panes.tree = QRect(left, top, treeWidth, height);
    // The lists sit 3*kP right of the tree and kQ higher, and span the tree and strip heights plus
    // kQ above and below.
    panes.lists = QRect(left + treeWidth + 3 * kP, top - kQ, panes.surface.width() - treeWidth - 3 * kP,
                        height + methodHeight + 2 * kQ);
    // The playlist pane starts 3*kP below the lists and takes the surface height left under that
    // point.
    const std::int32_t playListTop = panes.lists.y() + panes.lists.height() + 3 * kP;
    panes.playList = QRect(left - kP, playListTop, panes.lists.x() + panes.lists.width(),
                           panes.surface.height() - playListTop);
    panes.methodStrip = QRect(left, top + height, treeWidth + 3 * kP, methodHeight);
    return panes;
}

std::int16_t PointerAt(std::int32_t x, std::int32_t y, const Panes& panes)
{
    // Both splitters apply only in the corner between the tree's width and the lists' left edge,
    // and between the tree's height and the playlist's top.
    if (panes.tree.width() <= x && x <= panes.lists.x() && panes.tree.height() <= y && y <= panes.playList.y())
        return kPointerBoth;
    return y >= panes.tree.height() ? kPointerUpDown : kPointerLeftRight;
}

TreeSize Dragged(std::int16_t pointer, std::int32_t x, std::int32_t y, QSize surface, std::int32_t methodHeight,
                 TreeSize tree)
{
    if ((pointer == kPointerBoth || pointer == kPointerLeftRight) && kMinTreeWidth <= x
        && x <= surface.width() - kMinTreeWidth)
        tree.width = x;
    if ((pointer == kPointerBoth || pointer == kPointerUpDown) && kMinTreeHeight <= y
        && y <= surface.height() - kMinTreeHeight)
        tree.height = y - methodHeight;
    return tree;
}

} // namespace BrowserPanes
