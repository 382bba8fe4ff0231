#include "platform/files/FileFaults.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMutex>

namespace platform {

namespace {

struct Rule {
    QString path;
    FileOperations operations;
};

struct Faults {
    QMutex mutex;
    QList<Rule> rules;
    RenameLimit renameLimit = RenameLimit::None;
};

Faults& faults()
{
    static Faults instance;
    return instance;
}

QString normalised(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool covers(const QString& rulePath, const QString& path)
{
    if (path == rulePath)
        return true;
    const QString folder = rulePath.endsWith(u'/') ? rulePath : QString(rulePath + u'/');
    return path.startsWith(folder);
}

} // namespace

void FileFaults::deny(const QString& path, FileOperations operations)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.rules.append(Rule{normalised(path), operations});
}

void FileFaults::limitRename(RenameLimit limit)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.renameLimit = limit;
}

void FileFaults::clear()
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.rules.clear();
    f.renameLimit = RenameLimit::None;
}

bool FileFaults::isDenied(const QString& path, FileOperation operation)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    if (f.rules.isEmpty())
        return false;
    const QString target = normalised(path);
    for (const Rule& rule : std::as_const(f.rules)) {
        if (rule.operations.testFlag(operation) && covers(rule.path, target))
            return true;
    }
    return false;
}

RenameLimit FileFaults::renameLimit()
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    return f.renameLimit;
}

} // namespace platform
