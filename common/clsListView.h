#pragma once

#include "platform/core/Flags.h"

#include <cstdint>

namespace platform {
class ListViewControl;
}

// Helpers over the forms' list views: copying rows between lists, column sizing, the list
// profile (sort and column layout kept in the settings file), and selecting, emboldening,
// colouring, counting, removing and sorting rows. Rows and columns count from 1.
class clsListView {
public:
    using Flag = platform::Flag;
    using ListViewControl = platform::ListViewControl;

    void FillLVWFromLVW(ListViewControl* lvw1, ListViewControl* lvw2, Flag bAll, Flag bAppend,
                        Flag bLockWindow) const;
    void AutoSizeColumnHeader(std::int32_t LViewHWnd, std::int16_t nColumn1, std::int16_t nColumn2,
                              Flag lSizeToHeader) const;
    void SetLVWProfile(ListViewControl* lvw) const;
    void GetLVWProfile(ListViewControl* lvw) const;
    // nRow2 0 stands for the last row and is given back as the row count.
    void SelectLVWRows(ListViewControl* lvw, std::int32_t nRow1, std::int32_t& nRow2, std::int16_t n1On2Off3Toggle,
                       Flag bRefresh, Flag bSetFocus) const;
    void BoldLVWRows(ListViewControl* lvw, std::int32_t nRow1, std::int32_t& nRow2, Flag bOn, Flag bRefresh,
                     Flag bSetFocus) const;
    void ColourLVWRows(ListViewControl* lvw, std::int32_t nRow1, std::int32_t& nRow2, std::int32_t nColour,
                       Flag bRefresh, Flag bSetFocus) const;
    std::int32_t GetLVWItemCount(ListViewControl* lvw, Flag bSelected) const;
    void LVWRemoveItems(ListViewControl* lvw, Flag bSelected) const;
    void SortLVWColumn(ListViewControl* lvw, std::int16_t nIndex) const;
    void LVWClear(ListViewControl* lvw, Flag bHourglass, Flag bLockUpdate) const;

    // For callers that pass a fixed last row and need nothing back.
    void SelectLVWRows(ListViewControl* lvw, std::int32_t nRow1, const std::int32_t& nRow2,
                       std::int16_t n1On2Off3Toggle, Flag bRefresh, Flag bSetFocus) const;
    void BoldLVWRows(ListViewControl* lvw, std::int32_t nRow1, const std::int32_t& nRow2, Flag bOn, Flag bRefresh,
                     Flag bSetFocus) const;
    void ColourLVWRows(ListViewControl* lvw, std::int32_t nRow1, const std::int32_t& nRow2, std::int32_t nColour,
                       Flag bRefresh, Flag bSetFocus) const;
};
