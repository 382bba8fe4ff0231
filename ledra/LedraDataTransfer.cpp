/*
 * Copies the rows of each table of a source database file into the same-named table of a target,
 * and collects what could not be copied into one report. Every database action runs inside step,
 * and a step that returns false ends the transfer on the spot. Both table lists are read once
 * before the loop. The target list is read again after each table is created, so the contains test
 * that follows sees the new table. The loop steps the caller's progress dialog once a table and
 * stops at its Cancel. After the loop both databases are closed, then any report is shown.
 */
#include "ledra/LedraDataTransfer.h"

#include "common/clsString.h"
#include "dialogs/progress/clsProgress.h"
#include "ledra/clsLedraAdmin.h"
#include "ledra/clsLedraDesign.h"
#include "ledra/modLedra.h"
#include "platform/db/DBEngine.h"
#include "platform/ui/clsTextViewer.h"

#include <functional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// Runs the work under the "TransferData" lock rule; false tells the caller to give up.
bool step(const std::function<void()>& work) { return modLedra::runWithLockRule(u"TransferData"_s, work); }

platform::Database openExclusively(const QString& file)
{
    return platform::DBEngine().OpenDatabase(file, true, false, QString());
}

} // namespace

void transferData(const QString& cSourceDB, const QString& cTargetDB, bool createTables)
{
    const clsLedraAdmin admin;
    // Both files are checked before either is opened; because of the ||, the target is not checked
    // once the source fails.
    if (admin.CanOpenExclusive(cSourceDB, kTrue) == kFalse || admin.CanOpenExclusive(cTargetDB, kTrue) == kFalse)
        return;
    platform::Database source;
    platform::Database target;
    QStringList sourceTables;
    QStringList targetTables;
    // The || chain stops at the first failed step, so the target is not opened when the source
    // could not be.
    if (!step([&] { source = openExclusively(cSourceDB); }) || !step([&] { target = openExclusively(cTargetDB); })
        || !step([&] {
               sourceTables = modLedra::userTables(source);
               targetTables = modLedra::userTables(target);
           }))
        return;
    const clsLedraDesign design;
    const QString newLine = clsString().GetNewLine().toString();
    clsProgress progress;
    QString report;
    for (const QString& table : std::as_const(sourceTables)) {
        // The table count is passed so that each call moves the dialog one table's share.
        if (modLedra::stepCancelled(progress, static_cast<std::int32_t>(sourceTables.size())))
            break;
        progress.SetProgressMsg(u"Please wait, Transfering: "_s + table);
        const bool done = step([&] {
            // A table the structure copy did not create stays out of the reread list, so it is
            // reported as missing below.
            if (createTables && !targetTables.contains(table)) {
                design.CopyTableStructure(source, target, table, table);
                targetTables = modLedra::userTables(target);
            }
            if (targetTables.contains(table))
                report += design.CopyTableData(source, target, table, table, kFalse);
            else
                report += cSourceDB + u" Table: "_s + table + u" does not exist in target "_s + cTargetDB + newLine;
        });
        // A failed step returns at once, skipping the report; rows already copied stay in the
        // target.
        if (!done)
            return;
    }
    admin.DBClose(source, kFalse, kFalse);
    admin.DBClose(target, kFalse, kFalse);
    // An empty report means every table was found, and no window is shown.
    if (!report.isEmpty())
        modLedra::textViewer().ShowText(0, report, u"The following errors occured!"_s, u"Database Transfer Errors"_s,
                                        400, 300);
}
