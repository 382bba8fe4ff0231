#pragma once

#include "app/library/RenameJournal.h"
#include "app/library/RowBatches.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"

#include <QString>

#include <cstdint>
#include <optional>

// Catalogue rows that follow their files to a new name or folder: the path columns rewritten,
// the id and tags kept, through one statement for the whole batch. Without a note each row is
// committed as it is written; with one (batches of many files), each move is written down in a
// note beside the catalogue as its row is written, and the rows are committed a batch at a
// time, the note emptied after each commit. Either way a run cut short at any moment leaves
// the catalogue, once settled, at most the file in hand behind the files.
class CatalogueRenames {
public:
    enum class Note { kNone, kKept };
    explicit CatalogueRenames(platform::Database db, Note note = Note::kNone);
    // Commits what is left; should that fail, the note stays for the next opening to settle.
    ~CatalogueRenames();
    CatalogueRenames(const CatalogueRenames&) = delete;
    CatalogueRenames& operator=(const CatalogueRenames&) = delete;

    // After cOldFull was moved to cNewFull: its row takes cNewFull, its name cNewName and its
    // folder cNewFolder (the root "/" as the root's rows keep it); returns the rows changed. The
    // first row of a batch with a note settles what an earlier run left first.
    std::int64_t moved(const QString& cOldFull, const QString& cNewFull, const QString& cNewName,
                       const QString& cNewFolder);
    // Every row written so far committed, and the note gone.
    void commit();

    // For a catalogue just opened: the rows of the moves a run cut short left written down are
    // finished in their order, each whose new path names a file and no row yet, and the note
    // goes.
    static void settle(platform::Database db);

private:
    platform::PreparedStatement& update();

    platform::Database db_;
    std::optional<platform::PreparedStatement> update_;
    RowBatches rows_;
    RenameJournal journal_;
    bool noting_;
    bool settled_ = false;
};
