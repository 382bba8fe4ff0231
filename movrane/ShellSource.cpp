#include "movrane/ShellSource.h"

#include "movrane/ShellPath.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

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
    const QDir::Filters filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& entry : QDir(folder).entryList(filter, QDir::Name)) {
        const QString path = ShellPath::joined(folder, entry);
        // A folder reached through a link counts as a folder too.
        if (matches(entry, name) && (withFolders || !QFileInfo(path).isDir()))
            source.items.append(path);
    }
    return source;
}

bool ShellSource::matches(const QString& name, const QString& pattern)
{
    if (pattern == u"*.*"_s)
        return true;
    // Greedy matching with one step back to the last "*", as glob matching does.
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
