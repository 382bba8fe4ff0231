#pragma once

class QToolBar;

namespace platform {

// The style bits of a toolbar window, as the toolbar helpers read and combine them.
namespace ToolBarStyle {
inline constexpr int kNoDivider = 0x0040;
inline constexpr int kFlat = 0x0800;
inline constexpr int kList = 0x1000;
inline constexpr int kTransparent = 0x8000;
} // namespace ToolBarStyle

// The style last set on the toolbar; 0 for one never styled.
int toolBarStyle(const QToolBar& bar);

// Sets the style and gives the toolbar its look: flat buttons rise only under the mouse;
// buttons with texts show them beside the image in list style and under it otherwise, and
// a toolbar without texts shows images only. A Qt toolbar draws no divider line and paints
// its own panel, so those two bits are kept but change nothing.
void setToolBarStyle(QToolBar& bar, int style);

} // namespace platform
