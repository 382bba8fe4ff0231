#pragma once

#include <cstdint>

class QWidget;

// The modified flag and the read-only state of a text box.
class clsAPIControl {
public:
    void SetTextBoxChanged(QWidget* ctl, std::int16_t lState) const;
    // A read-only box turns light grey; an editable one takes the system's colour for text fields.
    void SetTextBoxReadOnly(QWidget* txt, std::int16_t lState) const;
};
