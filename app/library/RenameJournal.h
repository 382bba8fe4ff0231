#pragma once

#include <QList>
#include <QString>

#include <utility>

// The note a batch of renames keeps beside the catalogue while their rows are not yet
// committed: each moved file's old and new path, in the order of the moves. A run cut short at
// any moment leaves the note, from which the rows of the files that moved are finished later;
// a run that ends with its rows committed leaves none.
class RenameJournal {
public:
    // The note of the catalogue file cCatalogue (none when empty); nothing is made until the
    // first entry.
    explicit RenameJournal(QString cCatalogue);
    ~RenameJournal();
    RenameJournal(const RenameJournal&) = delete;
    RenameJournal& operator=(const RenameJournal&) = delete;

    // Written down once cOldFull was moved to cNewFull. Raises a file error when the note
    // cannot be written.
    void add(const QString& cOldFull, const QString& cNewFull);
    // The rows of every move written down so far are committed: the note is emptied.
    void committed();
    // The note is no longer needed: it goes.
    void remove();

    // The moves a note left behind holds, in the order they were written down; an entry cut
    // off by a crash is left out.
    static QList<std::pair<QString, QString>> leftOver(const QString& cCatalogue);
    static void removeLeftOver(const QString& cCatalogue);

private:
    static QString fileOf(const QString& cCatalogue);

    QString path_;
    int fd_ = -1;
};
