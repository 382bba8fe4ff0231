/*
 * Builds one engine statement that copies a table's rows over the fields both tables can take,
 * runs it on the source database and fills a LedraRowCopy with the counts and report lines. A new
 * table gets SELECT ... INTO ... IN, and an existing one gets INSERT INTO ... IN ... SELECT, with
 * the target named by its quoted path. The source's rows are counted before the statement runs, so
 * the refused rows follow as the difference from the rows affected. Any exception is recorded as
 * the current error under kSource, shown as a system error, and turned into an empty optional.
 */
#include "ledra/LedraRowCopy.h"

#include "common/clsMessage.h"
#include "common/clsString.h"
#include "ledra/clsLedraDesign.h"
#include "ledra/modLedra.h"
#include "platform/core/CurrentError.h"
#include "platform/db/DbTypes.h"

using namespace Qt::StringLiterals;
using modLedra::bracketed;

namespace {
const QString kSource = u"Ledra"_s;
}

std::optional<LedraRowCopy> copyTableRows(platform::Database& dbSource, platform::Database& dbTarget,
                                          const QString& cSourceTable, const QString& cTargetTable, bool createTable)
{
    try {
        const clsString text;
        const clsLedraDesign design;
        const QString source = dbSource.Name();
        const QString target = dbTarget.Name();
        const QString newLine = text.GetNewLine().toString();
        LedraRowCopy copy;
        QStringList terms;
        const platform::Fields fields = dbSource.TableDefs().Item(cSourceTable).Fields();
        for (int i = 0; i < fields.Count(); ++i) {
            const QString field = fields.Item(i).Name();
            // A table about to be made takes every source field. An existing table takes only the
            // fields that IsExistingField reports as present; each other field adds one report
            // line and is left out of the statement.
            if (createTable || design.IsExistingField(dbTarget, cTargetTable, field) == platform::kTrue)
                terms.append(bracketed(cSourceTable) + u'.' + bracketed(field));
            else
                copy.report += source + u" Field: "_s + cSourceTable + u'.' + field + u" does not exist in target "_s
                               + target + newLine;
        }
        // With no field in common nothing is executed and anyField stays false, so refusedRows()
        // gives 0 even though sourceRows is also 0.
        if (terms.isEmpty())
            return copy;
        copy.anyField = true;
        const QString fieldPart = terms.join(u", "_s);
        const QString targetPart = text.Quote2(target);
        const QString statement =
            createTable ? u" SELECT "_s + fieldPart + u" INTO "_s + bracketed(cTargetTable) + u" IN "_s + targetPart
                              + u" FROM "_s + bracketed(cSourceTable)
                        : u" INSERT INTO "_s + bracketed(cTargetTable) + u" IN "_s + targetPart + u" SELECT "_s
                              + fieldPart + u" FROM "_s + bracketed(cSourceTable);
        copy.sourceRows = modLedra::tableRowCount(dbSource, cSourceTable);
        // Rows the target refuses are skipped rather than failing the statement, so
        // RecordsAffected counts only the rows added.
        dbSource.Execute(statement, platform::DbExecute::kSkipRefusedRows);
        copy.copiedRows = dbSource.RecordsAffected();
        // For example, with 10 source rows of which 8 were added, refusedRows() is 2 and one line
        // reports it.
        if (copy.refusedRows() > 0)
            copy.report += source + u" Table: "_s + cSourceTable + u" rows refused by target "_s + target + u": "_s
                           + QString::number(copy.refusedRows()) + newLine;
        return copy;
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"CopyTableData"_s);
        return std::nullopt;
    }
}
