#pragma once

#include "app/library/PacedYield.h"
#include "dialogs/progress/clsProgress.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace platform {
class ListItem;
class ListViewControl;
} // namespace platform

// What every batch of the multiple tag tool shares: the busy pointer with the program's
// windows disabled while it runs, the progress window with Cancel from the progress threshold
// on (not while the tag page's "Confirm Each Edit" asks before each file), and the question
// whether to go on after a file failed.
class MultiTagBatch {
public:
    // nOwner: the handle of the tool's window, which the progress window stands over;
    // bConfirming: the tag page's "Confirm Each Edit", which keeps the progress window away.
    MultiTagBatch(std::int32_t nOwner, std::int32_t nRows, bool bConfirming);
    ~MultiTagBatch();
    MultiTagBatch(const MultiTagBatch&) = delete;
    MultiTagBatch& operator=(const MultiTagBatch&) = delete;

    // The next of lvw's first nRows rows whose file is there, each row taken counted as
    // NextRow says: nullptr once the rows are done or the user has cancelled. Row() is its
    // number.
    const platform::ListItem* NextFileRow(platform::ListViewControl& lvw);
    std::int32_t Row() const { return row_; }

    // Every one of lvw's first nRows rows whose file is there, for a look at the whole run
    // before anything is written; no row is counted.
    QList<const platform::ListItem*> FileRows(platform::ListViewControl& lvw) const;

    // After row nRow failed with cFailure: whether the run goes on. After the last row there
    // is nothing left to ask about.
    bool CarryOn(const QString& cFailure, std::int32_t nRow) const;

    // Ends the run on an unexpected error: the progress window closes and the error is
    // reported under cProcedure (the report takes back the busy pointer).
    void Fail(const QString& cProcedure);

    // Ends the run: the progress window closes and the busy pointer goes.
    void Finish();

private:
    // Before each row: window messages run now and then, so that the program keeps drawing and
    // a Cancel is seen, and the row is counted on the progress window; false when the user has
    // cancelled there.
    bool NextRow();

    // Every file yields to the window messages several times; so many looks for messages would
    // cost more than the files.
    platform::PacedYields paced_;
    clsProgress progress_;
    PacedYield yield_;
    std::int32_t rows_;
    std::int32_t row_ = 0;
    bool withProgress_;
    bool busy_ = true;
};
