#include "movrane/ShellPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace ShellPath {

namespace {

bool lstatOf(const QString& path, struct stat& info)
{
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Where the last ".." step of the path ends, or -1 when it has none.
qsizetype endOfLastParentStep(const QString& path)
{
    qsizetype end = -1;
    for (qsizetype start = 0; start <= path.size();) {
        qsizetype slash = path.indexOf(u'/', start);
        if (slash < 0)
            slash = path.size();
        if (QStringView(path).sliced(start, slash - start) == u"..")
            end = slash;
        start = slash + 1;
    }
    return end;
}

// The path up to its last ".." step resolved by the system; "" when the system cannot
// follow it.
QString resolvedBySystem(const QString& path)
{
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return QString();
    const QString result = QFile::decodeName(resolved);
    ::free(resolved);
    return result;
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

// As text, "link/.." would lead back to the folder that holds the link: another entry than
// the system reaches, and one that the guards would then never see.
QString cleaned(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const qsizetype end = endOfLastParentStep(path);
    if (end < 0)
        return QDir::cleanPath(path);
    const QString reached = resolvedBySystem(path.left(end));
    return reached.isEmpty() ? QString() : QDir::cleanPath(reached + path.mid(end));
}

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
        const QString number = u" ("_s + QString::number(n) + u')';
        // The stem gives up its end to the number first; an extension too long to leave the
        // number room even once the stem is gone gives up its end too.
        const QString end = cutToFit(folder, extension, QFile::encodeName(number).size());
        const QString start =
            end == extension ? cutToFit(folder, stem, QFile::encodeName(number + end).size()) : QString();
        const QString candidate = joined(folder, start + number + end);
        if (!isTaken(candidate))
            return candidate;
    }
}

QString cutToFit(const QString& folder, const QString& text, qsizetype room)
{
    // Most file systems take 255 bytes; some take fewer, and the system says how many.
    constexpr long kUsualLongest = 255;
    const long told = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    const qsizetype longest = told > 0 ? told : kUsualLongest;
    QString cut = text;
    while (!cut.isEmpty() && QFile::encodeName(cut).size() + room > longest) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut;
}

} // namespace ShellPath
