/*
 * Implements the helpers shared by the database library: two components kept in function-local
 * statics and reused after the first call, a forwarder that applies Common's lock rule under the
 * name "Ledra", and small routines for bracketed names, table row counts, the drop question, user
 * table names and progress steps.
 */
#include "ledra/modLedra.h"

#include "common/clsMessage.h"
#include "common/modError.h"
#include "dialogs/progress/clsProgress.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/clsFileDialog.h"
#include "platform/ui/clsTextViewer.h"

using namespace Qt::StringLiterals;

namespace modLedra {

clsFileDialog& fileDialog()
{
    // A function-local static is built on the first call and lives until the process ends, so each
    // later call returns the same object.
    static clsFileDialog dialog;
    return dialog;
}

clsTextViewer& textViewer()
{
    static clsTextViewer viewer;
    return viewer;
}

bool runWithLockRule(const QString& lockName, const std::function<void()>& step)
{
    return modError::runWithLockRule(lockName, u"Ledra"_s, step);
}

QString trimmedBlanks(const QString& text)
{
    // Only U+0020 is removed; tabs and line breaks at the ends stay. For example, "  ab " stops at
    // first 2 and last 4, so mid(2, 2) is "ab". An all-blank text ends with first equal to last
    // and gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// The copy is needed because replace works in place. For example, a]b becomes [a]]b].
QString bracketed(const QString& name) { return u'[' + QString(name).replace(u"]"_s, u"]]"_s) + u']'; }

std::int32_t tableRowCount(platform::Database& db, const QString& table)
{
    // The table is opened as a table rather than through a query. The count is its RecordCount,
    // taken before the recordset is closed.
    platform::Recordset rs = db.OpenRecordset(bracketed(table), platform::DbOpen::kTable);
    const std::int32_t count = rs.RecordCount();
    rs.Close();
    return count;
}

bool confirmed(const QString& question)
{
    // No is passed as the default answer, and only Yes gives true, so No and Cancel both give
    // false.
    return clsMessage().MsgYesNoCancel(question, platform::MessageResult::kNo, platform::kFalse)
           == platform::MessageResult::kYes;
}

QStringList userTables(platform::Database& db)
{
    const platform::TableDefs tables = db.TableDefs();
    QStringList names;
    for (int i = 0; i < tables.Count(); ++i) {
        const platform::TableDef table = tables.Item(i);
        // A table is kept only when its attributes share no bit with kSystemObject.
        if ((table.Attributes() & platform::DbAttribute::kSystemObject) == 0)
            names.append(table.Name());
    }
    return names;
}

bool stepCancelled(clsProgress& progress, std::int32_t nTotal)
{
    std::int32_t every = -1;
    progress.StepProgressbar(nTotal, every);
    // Any non-zero cancel flag counts as cancelled.
    return progress.GetProgressCancel() != 0;
}

} // namespace modLedra
