/*
 * Looks up the stored rows of a fill's files folder by folder, and batches the FlagRefresh marks
 * the fill sets. find loads one folder's rows into memory when the folder changes and answers
 * lookups in the query's order, with a path index built on the first miss. mark queues row ids,
 * and flush writes them through one prepared UPDATE of up to 64 ids. The rows marked at
 * construction are tracked until handled, and unmarkUnhandled clears the marks of those that never
 * were.
 */
#include "app/library/KnownRows.h"

#include "platform/core/RuntimeError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/DbValue.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Rows one statement marks: the parameters of its list.
constexpr std::size_t kMarksPerStatement = 64;

QString markSql()
{
    // One parameter for the mark, then 64 for the ids: 65 in all.
    QString sql = u"UPDATE MP3Files SET FlagRefresh = ? WHERE MP3ID IN (?"_s;
    for (std::size_t i = 1; i < kMarksPerStatement; ++i)
        sql += u", ?"_s;
    return sql + u')';
}

} // namespace

KnownRows::KnownRows(const platform::Database& db, const std::optional<QString>& unmarkScope)
    : folderRows_(db, u"SELECT FullName, DateTime, MP3ID, FlagRefresh FROM MP3Files WHERE Folder = ?"_s)
    , markRows_(db, markSql())
{
    waiting_.reserve(kMarksPerStatement);
    // Without a scope, unhandled_ stays empty and unmarkUnhandled has nothing to clear.
    if (!unmarkScope)
        return;
    // An empty scope covers the whole table; any other scope is ANDed in, inside parentheses.
    const QString scope = unmarkScope->isEmpty() ? QString() : u" AND ("_s + *unmarkScope + u')';
    platform::PreparedStatement marked(db, u"SELECT MP3ID FROM MP3Files WHERE FlagRefresh IS NOT NULL"_s + scope);
    while (marked.next())
        unhandled_.insert(marked.stored(0).toLongLong());
}

std::optional<KnownRows::Row> KnownRows::find(const QString& folder, const QString& path)
{
    // The rows are read again only when the folder changes. Lookups within one folder reuse the
    // loaded rows and index.
    if (!loaded_ || folder != folder_) {
        rows_.clear();
        byPath_.clear();
        next_ = 0;
        folderRows_.bind(1, folder);
        while (folderRows_.next()) {
            // Each row keeps its stored DateTime, its MP3ID, and whether FlagRefresh held any
            // value.
            const Row row{folderRows_.stored(1), folderRows_.stored(2).toLongLong(), folderRows_.stored(3).isValid()};
            rows_.emplace_back(folderRows_.text(0), row);
        }
        folder_ = folder;
        loaded_ = true;
    }
    // The row after the last one found is tried first, so paths asked in the query's order are
    // found without the map. The map is built only on the first miss.
    if (next_ < rows_.size() && rows_[next_].first == path)
        return rows_[next_++].second;
    if (byPath_.isEmpty()) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            byPath_.insert(rows_[i].first, i);
    }
    const auto found = byPath_.constFind(path);
    if (found == byPath_.cend())
        return std::nullopt;
    // After a jump, in-order matching resumes from the row that follows the one found.
    next_ = *found + 1;
    return rows_[*found].second;
}

bool KnownRows::sameTime(const QVariant& storedDateTime, const QVariant& modified)
{
    // The file time is converted as it would be stored in a date column of MP3Files before it is
    // compared with the stored value.
    return storedDateTime == platform::storedFieldValue(modified, platform::DbType::kDate, u"MP3Files"_s);
}

void KnownRows::handled(qlonglong id) { unhandled_.erase(id); }

void KnownRows::mark(qlonglong id)
{
    waiting_.push_back(id);
    if (waiting_.size() >= kMarksPerStatement)
        flush();
}

void KnownRows::flush()
{
    // The queue is emptied before the write, so ids whose write fails are not queued to be written
    // again.
    const std::vector<qlonglong> ids = std::exchange(waiting_, {});
    waiting_.reserve(kMarksPerStatement);
    if (ids.empty())
        return;
    const QVariant seen = u"y"_s;
    try {
        setMarks(seen, ids, 0, ids.size());
    } catch (const platform::RuntimeError&) {
        // One statement marks all its rows or none: one at a time, the rows before the one
        // refused keep their marks, as they would have row by row.
        for (std::size_t i = 0; i < ids.size(); ++i)
            setMarks(seen, ids, i, 1);
    }
}

void KnownRows::unmarkUnhandled()
{
    const std::vector<qlonglong> ids(unhandled_.cbegin(), unhandled_.cend());
    unhandled_.clear();
    // Example: 130 unhandled ids take three statements, of 64, 64 and 2 ids.
    for (std::size_t from = 0; from < ids.size(); from += kMarksPerStatement)
        setMarks({}, ids, from, std::min(kMarksPerStatement, ids.size() - from));
}

void KnownRows::setMarks(const QVariant& mark, const std::vector<qlonglong>& ids, std::size_t from, std::size_t count)
{
    markRows_.bind(1, mark);
    for (std::size_t i = 0; i < kMarksPerStatement; ++i)
        markRows_.bind(int(i) + 2, i < count ? QVariant(ids[from + i]) : QVariant());
    markRows_.execute();
}
