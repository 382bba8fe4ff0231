#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

class QWidget;
class clsFormsData;

namespace platform {
class FormsCollection;
}

// The registry of open forms. The store is one process-wide ordered collection shared by
// every instance; each entry carries the form's mode:
// 1 loading, 2 loaded, 4 record shown, 5 shown record changed, 6 new record, 7 new record changed.
class clsForms {
public:
    using Flag = platform::Flag;

    static constexpr std::int16_t kModeLoading = 1;
    static constexpr std::int16_t kModeLoaded = 2;
    static constexpr std::int16_t kModeShown = 4;
    static constexpr std::int16_t kModeShownChanged = 5;
    static constexpr std::int16_t kModeNew = 6;
    static constexpr std::int16_t kModeNewChanged = 7;

    // A form that is already registered is shown normally and brought to the front instead. The
    // form object is the loaded form, so there is nothing left to load for lDoLoad.
    void LoadForm(QWidget* frm, std::int16_t nState, Flag lDoLoad) const;
    Flag UnloadForms(QWidget* frmExclude) const;
    void SetFormEnabledAll(Flag lEnable, std::int32_t lExcludeHwnd) const;
    void CheckFormColl() const;
    void UnloadForm(QWidget* frm, Flag lDoUnload, Flag lRemoveFromCollection) const;
    Flag IsFormLoaded(QWidget* frm) const;
    Flag IsFormChanged(QWidget* frm) const;
    Flag IsFormLoading(QWidget* frm) const;
    std::int16_t GetFormMode(QWidget* frm) const;
    void SetFormMode(QWidget* frm, std::int16_t nState) const;
    void SetFormChanged(QWidget* frm) const;
    std::int16_t FormCount() const;
    void UnloadTest(const platform::FormsCollection& frms) const;

private:
    // The entry of the form, or the error that it has none.
    static clsFormsData& entryOf(QWidget* frm);
    static void reportNotRegistered(const QString& formName);
};
