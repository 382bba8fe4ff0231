/*
 * Reports the first of the database, its -wal and its -shm that the system refuses, whether
 * reading it if it exists or creating it in its folder if not.
 */
#include "platform/db/DbFileRefusal.h"

#include "platform/files/AccessRefusal.h"

#include <QFileInfo>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

QString refusedDatabaseFile(const QString& database)
{
    const QFileInfo given(database);
    // An existing path resolves through links; a missing one falls back to its absolute path, so a
    // name is still reported.
    const QString file = given.canonicalFilePath().isEmpty() ? given.absoluteFilePath() : given.canonicalFilePath();
    for (const QString& name : QStringList{file, file + u"-wal"_s, file + u"-shm"_s}) {
        if (QFileInfo::exists(name)) {
            if (const QString why = accessRefusal(name, R_OK); !why.isEmpty())
                return u"Could not open '"_s + name + u"': "_s + why + u'.';
        } else if (const QString why = accessRefusal(QFileInfo(name).path(), W_OK | X_OK); !why.isEmpty()) {
            return u"Could not create '"_s + name + u"': "_s + why + u'.';
        }
    }
    return {};
}

} // namespace platform
