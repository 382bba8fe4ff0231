/*
 * Keeps a note file beside a database holding the database's file identity as the compaction left
 * it. write stores that identity through a SaveFile, and when there is no identity or the save
 * fails it removes the note instead; matches reads at most kMarkBytes back and compares them with
 * the file's identity now.
 */
#include "platform/db/DbCompactionMark.h"

#include "platform/files/FileIdentity.h"
#include "platform/files/OwnFile.h"
#include "platform/files/SaveFile.h"
#include "platform/files/ScratchFiles.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace platform::DbCompactionMark {

namespace {

constexpr qint64 kMarkBytes = 4096;

QString markFile(const QString& databaseFile) { return ScratchFiles::noteFile(databaseFile, "compacted"); }

// Pages in the log are changes that the file itself does not show yet.
bool logHoldsPages(const QString& databaseFile)
{
    // A log file of any size above zero counts as holding pages.
    return QFileInfo(databaseFile + u"-wal"_s).size() > 0;
}

} // namespace

void write(const QString& databaseFile)
{
    const QByteArray made = fileIdentity(databaseFile);
    SaveFile mark(markFile(databaseFile));
    // Removing on failure means an older mark can never be taken for the new file's.
    if (made.isEmpty() || !mark.open(QIODevice::WriteOnly) || mark.write(made) != made.size() || !mark.commit())
        remove(databaseFile);
}

void remove(const QString& databaseFile) { QFile::remove(markFile(databaseFile)); }

bool matches(const QString& databaseFile)
{
    if (logHoldsPages(databaseFile))
        return false;
    const std::optional<QByteArray> mark = readOwnFile(QFile::encodeName(markFile(databaseFile)), kMarkBytes);
    const QByteArray now = fileIdentity(databaseFile);
    return mark && !now.isEmpty() && *mark == now;
}

} // namespace platform::DbCompactionMark
