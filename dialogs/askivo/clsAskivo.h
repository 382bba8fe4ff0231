#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

// Asks the user for one value in a small modal dialog, or for the value of a settings key.
// ShowAskivo returns "<<CANCEL>>" when the user cancelled; whether the dialog accepts an
// empty value is the library's shared flag (modAskivo), set by each ShowAskivo.
class clsAskivo {
public:
    using Flag = platform::Flag;

    // The value entered, stored under the key; the empty text when the user cancelled or left
    // the value empty (IsInputValid then tells which). An empty cINIFile means the program's
    // settings file, whose path the caller's variable then holds.
    QString ShowINIAskivo(const QString& cCaption, const QString& cInstruction, QString& cINIFile,
                          const QString& cSection, const QString& cKey, const QString& cDefault, Flag lDir,
                          Flag lFile, const QString& cComboList);
    std::int16_t IsInputValid() const;
    // cList: the choices joined by "|" (blank for none); nMaxLength 0 sets no limit.
    QString ShowAskivo(const QString& cCaption, const QString& cInstruction, std::int16_t nMaxLength,
                       const QString& cDefault, const QString& cList, Flag lMultiLine, Flag lBlankOK,
                       Flag lEditCombo, const QString& cPassChar, Flag lFileDlg, Flag lDirDlg);
    // This object's own flag; the dialog consults the shared object's.
    Flag BlankOk() const { return blankOk_; }
    void setBlankOk(Flag value) { blankOk_ = value; }

private:
    QString lastValue_;
    Flag blankOk_ = platform::kFalse;
};
