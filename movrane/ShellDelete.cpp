/*
 * Deletes what a record's source names after a run of guards, in order: the given text must start
 * with "/", the cleaned path is expanded by ShellSource (folders included unless kFilesOnly is
 * set), and the delete is refused when an entry's name is not text, when nothing matched, or when
 * any entry is the home folder, a folder holding it, or the root. The user is then asked once
 * unless kNoConfirmation is set. Each entry is then removed in list order, to the trash when
 * kAllowUndo is set. The first failure shows a message and returns its error number, with earlier
 * entries already gone.
 */
#include "movrane/ShellDelete.h"

#include "movrane/MovraneProgress.h"
#include "movrane/ShellMessages.h"
#include "movrane/ShellPath.h"
#include "movrane/ShellResult.h"
#include "movrane/ShellSource.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTree.h"
#include "platform/core/RuntimeError.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// True when the home folder is the item or lies below it, and for "/" whatever home is, so the
// root, the home folder and every folder above it count.
bool isProtected(const QString& item) { return ShellPath::isWithin(QDir::homePath(), item); }

} // namespace

ShellDelete::ShellDelete(const ShellOperation::Record& record) : record_(record) {}

std::int32_t ShellDelete::run()
{
    // The text as given: cleaning would turn a leading ".." step into a full path.
    if (!record_.from.startsWith(u'/'))
        return ShellResult::kInvalidPath;
    const QString from = ShellPath::cleaned(record_.from);
    // With kFilesOnly a pattern takes only files; a name that exists is taken whatever it is.
    const ShellSource source = ShellSource::expand(from, !record_.has(ShellOperation::kFilesOnly));
    if (!source.notText.isEmpty()) {
        ShellMessages::showFailure(u"Cannot delete \""_s + source.notText.first() + u'"', ShellMessages::nameNotText());
        return platform::kErrBadFileName;
    }
    // An empty list covers a missing name with no wildcard as well as a pattern that matched
    // nothing.
    if (source.items.isEmpty() || std::any_of(source.items.cbegin(), source.items.cend(), isProtected))
        return ShellResult::kInvalidPath;

    const bool toTrash = record_.has(ShellOperation::kAllowUndo);
    if (!record_.has(ShellOperation::kNoConfirmation) && !ShellMessages::askDelete(source.items, toTrash))
        return ShellResult::kCancelled;

    // The result may be null, so each use below checks it first.
    const std::unique_ptr<MovraneProgress> progress =
        MovraneProgress::open(record_.has(ShellOperation::kSilent), record_.hWndOwner, u"Deleting..."_s,
                              static_cast<int>(source.items.size()));
    for (const QString& item : source.items) {
        // Cancelling stops before this item; those already handled stay deleted or in the trash.
        if (progress && !progress->step(item))
            return ShellResult::kCancelled;
        const platform::FileResult result =
            toTrash ? platform::FileSystem::moveToTrash(item) : platform::FileTree::remove(item);
        // No fallback from the trash to a final delete, and the entries after this one are not
        // touched.
        if (!result.ok()) {
            const QString quotedItem = u'"' + item + u'"';
            const QString action = toTrash
                                       ? QString(u"Cannot move "_s + quotedItem + u" to the trash; it was not deleted"_s)
                                       : QString(u"Cannot delete "_s + quotedItem);
            ShellMessages::showFailure(action, result.description);
            return result.error;
        }
    }
    return ShellResult::kSuccess;
}
