#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

class frmMessageBox;

// The search's wait box, one per process: shown over its owner window while a search runs,
// with the owner disabled meanwhile, and a cancel flag that a confirmed Cancel sets.
namespace modMessageBox {

using Flag = platform::Flag;

// Icon numbers as the system message boxes count them: 16 stop, 32 question,
// 48 exclamation, 64 information; any other shows no icon.
void ShowMsgBox(std::int32_t nHwndOwner, const QString& cCaption, const QString& cMessage, Flag lDisableOwner,
                Flag lBusyPointer, std::int16_t nIcon, Flag lCancelEnabled);
void CloseMsgBox();
void SizeMsgBox();
void SetMsgBoxCancelled(Flag lNewValue);
Flag GetMsgBoxCancelled();

// The box while it is shown, else nullptr.
frmMessageBox* MsgBox();

} // namespace modMessageBox
