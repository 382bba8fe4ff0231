#include "movrane/ShellSource.h"

#include "movrane/FolderNames.h"
#include "movrane/ShellPath.h"
#include "platform/files/FileNamePattern.h"

#include <QFileInfo>

// Turns a source path into its entries. A name that exists is one entry. A missing name without
// "*" or "?" gives nothing, or a notText entry when it reads as not text. A wildcard in the last
// part lists the folder's matching entries, folders only when withFolders is set. listed takes the
// caller's entries as they are and marks them as a pattern, so a transfer treats its target as
// their folder.
ShellSource ShellSource::expand(const QString& from, bool withFolders)
{
    ShellSource source;
    if (from.isEmpty())
        return source;
    // Checked before any wildcard, so an existing "a*b" is never read as a pattern.
    if (ShellPath::isTaken(from)) {
        source.items.append(ShellPath::cleaned(from));
        return source;
    }
    const QString name = ShellPath::nameOf(from);
    // Only the last part is looked at: wildcards in the folder part are not expanded.
    if (!name.contains(u'*') && !name.contains(u'?')) {
        if (FolderNames::readsAsNotText(from))
            source.notText.append(ShellPath::cleaned(from));
        return source;
    }
    // Set even when nothing matches, which leaves items empty for the caller to refuse.
    source.pattern = true;
    const QString folder = ShellPath::folderOf(from);
    const platform::FileNamePattern pattern(name);
    const FolderNames entries = FolderNames::of(folder);
    for (const QString& entry : entries.names) {
        const QString path = ShellPath::joined(folder, entry);
        // A folder reached through a link counts as a folder too.
        if (pattern.matches(entry) && (withFolders || !QFileInfo(path).isDir()))
            source.items.append(path);
    }
    // Whether such an entry is a folder cannot be asked by its text; it is refused either way.
    for (const QString& entry : entries.notText) {
        // Such names match by their text alone, whether folder or file and whatever withFolders
        // says.
        if (pattern.matches(entry))
            source.notText.append(ShellPath::joined(folder, entry));
    }
    return source;
}

ShellSource ShellSource::listed(const QStringList& items)
{
    ShellSource source;
    // Marked as a pattern so that even one listed item goes into the target as a folder.
    source.pattern = true;
    for (const QString& item : items)
        source.items.append(ShellPath::cleaned(item));
    return source;
}
