/*
 * Runs the bookkeeping of one multiple-tag batch. The constructor turns on the busy pointer and
 * shows a progress window only when no per-file confirmation is asked and the row count reaches
 * the progress threshold. NextFileRow walks the rows, yielding and stepping the progress window
 * before each one, and FileRows does the same scan without counting. Finish or Fail ends the run,
 * and the destructor calls Finish so an early return still clears both.
 */
#include "app/tagging/MultiTagBatch.h"

#include "app/library/modGeneral.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "platform/core/CurrentError.h"
#include "platform/core/Flags.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MessagePresenter.h"

#include <exception>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

const QString kSource = u"frmTagMulti"_s;
// Window messages run every this many rows on the progress window's count.
constexpr std::int32_t kYieldEvery = 200;

} // namespace

MultiTagBatch::MultiTagBatch(std::int32_t nOwner, std::int32_t nRows, bool bConfirming)
    : rows_(nRows), withProgress_(!bConfirming && platform::isSet(modGeneral::UseProgressBar(nRows)))
{
    clsMouse().HourGlassOn(kTrue);
    if (withProgress_)
        progress_.ShowProgressBar(nOwner, u"Saving Properties!"_s, u"Please Wait: Saving properties!"_s, kTrue);
}

// Finish clears its flags, so calling it again after an explicit Finish or Fail does nothing.
MultiTagBatch::~MultiTagBatch() { Finish(); }

bool MultiTagBatch::NextRow()
{
    yield_();
    if (!withProgress_)
        return true;
    std::int32_t every = kYieldEvery;
    progress_.StepProgressbar(rows_, every);
    return progress_.GetProgressCancel() == kFalse;
}

const platform::ListItem* MultiTagBatch::NextFileRow(platform::ListViewControl& lvw)
{
    const clsFile file;
    // row_ is raised before use, so rows are numbered from 1. It keeps its value between calls, so
    // each call resumes after the last row returned and gives nullptr once row_ reaches rows_.
    while (row_ < rows_) {
        ++row_;
        if (!NextRow())
            return nullptr;
        const platform::ListItem* item = lvw.ListItems().Item(row_);
        if (file.IsExistingFile(item->Tag(), kFalse) != kFalse)
            return item;
    }
    return nullptr;
}

QList<const platform::ListItem*> MultiTagBatch::FileRows(platform::ListViewControl& lvw) const
{
    const clsFile file;
    QList<const platform::ListItem*> rows;
    for (std::int32_t row = 1; row <= rows_; ++row) {
        const platform::ListItem* item = lvw.ListItems().Item(row);
        if (file.IsExistingFile(item->Tag(), kFalse) != kFalse)
            rows.append(item);
    }
    return rows;
}

bool MultiTagBatch::CarryOn(const QString& cFailure, std::int32_t nRow) const
{
    // With 10 rows, a failure on row 10 returns false without asking, which ends the loop just as
    // a No would.
    if (nRow >= rows_)
        return false;
    return clsMessage().MsgYesNoCancel(cFailure + u"\r\rDo you wish to continue with the remaining items?"_s,
                                       platform::MessageResult::kNo, kFalse)
           == platform::MessageResult::kYes;
}

void MultiTagBatch::Fail(const QString& cProcedure)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    if (withProgress_)
        progress_.KillProgressBar();
    withProgress_ = false;
    // The report takes back the level this run holds.
    busy_ = false;
    clsMessage().MsgSysError(cProcedure);
}

void MultiTagBatch::Finish()
{
    if (withProgress_)
        progress_.KillProgressBar();
    withProgress_ = false;
    // After Fail has cleared busy_, the pointer is left to the error report.
    if (busy_)
        clsMouse().HourGlassOff();
    busy_ = false;
}
