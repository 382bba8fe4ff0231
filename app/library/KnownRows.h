#pragma once

#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

// What a quick fill knows of the rows of MP3Files ahead of the files: each folder's rows
// read at once through the index "Folder" (the files of the list come folder by folder),
// and the refresh mark set on rows a statement for many rows at a time. A row looked up or
// marked one at a time would cost a statement each.
class KnownRows {
public:
    struct Row {
        QVariant dateTime; // stored form (DbValue.h)
        qlonglong id = 0;
        bool marked = false;
    };

    // unmarkScope: the rows (an SQL condition on MP3Files, empty for all) that keep their
    // marks while the fill runs and lose those of the rows it does not handle when it ends
    // (unmarkUnhandled), rather than all being unmarked before it: a row marked already and
    // handled is left unwritten. Without it the caller has unmarked the rows to fill.
    KnownRows(const platform::Database& db, const std::optional<QString>& unmarkScope);

    // The row of path among the rows whose Folder is folder; none when it has none there.
    std::optional<Row> find(const QString& folder, const QString& path);
    // Whether a row's date reads as the file's last-modified time, to the second.
    static bool sameTime(const QVariant& storedDateTime, const QVariant& modified);

    // A row marked already is handled: it keeps its mark when the fill ends.
    void handled(qlonglong id);
    // Marks a row that has no mark, now or with rows marked after it.
    void mark(qlonglong id);
    // Marks the rows waiting. A row the catalogue refuses raises its error, with the rows
    // before it marked and those after it not.
    void flush();
    // Unmarks the rows of the scope that were marked and not handled.
    void unmarkUnhandled();

private:
    void setMarks(const QVariant& mark, const std::vector<qlonglong>& ids, std::size_t from, std::size_t count);

    platform::PreparedStatement folderRows_;
    platform::PreparedStatement markRows_;
    QString folder_;
    bool loaded_ = false;
    // The folder's rows as the index gives them, by id, which is mostly the order the files
    // come in: each is looked for first after the one found before, and the rows are hashed
    // by path only when a file is not there. The order speeds the look-up, nothing more.
    std::vector<std::pair<QString, Row>> rows_;
    std::size_t next_ = 0;
    QHash<QString, std::size_t> byPath_;
    std::vector<qlonglong> waiting_;
    std::unordered_set<qlonglong> unhandled_; // marked rows of the scope not handled yet
};
