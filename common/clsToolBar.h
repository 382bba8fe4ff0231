#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>
#include <optional>

class QToolBar;
class QWidget;

namespace platform {
class CoolBar;
class ImageList;
} // namespace platform

// Builds toolbars from the string table of a toolbar resource library and puts them into
// cool bar bands. Button n (separators not counted) is an action named "B" followed by n,
// with picture n of the image list; toolbar t's strings are t x 10000 + group x 100 +
// button, each "text|tool tip", a group ending at its first empty text.
class clsToolBar {
public:
    using Flag = platform::Flag;

    // picTemp is not used. Sizes are in twips.
    void InitTBar(const QString& cGlyphonFile, std::int16_t nToolBarNo, QToolBar* tlbToolbar,
                  platform::ImageList* ilsToolbar, QWidget* picTemp, Flag bFlat, Flag bIncText, Flag bListType);
    void InitCBarBand(platform::CoolBar* clbCoolBar, QToolBar* tlbToolbar, std::int16_t nBand, Flag bNewRow) const;

private:
    void BuildButtons(const QString& cGlyphonFile, std::int16_t nToolBarNo, QToolBar* tlbToolbar,
                      platform::ImageList* ilsToolbar, Flag bIncText) const;
    void StyleToolBar(QToolBar* tlbToolbar, Flag bFlat, Flag bListType);

    // The style of the first toolbar this object styled, as it was before.
    std::optional<int> baseStyle_;
};
