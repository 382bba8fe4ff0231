#include "movrane/ShellPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace ShellPath {

namespace {

bool lstatOf(const QString& path, struct stat& info)
{
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The folder's links resolved, the name itself left as it is: a link is not its target.
QString realPath(const QString& path)
{
    const QString folder = QFileInfo(folderOf(path)).canonicalFilePath();
    if (folder.isEmpty())
        return cleaned(QFileInfo(path).absoluteFilePath());
    return joined(folder, nameOf(path));
}

} // namespace

QString cleaned(const QString& path) { return path.isEmpty() ? QString() : QDir::cleanPath(path); }

QString nameOf(const QString& path) { return QFileInfo(cleaned(path)).fileName(); }

QString folderOf(const QString& path) { return QFileInfo(cleaned(path)).path(); }

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? QString(folder + name) : QString(folder + u'/' + name);
}

bool isTaken(const QString& path)
{
    struct stat info {};
    return lstatOf(path, info);
}

bool isFolder(const QString& path)
{
    struct stat info {};
    return lstatOf(path, info) && S_ISDIR(info.st_mode);
}

bool isSameEntry(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    return lstatOf(first, a) && lstatOf(second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isWithin(const QString& path, const QString& item)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const QString inner = resolved.isEmpty() ? realPath(path) : resolved;
    const QString outer = realPath(item);
    return inner == outer || outer == u"/"_s || inner.startsWith(outer + u'/');
}

QString freeName(const QString& path)
{
    const QString folder = folderOf(path);
    const QString name = nameOf(path);
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = isFolder(path) ? -1 : name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = joined(folder, stem + u" ("_s + QString::number(n) + u')' + extension);
        if (!isTaken(candidate))
            return candidate;
    }
}

} // namespace ShellPath
