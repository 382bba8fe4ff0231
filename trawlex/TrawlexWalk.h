#pragma once

#include "platform/files/FileNamePattern.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class FolderListing;
class ResultFile;

// One walk over a folder tree for a search, writing what it finds into the result file and
// counting into the process-wide search state. A folder that cannot be read ends the work
// on that folder only; a result file that cannot be written ends the walk with its error.
class TrawlexWalk {
public:
    struct Options {
        QString fileSpec; // patterns joined by "|"
        QString searchText;
        bool sub = false;
        bool logAllPaths = false;
        bool quitFirst = false;
    };

    // Windows repaint and Cancel answers between folders and every so many files, not after
    // each file: a yield costs far more than matching a name.
    static constexpr int kEntriesPerYield = 50;

    TrawlexWalk(const Options& options, ResultFile& result);

    // Every walk follows linked folders and enters each folder once, by whichever path it is
    // met first: a link back up the tree, or a second link to a folder, leads nowhere new.

    // Files first, folder by folder, depth first; folders whose names begin with "." are
    // not entered.
    void WalkDir(QString path);
    // Below a folder whose files are matched already: every subfolder, hidden ones too,
    // has its files matched and is then walked itself.
    void WalkDirNonAPI(const QString& folder, const FolderListing& listing);
    // Folders instead of files: the subfolders of each folder walked, each folder written once.
    void WalkDirs(QString path);
    void SearchDirFiles(const QString& folder, const QStringList& files);
    // Counts the undecodable names of a folder's listing that the walk would have taken: the
    // files when any pattern matches them, the folders when it walks subfolders, and hidden
    // ones only when it enters those too.
    void countUndecodable(const QString& folder, const FolderListing& listing, bool folders, bool hiddenFolders);
    void WriteFolder(const QString& path);

    // Paths the walk met but could not write, counted with the first one met.
    struct LeftOut {
        std::int64_t count = 0;
        QString first;
        void add(const QString& path);
    };

    std::int32_t foldersFound() const { return foldersFound_; }
    // Paths left out because they hold CR or LF, which would split their line into lines that
    // name nothing; such a path is neither written nor counted as found.
    const LeftOut& lineBreaks() const { return lineBreaks_; }
    // Files the patterns match and folders the walk would enter whose names are not valid
    // UTF-8 (see FolderListing): no path written for them would name them, so nothing below
    // such a folder is found either.
    const LeftOut& undecodable() const { return undecodable_; }

private:
    bool mustStop() const;
    // False, and the path counted as left out, when no line of the result file can hold it.
    bool listable(const QString& path);
    // The subfolders to walk: all but those whose names begin with ".". However many there
    // are, all are walked; none is dropped for want of room in a count.
    static QStringList keptFolders(const FolderListing& listing);
    void match(const QString& path);
    // False when the folder was entered already; one that cannot be told apart counts as new.
    bool firstVisit(const QString& folder);

    Options options_;
    ResultFile& result_;
    std::vector<platform::FileNamePattern> patterns_;
    std::int32_t foldersFound_ = 0;
    LeftOut lineBreaks_;
    LeftOut undecodable_;
    // Device and inode of every folder entered.
    std::set<std::pair<std::uint64_t, std::uint64_t>> visited_;
};
