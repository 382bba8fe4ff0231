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
    QString sql = u"UPDATE MP3Files SET FlagRefresh = 'y' WHERE MP3ID IN (?"_s;
    for (std::size_t i = 1; i < kMarksPerStatement; ++i)
        sql += u", ?"_s;
    return sql + u')';
}

} // namespace

KnownRows::KnownRows(const platform::Database& db)
    : folderRows_(db, u"SELECT FullName, DateTime, MP3ID FROM MP3Files WHERE Folder = ?"_s)
    , markRows_(db, markSql())
{
    waiting_.reserve(kMarksPerStatement);
}

std::optional<KnownRows::Row> KnownRows::find(const QString& folder, const QString& path)
{
    if (!loaded_ || folder != folder_) {
        rows_.clear();
        folderRows_.bind(1, folder);
        while (folderRows_.next())
            rows_.insert(folderRows_.stored(0).toString(), Row{folderRows_.stored(1), folderRows_.stored(2).toLongLong()});
        folder_ = folder;
        loaded_ = true;
    }
    const auto row = rows_.constFind(path);
    if (row == rows_.cend())
        return std::nullopt;
    return *row;
}

bool KnownRows::sameTime(const QVariant& storedDateTime, const QVariant& modified)
{
    return storedDateTime == platform::storedFieldValue(modified, platform::DbType::kDate, u"MP3Files"_s);
}

void KnownRows::mark(qlonglong id)
{
    waiting_.push_back(id);
    if (waiting_.size() >= kMarksPerStatement)
        flush();
}

void KnownRows::flush()
{
    const std::vector<qlonglong> ids = std::exchange(waiting_, {});
    waiting_.reserve(kMarksPerStatement);
    if (ids.empty())
        return;
    try {
        markEach(ids, 0, ids.size());
    } catch (const platform::RuntimeError&) {
        // One statement marks all its rows or none: one at a time, the rows before the one
        // refused keep their marks, as they would have row by row.
        for (std::size_t i = 0; i < ids.size(); ++i)
            markEach(ids, i, 1);
    }
}

void KnownRows::markEach(const std::vector<qlonglong>& ids, std::size_t from, std::size_t count)
{
    for (std::size_t i = 0; i < kMarksPerStatement; ++i)
        markRows_.bind(int(i) + 1, i < count ? QVariant(ids[from + i]) : QVariant());
    markRows_.execute();
}
