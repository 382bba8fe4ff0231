/*
 * Renames one entry after checks that each return at once: a name that is not text, a missing
 * source or unusable target, a target taken by a different entry, and a folder renamed into
 * itself. Every refusal except the invalid path shows a message built from the same action text.
 * FileTree::move does the rename itself, and its failure is reported the same way.
 */
#include "movrane/ShellRename.h"

#include "movrane/FolderNames.h"
#include "movrane/ShellMessages.h"
#include "movrane/ShellPath.h"
#include "movrane/ShellResult.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTree.h"
#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

ShellRename::ShellRename(const ShellOperation::Record& record) : record_(record) {}

std::int32_t ShellRename::run()
{
    // Cleaning follows ".." through links; a target the system cannot follow comes back empty and
    // is refused below.
    const QString from = ShellPath::cleaned(record_.from);
    const QString to = ShellPath::cleaned(record_.to);
    const QString action = u"Cannot rename \""_s + from + u"\" to \""_s + to + u'"';
    if (FolderNames::readsAsNotText(from)) {
        ShellMessages::showFailure(action, ShellMessages::nameNotText());
        return platform::kErrBadFileName;
    }
    // The target's folder must exist already: a rename makes no folders.
    if (!ShellPath::isTaken(from) || to.isEmpty() || !platform::FileSystem::isDir(ShellPath::folderOf(to)))
        return ShellResult::kInvalidPath;
    // The same entry under another spelling is a change of letter case, which is allowed.
    if (ShellPath::isTaken(to) && !ShellPath::isSameEntry(from, to)) {
        ShellMessages::showFailure(action, platform::standardErrorDescription(platform::kErrFileAlreadyExists));
        return platform::kErrFileAlreadyExists;
    }
    // isWithin is true when the target is the folder or lies below it; the same-entry test lets a
    // case-only rename of a folder through.
    if (ShellPath::isFolder(from) && ShellPath::isWithin(to, from) && !ShellPath::isSameEntry(from, to)) {
        ShellMessages::showFailure(action, u"The destination folder is inside the source folder."_s);
        return ShellResult::kDestinationInsideSource;
    }
    if (const platform::FileResult result = platform::FileTree::move(from, to); !result.ok()) {
        ShellMessages::showFailure(action, result.description);
        return result.error;
    }
    return ShellResult::kSuccess;
}
