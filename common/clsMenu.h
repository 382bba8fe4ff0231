#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Popup menus built from a caption list.
class clsMenu {
public:
    // A menu owned by the window nHwndOwner with one entry per "|"-separated caption ("-"
    // draws a separator line), at (nX, nY) in screen pixels when both are given and not 0,
    // else at the mouse pointer. Returns the number of the chosen caption, separators not
    // counted; 0 when nothing was chosen or the owner window does not exist.
    std::int16_t ShowPopUpMenu(std::int32_t nHwndOwner, const QString& cCaptionList,
                               std::optional<std::int32_t> nX = std::nullopt,
                               std::optional<std::int32_t> nY = std::nullopt) const;
};
