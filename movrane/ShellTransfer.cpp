#include "movrane/ShellTransfer.h"

#include "movrane/FolderNames.h"
#include "movrane/FolderPath.h"
#include "movrane/MovraneProgress.h"
#include "movrane/ReplacedFile.h"
#include "movrane/ShellMessages.h"
#include "movrane/ShellPath.h"
#include "movrane/ShellResult.h"
#include "movrane/ShellSource.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTree.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::FileResult;
namespace Answer = platform::MessageResult;

namespace {

// The user said No for this entry, or for one in a folder merged into it: the operation goes on
// with the next one.
constexpr std::int32_t kSkipped = -1;

// A free hidden name beside the path that a replace gives a file of its own, marked by a
// random number.
QString hiddenNameBeside(const QString& path, QStringView ending)
{
    for (;;) {
        const QString candidate = ReplacedFile::hiddenName(path, QRandomGenerator::global()->generate(), ending);
        if (!ShellPath::isTaken(candidate))
            return candidate;
    }
}

QString quoted(const QString& text) { return u'"' + text + u'"'; }

// Whether the path names a regular file itself, not a link to one; looked at once, as each file
// of thousands is looked at before it joins a group.
bool isRegularFile(const QString& path, struct stat& info)
{
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Copies the source to a hidden name beside the target and gives the copy the target's name
// only once it is whole, so that the target's name never holds part of a file. What the copy
// made goes when it cannot take that name.
FileResult copyInPlace(const QString& source, const QString& copy, const QString& target)
{
    // The hidden name and its note are the replace's own already.
    struct stat file {};
    const FileResult copied =
        isRegularFile(source, file)
            ? platform::FileSystem::copyToOwnName(QFile::encodeName(source), QFile::encodeName(copy))
            : platform::FileTree::copy(source, copy);
    if (!copied.ok())
        return copied;
    const FileResult placed = platform::FileSystem::rename(copy, target);
    if (!placed.ok())
        platform::FileTree::remove(copy);
    return placed;
}

// Removes the replaced file once the new one's name is on the disk: a power cut between would
// leave the target's name holding neither.
FileResult removeReplaced(const QString& aside, const QString& target)
{
    if (const FileResult synced = platform::FileSystem::putNamesOnDisk(QFile::encodeName(target)); !synced.ok())
        return synced;
    return platform::FileTree::remove(aside);
}

} // namespace

ShellTransfer::ShellTransfer(const ShellOperation::Record& record)
    : record_(record), moving_(record.operation == ShellOperation::kMove)
{
}

std::int32_t ShellTransfer::run()
{
    const QString from = ShellPath::cleaned(record_.from);
    const QString to = ShellPath::cleaned(record_.to);
    const ShellSource source = record_.items.isEmpty() ? ShellSource::expand(from, !record_.has(ShellOperation::kFilesOnly))
                                                        : ShellSource::listed(record_.items);
    if (!source.notText.isEmpty())
        return fail(source.notText.first(), to, platform::kErrBadFileName, ShellMessages::nameNotText());
    if (source.items.isEmpty() || to.isEmpty())
        return ShellResult::kInvalidPath;

    // One entry to a name that is not a folder takes that name; otherwise the target is a
    // folder that receives every entry under its own name.
    const bool intoFolder = source.pattern || QFileInfo(to).isDir();
    const QString folder = intoFolder ? to : ShellPath::folderOf(to);
    if (intoFolder && ShellPath::isTaken(to) && !QFileInfo(to).isDir())
        return ShellResult::kInvalidPath;
    QStringList made;
    if (const FileResult result = FolderPath::make(folder, &made); !result.ok())
        return fail(from, to, result.error, result.description);
    const auto targetOf = [&](const QString& item) {
        return intoFolder ? ShellPath::joined(to, ShellPath::nameOf(item)) : to;
    };
    // A file moved from another disk lies only in the folders made here once its source goes:
    // their names reach the disk first, once for the whole operation. A target folder that was
    // there already may have been made just before by the caller, as a folder move makes its
    // destination and then moves what its source holds into it: its name goes to the disk too.
    if (moving_ && std::any_of(source.items.begin(), source.items.end(), [&](const QString& item) {
            return platform::FileTree::crossesFileSystems(item, targetOf(item));
        })) {
        if (const FileResult result = FolderPath::putOnDisk(made.isEmpty() ? QStringList{folder} : made);
            !result.ok())
            return fail(from, to, result.error, result.description);
    }

    const std::unique_ptr<MovraneProgress> progress = MovraneProgress::open(
        record_.has(ShellOperation::kSilent), record_.hWndOwner, moving_ ? u"Moving..."_s : u"Copying..."_s,
        static_cast<int>(source.items.size()));
    progress_ = progress.get();
    // The items from `at` on that go together as `joins` tells.
    const auto runFrom = [&](qsizetype at, bool (ShellTransfer::*joins)(const QString&, const QString&) const) {
        qsizetype end = at;
        while (end < source.items.size() && (this->*joins)(source.items.at(end), targetOf(source.items.at(end))))
            ++end;
        return source.items.mid(at, end - at);
    };
    const auto targetsOf = [&](const QStringList& files) {
        QStringList targets;
        for (const QString& file : files)
            targets.append(targetOf(file));
        return targets;
    };
    for (qsizetype at = 0; at < source.items.size();) {
        // Files copied, or moved to another disk, under names that are free go together, paying
        // for their safety once a group.
        if (const QStringList files = runFrom(at, &ShellTransfer::movesWithGroup); files.size() > 1) {
            if (const std::int32_t result = moveGroup(files, targetsOf(files)); result != ShellResult::kSuccess)
                return result;
            at += files.size();
            continue;
        }
        if (const QStringList files = runFrom(at, &ShellTransfer::replacesWithGroup); files.size() > 1) {
            if (const std::int32_t result = replaceGroup(files, targetsOf(files));
                result != ShellResult::kSuccess && result != kSkipped)
                return result;
            at += files.size();
            continue;
        }
        const QString& item = source.items.at(at++);
        if (progress_ && !progress_->step(item))
            return ShellResult::kCancelled;
        const std::int32_t result = transfer(item, targetOf(item));
        if (result != ShellResult::kSuccess && result != kSkipped)
            return result;
    }
    return placedAny_ ? ShellResult::kSuccess : ShellResult::kCancelled;
}

bool ShellTransfer::movesWithGroup(const QString& source, const QString& target) const
{
    struct stat file {};
    return isRegularFile(source, file) && !ShellPath::isTaken(target)
           && (!moving_ || platform::FileTree::crossesFileSystems(source, target));
}

bool ShellTransfer::replacesWithGroup(const QString& source, const QString& target) const
{
    struct stat file {};
    struct stat replaced {};
    return moving_ && !record_.has(ShellOperation::kRenameOnCollision) && !record_.has(ShellOperation::kNoConfirmation)
           && isRegularFile(source, file) && isRegularFile(target, replaced)
           && (file.st_dev != replaced.st_dev || file.st_ino != replaced.st_ino)
           && platform::FileTree::crossesFileSystems(source, target);
}

// Each replace is asked about in turn; those the user agrees to are done together.
std::int32_t ShellTransfer::replaceGroup(const QStringList& sources, const QStringList& targets)
{
    QStringList agreedSources;
    QStringList agreedTargets;
    bool skipped = false;
    bool cancelled = false;
    for (qsizetype at = 0; at < sources.size() && !cancelled; ++at) {
        if (progress_ && !progress_->step(sources.at(at))) {
            cancelled = true;
            break;
        }
        const int answer = ShellMessages::askReplaceFile(targets.at(at), moving_);
        if (answer == Answer::kCancel) {
            cancelled = true;
        } else if (answer != Answer::kYes) {
            if (record_.leftByAnswer)
                record_.leftByAnswer->append(sources.at(at));
            skipped = true;
        } else {
            agreedSources.append(sources.at(at));
            agreedTargets.append(targets.at(at));
        }
    }
    if (!agreedSources.isEmpty()) {
        if (const std::int32_t result = replaceAll(agreedSources, agreedTargets); result != ShellResult::kSuccess)
            return result;
    }
    if (cancelled)
        return ShellResult::kCancelled;
    return skipped ? kSkipped : ShellResult::kSuccess;
}

// As replaceFile, for many files at once: one note for the replaces, the replaced files stepped
// aside, the new ones moved as one group, which puts their names on the disk before any source
// goes; then each replaced file removed, or given its name back where its new one did not come,
// and those names on the disk before the note goes.
std::int32_t ShellTransfer::replaceAll(const QStringList& sources, const QStringList& targets)
{
    QStringList asides;
    for (const QString& target : targets)
        asides.append(hiddenNameBeside(target, ReplacedFile::kAsideEnding));
    ReplacedFile::GroupNote note(sources, targets, asides);
    QList<platform::FileSystem::FileMove> moves;
    FileResult stepped = FileResult::success();
    for (qsizetype at = 0; at < targets.size() && stepped.ok(); ++at) {
        stepped = platform::FileSystem::rename(targets.at(at), asides.at(at));
        if (stepped.ok())
            moves.append({QFile::encodeName(sources.at(at)), QFile::encodeName(targets.at(at)), {}, false, false});
    }
    platform::FileSystem::moveFiles(moves, [&](qsizetype) { return !progress_ || !progress_->cancelled(); });
    std::int32_t result = ShellResult::kSuccess;
    QStringList folders;
    for (qsizetype at = 0; at < moves.size(); ++at) {
        const platform::FileSystem::FileMove& move = moves.at(at);
        if (!folders.contains(ShellPath::folderOf(targets.at(at))))
            folders.append(ShellPath::folderOf(targets.at(at)));
        if (move.reached && move.result.ok()) {
            placedAny_ = true;
            if (const FileResult removed = platform::FileTree::remove(asides.at(at)); !removed.ok()) {
                note.keep();
                if (result == ShellResult::kSuccess) {
                    ShellMessages::showFailure(u"Cannot remove the replaced file "_s + quoted(targets.at(at))
                                                   + u", kept as "_s + quoted(asides.at(at)),
                                               removed.description);
                    result = removed.error;
                }
            }
            continue;
        }
        const ReplacedFile::Back back = ReplacedFile::putBack(asides.at(at), targets.at(at));
        if (!back.result.ok())
            note.keep();
        const QString kept = ReplacedFile::keptWords(targets.at(at), asides.at(at), back);
        if (move.reached && result == ShellResult::kSuccess)
            result = fail(sources.at(at), targets.at(at), move.result.error,
                          kept.isEmpty() ? move.result.description : move.result.description + u"\r\r"_s + kept);
        else if (!kept.isEmpty())
            ShellMessages::showFailure(u"Cannot put back the replaced file "_s + quoted(targets.at(at)), kept);
    }
    if (!stepped.ok() && result == ShellResult::kSuccess)
        result = fail(sources.at(moves.size()), targets.at(moves.size()), stepped.error, stepped.description);
    if (!moves.isEmpty() && result == ShellResult::kSuccess && moves.constLast().reached == false)
        result = ShellResult::kCancelled;
    // What became of the replaced files is to be on the disk before the note goes: a power cut
    // could otherwise leave one under its hidden name with no note to come back for it.
    for (const QString& folder : std::as_const(folders)) {
        if (platform::FileSystem::syncFileSystemOf(QFile::encodeName(ShellPath::joined(folder, u"."_s))) != 0)
            note.keep();
    }
    return result;
}

std::int32_t ShellTransfer::moveGroup(const QStringList& sources, const QStringList& targets)
{
    QList<platform::FileSystem::FileMove> moves;
    for (qsizetype at = 0; at < sources.size(); ++at)
        moves.append({QFile::encodeName(sources.at(at)), QFile::encodeName(targets.at(at)), {}, false, false});
    const auto proceed = [&](qsizetype at) { return !progress_ || progress_->step(sources.at(at)); };
    if (moving_)
        platform::FileSystem::moveFiles(moves, proceed);
    else
        platform::FileSystem::copyFiles(moves, proceed);
    for (qsizetype at = 0; at < moves.size(); ++at) {
        const platform::FileSystem::FileMove& move = moves.at(at);
        if (!move.reached)
            return ShellResult::kCancelled;
        if (!move.result.ok())
            return fail(sources.at(at), targets.at(at), move.result.error, move.result.description);
        placedAny_ = true;
    }
    return ShellResult::kSuccess;
}

std::int32_t ShellTransfer::transfer(const QString& source, const QString& target)
{
    if (ShellPath::isFolder(source) && ShellPath::isWithin(target, source) && !ShellPath::isSameEntry(source, target))
        return fail(source, target, ShellResult::kDestinationInsideSource,
                    u"The destination folder is inside the source folder."_s);
    if (!ShellPath::isTaken(target))
        return place(source, target);
    const bool preserve = record_.has(ShellOperation::kRenameOnCollision);
    if (ShellPath::isSameEntry(source, target))
        return preserve && !moving_ ? place(source, ShellPath::freeName(target)) : ShellResult::kSameFile;
    if (preserve)
        return place(source, ShellPath::freeName(target));

    const bool folders = ShellPath::isFolder(source) && ShellPath::isFolder(target);
    if (record_.has(ShellOperation::kNoConfirmation) || ShellPath::isFolder(source) != ShellPath::isFolder(target))
        return fail(source, target, platform::kErrFileAlreadyExists,
                    platform::standardErrorDescription(platform::kErrFileAlreadyExists));
    const int answer = folders ? ShellMessages::askMergeFolder(target, moving_)
                               : ShellMessages::askReplaceFile(target, moving_);
    if (answer == Answer::kCancel)
        return ShellResult::kCancelled;
    if (answer != Answer::kYes) {
        if (record_.leftByAnswer)
            record_.leftByAnswer->append(source);
        return kSkipped;
    }
    return folders ? merge(source, target) : replaceFile(source, target);
}

FileResult ShellTransfer::placed(const QString& source, const QString& target)
{
    const FileResult result =
        moving_ ? platform::FileTree::move(source, target) : platform::FileTree::copy(source, target);
    if (result.ok())
        placedAny_ = true;
    return result;
}

std::int32_t ShellTransfer::place(const QString& source, const QString& target)
{
    if (const FileResult result = placed(source, target); !result.ok())
        return fail(source, target, result.error, result.description);
    return ShellResult::kSuccess;
}

// The replaced file steps aside under a hidden name first and comes back if the new one
// cannot be put in its place, so that a failure loses neither. The note of the replace lets
// the next start finish or undo one that a kill or a power cut cut off; it stays while the
// replaced file is still aside when the replace ends.
std::int32_t ShellTransfer::replaceFile(const QString& source, const QString& target)
{
    const QString aside = hiddenNameBeside(target, ReplacedFile::kAsideEnding);
    const QString copy = moving_ ? QString() : hiddenNameBeside(target, ReplacedFile::kCopyEnding);
    ReplacedFile::Note note(source, target, aside, copy, moving_);
    if (const FileResult result = platform::FileSystem::rename(target, aside); !result.ok())
        return fail(source, target, result.error, result.description);
    const FileResult result =
        moving_ ? platform::FileTree::move(source, target) : copyInPlace(source, copy, target);
    if (!result.ok()) {
        const ReplacedFile::Back back = ReplacedFile::putBack(aside, target);
        if (!back.result.ok())
            note.keep();
        const QString kept = ReplacedFile::keptWords(target, aside, back);
        return fail(source, target, result.error,
                    kept.isEmpty() ? result.description : result.description + u"\r\r"_s + kept);
    }
    placedAny_ = true;
    if (const FileResult removed = removeReplaced(aside, target); !removed.ok()) {
        note.keep();
        ShellMessages::showFailure(u"Cannot remove the replaced file "_s + quoted(target) + u", kept as "_s
                                       + quoted(aside),
                                   removed.description);
        return removed.error;
    }
    return ShellResult::kSuccess;
}

std::int32_t ShellTransfer::merge(const QString& source, const QString& target)
{
    // Each entry may have to be asked about by its name, so none may be one that cannot be shown.
    const FolderNames entries = FolderNames::of(source);
    if (!entries.notText.isEmpty()) {
        const QString name = entries.notText.first();
        return fail(ShellPath::joined(source, name), ShellPath::joined(target, name), platform::kErrBadFileName,
                    ShellMessages::nameNotText());
    }
    bool skipped = false;
    for (const QString& name : entries.names) {
        if (progress_ && progress_->cancelled())
            return ShellResult::kCancelled;
        const std::int32_t result = transfer(ShellPath::joined(source, name), ShellPath::joined(target, name));
        if (result == kSkipped)
            skipped = true;
        else if (result != ShellResult::kSuccess)
            return result;
    }
    if (!moving_)
        return ShellResult::kSuccess;
    // What the user left, here or in a folder merged below, keeps this folder too; the merge
    // above must know that, or it would take the folder for one holding something unasked for.
    if (skipped)
        return kSkipped;
    // Everything has gone over; the emptied folder goes too.
    if (const FileResult removed = platform::FileTree::removeEmptied(source); !removed.ok())
        return fail(source, target, removed.error, removed.description);
    placedAny_ = true;
    return ShellResult::kSuccess;
}

std::int32_t ShellTransfer::fail(const QString& source, const QString& target, std::int32_t error,
                                 const QString& reason) const
{
    ShellMessages::showFailure(u"Cannot "_s + (moving_ ? u"move "_s : u"copy "_s) + quoted(source) + u" to "_s
                                   + quoted(target),
                               reason);
    return error;
}
