#include "platform/db/DbCompactionMark.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace platform::DbCompactionMark {

namespace {

QString markFile(const QString& databaseFile)
{
    const QFileInfo info(databaseFile);
    return info.absolutePath() + u"/."_s + info.fileName() + u".compacted"_s;
}

std::optional<struct stat> status(const QString& file)
{
    struct stat found {};
    if (::stat(QFile::encodeName(file).constData(), &found) != 0)
        return std::nullopt;
    return found;
}

// Pages in the log are changes that the file itself does not show yet.
bool logHoldsPages(const QString& databaseFile)
{
    const std::optional<struct stat> log = status(databaseFile + u"-wal"_s);
    return log && log->st_size > 0;
}

} // namespace

QByteArray identity(const QString& databaseFile)
{
    const std::optional<struct stat> found = status(databaseFile);
    if (!found)
        return {};
    return QByteArray::number(quint64(found->st_dev)) + ' ' + QByteArray::number(quint64(found->st_ino)) + ' '
           + QByteArray::number(qint64(found->st_size)) + ' ' + QByteArray::number(qint64(found->st_mtim.tv_sec))
           + '.' + QByteArray::number(qint64(found->st_mtim.tv_nsec)) + ' '
           + QByteArray::number(qint64(found->st_ctim.tv_sec)) + '.'
           + QByteArray::number(qint64(found->st_ctim.tv_nsec)) + '\n';
}

void write(const QString& databaseFile)
{
    const QByteArray made = identity(databaseFile);
    QSaveFile mark(markFile(databaseFile));
    if (made.isEmpty() || !mark.open(QIODevice::WriteOnly) || mark.write(made) != made.size() || !mark.commit())
        remove(databaseFile);
}

void remove(const QString& databaseFile) { QFile::remove(markFile(databaseFile)); }

bool matches(const QString& databaseFile)
{
    QFile mark(markFile(databaseFile));
    if (logHoldsPages(databaseFile) || !mark.open(QIODevice::ReadOnly))
        return false;
    const QByteArray now = identity(databaseFile);
    return !now.isEmpty() && mark.read(now.size() + 1) == now;
}

} // namespace platform::DbCompactionMark
