#pragma once

class QMdiArea;

namespace platform {

// The arrangements of the child windows of an MDI main window, numbered as the forms number them.
namespace MdiArrangement {
inline constexpr int kCascade = 0;
inline constexpr int kTileHorizontal = 1;
inline constexpr int kTileVertical = 2;
inline constexpr int kArrangeIcons = 3;
} // namespace MdiArrangement

// Cascades or tiles the shown child windows that are not minimised (a maximised one is restored
// first), the active one first, or lines the minimised ones up along the area's bottom edge.
// Any other number does nothing.
void arrangeMdiChildren(QMdiArea& area, int arrangement);

} // namespace platform
