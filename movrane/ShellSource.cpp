#include "movrane/ShellSource.h"

#include "movrane/ShellPath.h"
#include "platform/files/FileNamePattern.h"

#include <QDir>
#include <QFileInfo>

ShellSource ShellSource::expand(const QString& from, bool withFolders)
{
    ShellSource source;
    if (from.isEmpty())
        return source;
    if (ShellPath::isTaken(from)) {
        source.items.append(ShellPath::cleaned(from));
        return source;
    }
    const QString name = ShellPath::nameOf(from);
    if (!name.contains(u'*') && !name.contains(u'?'))
        return source;
    source.pattern = true;
    const QString folder = ShellPath::folderOf(from);
    const platform::FileNamePattern pattern(name);
    const QDir::Filters filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& entry : QDir(folder).entryList(filter, QDir::Name)) {
        const QString path = ShellPath::joined(folder, entry);
        // A folder reached through a link counts as a folder too.
        if (pattern.matches(entry) && (withFolders || !QFileInfo(path).isDir()))
            source.items.append(path);
    }
    return source;
}
