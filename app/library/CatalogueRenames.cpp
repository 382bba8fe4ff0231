/*
 * Rewrites catalogue rows' path columns after their files move. Without a note each rewrite stands
 * alone. With a note, each move is journalled first and the rows are committed in batches of 500,
 * the journal marked committed after each batch. One prepared UPDATE, built on first use, serves
 * every row. commit and the destructor commit the last batch and remove the journal. settle
 * replays a leftover journal once per object, before its first noted move.
 */
#include "app/library/CatalogueRenames.h"

#include "app/library/CataloguePath.h"
#include "common/clsFile.h"
#include "platform/core/Flags.h"
#include "platform/db/DbTransaction.h"

using namespace Qt::StringLiterals;

namespace {

// Rows written between two commits, and so the most a note holds.
constexpr int kRowsPerBatch = 500;

// Placeholders in bind order: new full path, new name, new folder, old full path.
const QString kUpdate = u"UPDATE MP3Files SET FullName = ?, FileName = ?, Folder = ? WHERE FullName = ?"_s;

std::int64_t rewrite(platform::PreparedStatement& update, const QString& cOldFull, const QString& cNewFull,
                     const QString& cNewName, const QString& cNewFolder)
{
    update.bind(1, cNewFull);
    update.bind(2, cNewName);
    // A root folder "/" is stored as "", so Folder + "/" + FileName rebuilds FullName.
    update.bind(3, catalogueFolder(cNewFolder));
    update.bind(4, cOldFull);
    return update.execute();
}

} // namespace

CatalogueRenames::CatalogueRenames(platform::Database db, Note note)
    : db_(db)
    , rows_(db, kRowsPerBatch)
    , journal_(note == Note::kKept ? db.Name() : QString())
    , noting_(note == Note::kKept)
{
}

CatalogueRenames::~CatalogueRenames()
{
    try {
        commit();
    } catch (...) {
        // The note stays: the next opening of the catalogue finishes the rows.
    }
}

platform::PreparedStatement& CatalogueRenames::update()
{
    if (!update_)
        update_.emplace(db_, kUpdate);
    return *update_;
}

std::int64_t CatalogueRenames::moved(const QString& cOldFull, const QString& cNewFull, const QString& cNewName,
                                     const QString& cNewFolder)
{
    if (!noting_)
        return rewrite(update(), cOldFull, cNewFull, cNewName, cNewFolder);
    // The leftover note of an earlier run is finished and removed before this run writes moves
    // into its own.
    if (!settled_) {
        settle(db_);
        settled_ = true;
    }
    // The move is noted before its row is written, so a run cut short between the two still has it
    // on record.
    journal_.add(cOldFull, cNewFull);
    rows_.begin();
    const std::int64_t changed = rewrite(update(), cOldFull, cNewFull, cNewName, cNewFolder);
    // rowDone is true when this row closed a batch by committing it; only then are the noted moves
    // marked committed.
    if (rows_.rowDone())
        journal_.committed();
    return changed;
}

void CatalogueRenames::commit()
{
    rows_.commit();
    journal_.remove();
}

void CatalogueRenames::settle(platform::Database db)
{
    const QString catalogue = db.Name();
    const QList<std::pair<QString, QString>> moves = RenameJournal::leftOver(catalogue);
    if (!moves.isEmpty()) {
        const clsFile file;
        platform::PreparedStatement update(db, kUpdate);
        platform::PreparedStatement row(db, u"SELECT MP3ID FROM MP3Files WHERE FullName = ?"_s);
        platform::DbTransaction transaction(db);
        for (const auto& [from, to] : moves) {
            // A row there already: the batch was committed before the note could be emptied.
            row.bind(1, to);
            // A matching row means the move already reached the catalogue; the second read drains
            // the statement.
            const bool taken = row.next();
            if (taken)
                row.next(); // the read to its end: the name is one row's at most
            // A move is also skipped when no file exists at its new path.
            if (taken || !platform::isSet(file.IsExistingFile(to, platform::kFalse)))
                continue;
            const CataloguePath path = splitCataloguePath(to);
            rewrite(update, from, to, path.fileName, path.folder);
        }
        // All replayed moves commit together.
        transaction.Commit();
    }
    RenameJournal::removeLeftOver(catalogue);
}
