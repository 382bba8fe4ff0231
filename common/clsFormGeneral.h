#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class QWidget;

namespace platform {
class FormsCollection;
}

// Helpers over one form or over a caller's collection of forms: closing, restoring, captions,
// counting, showing and hiding by caption, and keeping a form on the screen. Places are in twips.
class clsFormGeneral {
public:
    using Flag = platform::Flag;
    using Forms = platform::FormsCollection;

    void CloseMDIForm(QWidget* frmMDI) const;
    void CloseMDIActiveForm(QWidget* frmMDI) const;
    void SetFormNormal(QWidget* frm) const;
    void SetFormCaption(QWidget* frm, const QString& cCaption) const;
    void SetFormsVisible(const Forms& colForms, const QString& cCaption, std::int16_t lVisible) const;
    // frmExcept nullptr excludes none.
    std::int16_t FormsCount(const Forms& colForms, std::int16_t lIncMDI, std::int16_t lIncHidden,
                            QWidget* frmExcept) const;
    std::int16_t CloseFormsByCaption(const Forms& colForms, const QString& cCaption) const;
    Flag FormHasCapture(QWidget* frm, std::int32_t nHWndCapture) const;
    void CorrectScreenPosition(QWidget* frm, std::int32_t& nX, std::int32_t& nY) const;
    void CorrectMDIChildPosition(QWidget* MDI, QWidget* frm, std::int32_t nXOffset, std::int32_t nYOffset) const;
    std::int16_t CountFormInst(const Forms& colForms, const QString& cCaption, Flag lPartialMatchOK) const;
    void CloseAllForms(const Forms& colForms, Flag bIncludeMDI, Flag bMDIChildrenOnly) const;
    Flag SetFormNormalByCaption(const Forms& colForms, const QString& cCaption, Flag lPartialMatchOK) const;
    QVariant CountControlInst(QWidget* frm, const QString& cControlName) const;
};
