#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

// Where a browser window's panes go and how its splitters move them: a tree column on the left
// with the method strip below it, the track lists on the right, the local playlist pane along
// the bottom. All in twips; places are the window's, splitter positions the splitter surface's.
namespace BrowserPanes {

// A screen pixel in twips, across and down.
inline constexpr std::int32_t kP = 15;
inline constexpr std::int32_t kQ = 15;
// A pane is never dragged closer than this to the surface's edges.
inline constexpr std::int32_t kMinTreeWidth = 2000;
inline constexpr std::int32_t kMinTreeHeight = 1500;
// The sizes a window starts with when the settings hold none.
inline constexpr std::int32_t kDefaultTreeWidth = 2000;
inline constexpr std::int32_t kDefaultTreeHeight = 3300;

// Pointer shapes over the splitter surface: where both splitters meet, the horizontal splitter
// and the vertical one.
inline constexpr std::int16_t kPointerBoth = 5;
inline constexpr std::int16_t kPointerUpDown = 7;
inline constexpr std::int16_t kPointerLeftRight = 9;

struct Panes {
    QRect surface;
    QRect tree;
    QRect lists;
    QRect playList;
    QRect methodStrip;
};

// The panes for a window whose client area is `client` with a status bar of statusHeight below,
// a tree of treeWidth by treeHeight and a method strip of methodHeight. Without the playlist pane
// the tree and the strip take the whole height, whatever treeHeight says.
Panes LayOut(QSize client, std::int32_t statusHeight, std::int32_t treeWidth, std::int32_t treeHeight,
             std::int32_t methodHeight, bool showPlayList);

// The pointer shape at (x, y) of the surface, from where the panes are now.
std::int16_t PointerAt(std::int32_t x, std::int32_t y, const Panes& panes);

struct TreeSize {
    std::int32_t width;
    std::int32_t height;
    bool operator==(const TreeSize&) const = default;
};
// The tree's size after the splitter under `pointer` is dragged to (x, y): a position closer to
// an edge of the surface than the limits leaves that size as it was; the limits are inclusive.
TreeSize Dragged(std::int16_t pointer, std::int32_t x, std::int32_t y, QSize surface, std::int32_t methodHeight,
                 TreeSize tree);

} // namespace BrowserPanes
