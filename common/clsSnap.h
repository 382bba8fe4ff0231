#pragma once

#include <cstdint>

class QWidget;

// Fits a control into the client area of another control or of its form, with margins in
// twips, or sizes a form around a control.
class clsSnap {
public:
    void SnapCtrlToCtrl(QWidget* ctl, QWidget* ctl2, std::int32_t nLeftOffset, std::int32_t nTopOffset,
                        std::int32_t nRightOffset, std::int32_t nBottomOffset) const;
    void SnapFormToCtrl(QWidget* ctl, std::int32_t nLeftOffset, std::int32_t nTopOffset, std::int32_t nRightOffset,
                        std::int32_t nBottomOffset) const;
    void SnapCtrlToForm(QWidget* ctl, std::int32_t nLeftOffset, std::int32_t nTopOffset, std::int32_t nRightOffset,
                        std::int32_t nBottomOffset) const;
};
