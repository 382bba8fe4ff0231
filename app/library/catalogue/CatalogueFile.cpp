#include "app/library/catalogue/CatalogueFile.h"

#include "platform/core/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/files/AccessRefusal.h"
#include "platform/files/AppFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/files/OwnFile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace FileSystem = platform::FileSystem;
using platform::FileResult;
using platform::RuntimeError;

namespace CatalogueFile {

namespace {

const QString kSource = u"Jubilox"_s;
const QString kTable = u"MP3Files"_s;
// What SQLite keeps beside a database: its write-ahead log, which may hold the last rows, and
// the log's index, which it makes again from the log.
const QString kLog = u"-wal"_s;
const QString kLogIndex = u"-shm"_s;

// The size of a file; -1 when there is none.
qint64 sizeOf(const QString& path)
{
    qint64 size = -1;
    return FileSystem::fileSize(path, size).ok() ? size : -1;
}

// A log that holds pages: rows the file itself may not show yet.
bool hasLog(const QString& catalogue) { return sizeOf(catalogue + kLog) > 0; }

bool isEmptyFile(const QString& catalogue) { return sizeOf(catalogue) == 0 && !hasLog(catalogue); }

// Whether the database lacks the table. A log is taken in by a connection that may write, and
// closing it writes the log's pages into the file: a pair found damaged would no longer be kept
// as it was. One that may not write only reads the pair, and needs no room beside it but the
// log's index, which the start's own opening needs too. Without a log the database is opened as
// the start opens it: a connection that may not write would leave a log of its own beside it.
std::optional<RuntimeError> missingTableIn(const QString& database, const RuntimeError& noTable)
{
    try {
        platform::Database db = platform::DBEngine().OpenDatabase(database, false, hasLog(database));
        std::optional<RuntimeError> found;
        try {
            db.TableDefs().Item(kTable);
        } catch (const RuntimeError& error) {
            if (error.number() == platform::DbError::kItemNotFound)
                found = noTable;
        }
        db.Close();
        return found;
    } catch (const RuntimeError& error) {
        if (error.number() == platform::DbError::kBadFormat)
            return error;
        return std::nullopt;
    }
}

// What is wrong with a catalogue that holds no table of tracks; nothing for one that holds it
// or that cannot be looked into for another reason, which the start's own opening then tells.
std::optional<RuntimeError> missingTable(const QString& catalogue)
{
    const RuntimeError noTable(platform::DbError::kNoSuchTable,
                               u"Cannot find the input table or query '"_s + kTable + u"'."_s, kSource);
    // Opened, even to read, a file of zero bytes would become an empty database, and SQLite
    // would drop the log beside it, which may hold every row.
    if (sizeOf(catalogue) == 0)
        return noTable;
    return missingTableIn(catalogue, noTable);
}

bool samePath(const QString& a, const QString& b) { return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath(); }

// "Jubilox (damaged).ledra", then "Jubilox (damaged 2).ledra" and on.
QString asideName(const QString& catalogue, int attempt)
{
    const QFileInfo info(catalogue);
    const QString mark = attempt == 1 ? u" (damaged)"_s : u" (damaged "_s + QString::number(attempt) + u')';
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.path() + u'/' + info.completeBaseName() + mark + suffix;
}

// Renames the catalogue, with its log, to the first free name aside; returns that name.
QString keepAside(const QString& catalogue)
{
    for (int attempt = 1;; ++attempt) {
        const QString aside = asideName(catalogue, attempt);
        if (FileSystem::exists(aside + kLog))
            continue;
        const FileResult renamed = FileSystem::rename(catalogue, aside);
        if (renamed.error == platform::kErrFileAlreadyExists)
            continue;
        renamed.raiseIfFailed(kSource);
        if (FileSystem::exists(catalogue + kLog) && !FileSystem::rename(catalogue + kLog, aside + kLog).ok()) {
            FileSystem::rename(aside, catalogue);
            platform::raiseError(platform::kErrPathFileAccess, kSource);
        }
        return aside;
    }
}

// Takes a kept file back to the catalogue's name; best effort, after a failure that is told.
void takeBack(const QString& aside, const QString& catalogue)
{
    if (FileSystem::exists(aside + kLog))
        FileSystem::rename(aside + kLog, catalogue + kLog);
    FileSystem::rename(aside, catalogue);
}

} // namespace

QString fileBehind(const QString& catalogue)
{
    const QFileInfo info(catalogue);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
    return target.isEmpty() ? catalogue : target;
}

bool isReadOnly(const QString& catalogue)
{
    struct stat info {};
    if (::stat(QFile::encodeName(catalogue).constData(), &info) != 0)
        return false;
    return !platform::isOwnRegularFile(info) || (info.st_mode & S_IWUSR) == 0;
}

QString readOnlyNotice(const QString& catalogue)
{
    return u"The catalogue "_s + catalogue + u" is read-only!\rIt is left as it is: make it writable to refresh it."_s;
}

Renewal renewIfDamaged(const QString& name, const QString& shipped)
{
    const QString catalogue = fileBehind(name);
    const std::optional<RuntimeError> damage = missingTable(catalogue);
    if (!damage)
        return {};
    if (isReadOnly(catalogue) || samePath(catalogue, shipped) || !FileSystem::isFile(shipped))
        throw *damage;
    // Every step below makes or renames a file in the catalogue's folder.
    if (const QString why = platform::accessRefusal(QFileInfo(catalogue).absolutePath(), W_OK | X_OK); !why.isEmpty())
        throw RuntimeError(damage->number(),
                           damage->description() + u" The empty catalogue cannot take the place of "_s + catalogue
                               + u": "_s + why + u'.',
                           damage->source());
    Renewal renewal{true, {}, {}};
    if (isEmptyFile(catalogue)) {
        FileSystem::removeFile(catalogue).raiseIfFailed(kSource);
        if (FileSystem::exists(catalogue + kLog))
            FileSystem::removeFile(catalogue + kLog).raiseIfFailed(kSource);
    } else {
        renewal.keptAs = keepAside(catalogue);
        if (FileSystem::exists(renewal.keptAs + kLog))
            renewal.logKeptAs = renewal.keptAs + kLog;
    }
    if (FileSystem::exists(catalogue + kLogIndex))
        FileSystem::removeFile(catalogue + kLogIndex);
    if (const FileResult copied = platform::copyAsUsersFile(shipped, catalogue); !copied.ok()) {
        if (!renewal.keptAs.isEmpty())
            takeBack(renewal.keptAs, catalogue);
        copied.raiseIfFailed(kSource);
    }
    return renewal;
}

QString keptAsideNotice(const QString& catalogue, const Renewal& renewal)
{
    QString kept = u" is kept as:\r\r"_s + renewal.keptAs;
    if (!renewal.logKeptAs.isEmpty())
        kept = u" is kept, with its log, as:\r\r"_s + renewal.keptAs + u'\r' + renewal.logKeptAs;
    return u"The catalogue "_s + catalogue + u" was damaged and"_s + kept + u"\r\rAn empty catalogue takes its place."_s;
}

} // namespace CatalogueFile
