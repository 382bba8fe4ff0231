/*
 * Walks a folder tree for a search in three ways: WalkDir matches files folder by folder,
 * WalkDirNonAPI matches files below a folder already read, and WalkDirs writes folders instead of
 * files. All three share visited_, keyed on device and inode, so each folder is entered once even
 * through links. mustStop is checked between folders and between matches, and the event loop gets
 * a turn between folders and after every kEntriesPerYield matches. Each path passes listable
 * before it is written, and matches are counted into the process-wide search state.
 */
#include "trawlex/TrawlexWalk.h"

#include "common/clsFileIO.h"
#include "common/clsString.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Limits.h"
#include "trawlex/FolderListing.h"
#include "trawlex/ResultFile.h"
#include "trawlex/modTrawlex.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Trawlex"_s;

// "/a" becomes "/a/"; "/a/" stays as it is.
QString withSeparator(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

TrawlexWalk::TrawlexWalk(const Options& options, ResultFile& result)
    : options_(options)
    , result_(result)
{
    if (options.fileSpec.isEmpty())
        return;
    const clsString strings;
    // The loop takes one item more than TextCount gives: "*.mp3|*.m3u" gives 1, so items 1 and 2;
    // an empty spec leaves patterns_ empty, so no file matches and no undecodable file is counted.
    const std::int16_t separators = strings.TextCount(options.fileSpec, u"|"_s);
    for (int item = 1; item <= separators + 1; ++item)
        patterns_.emplace_back(strings.TextItem(options.fileSpec, u"|"_s, platform::checkedInt16(item, kSource)));
}

void TrawlexWalk::WalkDir(QString path)
{
    // Checked before anything is shown or written, so a folder met again through a link is skipped
    // whole.
    if (mustStop() || !firstVisit(path))
        return;
    const auto& state = modTrawlex::searchState();
    modTrawlex::ShowFeedback(state.messagePrefix + path + state.feedbackSuffix);
    path = withSeparator(path);
    // Logged before it is read, so a folder that cannot be read still appears in the log.
    if (options_.logAllPaths && listable(path))
        result_.writeLine(path);

    FolderListing listing;
    if (!listing.read(path))
        return;
    // Undecodable subfolders are counted only when subfolders are walked, and hidden ones never,
    // in step with keptFolders.
    countUndecodable(path, listing, options_.sub, false);
    const QStringList kept = keptFolders(listing);
    SearchDirFiles(path, listing.files);
    platform::yieldToEventLoop();
    if (!options_.sub)
        return;
    for (const QString& name : kept)
        WalkDir(path + name + u'/');
}

void TrawlexWalk::WalkDirNonAPI(const QString& folder, const FolderListing& listing)
{
    if (mustStop())
        return;
    // The start folder; each subfolder was marked before its files were matched.
    firstVisit(folder);
    if (options_.logAllPaths && listable(folder))
        result_.writeLine(folder);
    for (const QString& name : listing.folders) {
        const QString subfolder = folder + name + u'/';
        // Marked before it is read, so a second link to the same folder, here or deeper, is
        // skipped.
        if (!firstVisit(subfolder))
            continue;
        modTrawlex::ShowFeedback(modTrawlex::searchState().messagePrefix + subfolder);
        FolderListing inner;
        if (inner.read(subfolder)) {
            // Hidden undecodable subfolders count too, as this walk enters hidden folders.
            countUndecodable(subfolder, inner, true, true);
            SearchDirFiles(subfolder, inner.files);
            WalkDirNonAPI(subfolder, inner);
        }
        platform::yieldToEventLoop();
        if (mustStop())
            return;
    }
}

void TrawlexWalk::WalkDirs(QString path)
{
    if (mustStop())
        return;
    const auto& state = modTrawlex::searchState();
    modTrawlex::ShowFeedback(state.messagePrefix + path + state.feedbackSuffix);
    path = withSeparator(path);

    // The start folder; each subfolder was marked when it was written.
    firstVisit(path);
    FolderListing listing;
    if (!listing.read(path))
        return;
    // Hidden undecodable folders are not counted, as this walk does not enter them; the rest are
    // added without a trailing "/".
    for (const QString& name : listing.undecodableFolders) {
        if (!name.startsWith(u'.'))
            undecodable_.add(path + name);
    }
    QStringList written;
    for (const QString& name : keptFolders(listing)) {
        // Marked when written, so a folder reached twice is written and walked once; only written
        // folders are walked below.
        if (!firstVisit(path + name))
            continue;
        WriteFolder(path + name);
        written.append(name);
    }
    platform::yieldToEventLoop();
    if (!options_.sub)
        return;
    for (const QString& name : written)
        WalkDirs(path + name + u'/');
}

void TrawlexWalk::SearchDirFiles(const QString& folder, const QStringList& files)
{
    int counted = 0;
    // Patterns form the outer loop, so a folder's matches come pattern by pattern: with
    // "*.mp3|*.m3u", all its mp3 files come before its m3u files.
    for (const platform::FileNamePattern& pattern : patterns_) {
        for (const QString& name : files) {
            if (!pattern.matches(name))
                continue;
            if (mustStop())
                return;
            // Only matches are counted, per call: the 50th, 100th and so on match yields, and
            // names that match nothing cost no yield.
            if (++counted % kEntriesPerYield == 0)
                platform::yieldToEventLoop();
            const QString path = folder + name;
            // Only a kFalse answer leaves the file out; with no search text, every matching name
            // is taken.
            if (!options_.searchText.isEmpty()
                && clsFileIO().SearchFileForText(path, options_.searchText) == platform::kFalse)
                continue;
            match(path);
        }
    }
}

void TrawlexWalk::WriteFolder(const QString& path)
{
    if (!listable(path))
        return;
    ++foldersFound_;
    result_.writeLine(path);
}

bool TrawlexWalk::mustStop() const
{
    modTrawlex::TakeWaitBoxCancel();
    const auto& state = modTrawlex::searchState();
    // Either flag ends the walk; match sets stopped when quitFirst is on.
    return state.cancelled != 0 || state.stopped;
}

void TrawlexWalk::LeftOut::add(const QString& path)
{
    // Only the first path is kept; later ones raise the count alone.
    if (count++ == 0)
        first = path;
}

bool TrawlexWalk::listable(const QString& path)
{
    if (!path.contains(u'\r') && !path.contains(u'\n'))
        return true;
    lineBreaks_.add(path);
    return false;
}

void TrawlexWalk::countUndecodable(const QString& folder, const FolderListing& listing, bool folders,
                                   bool hiddenFolders)
{
    for (const QString& name : listing.undecodableFiles) {
        if (std::any_of(patterns_.begin(), patterns_.end(),
                        [&name](const platform::FileNamePattern& pattern) { return pattern.matches(name); }))
            undecodable_.add(folder + name);
    }
    for (const QString& name : listing.undecodableFolders) {
        if (folders && (hiddenFolders || !name.startsWith(u'.')))
            undecodable_.add(folder + name + u'/');
    }
}

QStringList TrawlexWalk::keptFolders(const FolderListing& listing)
{
    QStringList kept;
    for (const QString& name : listing.folders) {
        if (!name.startsWith(u'.'))
            kept.append(name);
    }
    return kept;
}

bool TrawlexWalk::firstVisit(const QString& folder)
{
    struct stat status {};
    // stat follows links, so a link and its target give the same device and inode; a stat that
    // fails counts as new instead of skipping the folder.
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return true;
    // emplace's second is false when the pair was already in visited_.
    return visited_.emplace(status.st_dev, status.st_ino).second;
}

void TrawlexWalk::match(const QString& path)
{
    if (!listable(path))
        return;
    auto& state = modTrawlex::searchState();
    // Summed in long long, so the addition itself cannot overflow before checkedInt32 sees the
    // result.
    state.matchCount = platform::checkedInt32(static_cast<long long>(state.matchCount) + 1, kSource);
    result_.writeLine(path);
    // stopped makes the next mustStop true, ending every walk after the first written match.
    if (options_.quitFirst)
        state.stopped = true;
}
