#pragma once

#include "platform/core/Flags.h"

#include <QVariant>

#include <cstdint>

class QWidget;

// A control's selection, focus, visibility and enabled state, changed only when needed, and a
// flag with which a caller silences its own change handlers while code fills its controls.
class clsObject {
public:
    using Flag = platform::Flag;

    // nStart counts from 0; nLength -1 selects to the end of the whole text's length.
    void SelectObjText(QWidget* ctl, std::int16_t nStart, std::int16_t nLength, std::int16_t lSetFocus) const;
    void SetObjFocus(QWidget* Obj) const;
    void SetObjVisible(QWidget* Obj, std::int16_t lState) const;
    void SetObjEnabled(QWidget* Obj, Flag lState) const;
    QVariant AllowEvent() const;
    // The value is taken as a Boolean: a number is True unless 0; a text must read as one.
    void setAllowEvent(QVariant value);

private:
    Flag allowEvent_ = platform::kFalse;
};
