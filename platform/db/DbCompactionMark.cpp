#include "platform/db/DbCompactionMark.h"

#include "platform/files/FileIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace platform::DbCompactionMark {

namespace {

QString markFile(const QString& databaseFile)
{
    const QFileInfo info(databaseFile);
    return info.absolutePath() + u"/."_s + info.fileName() + u".compacted"_s;
}

// Pages in the log are changes that the file itself does not show yet.
bool logHoldsPages(const QString& databaseFile)
{
    return QFileInfo(databaseFile + u"-wal"_s).size() > 0;
}

} // namespace

void write(const QString& databaseFile)
{
    const QByteArray made = fileIdentity(databaseFile);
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
    const QByteArray now = fileIdentity(databaseFile);
    return !now.isEmpty() && mark.read(now.size() + 1) == now;
}

} // namespace platform::DbCompactionMark
