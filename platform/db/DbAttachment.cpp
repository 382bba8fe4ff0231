#include "platform/db/DbAttachment.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString kSource = u"Database"_s;
}

DbAttachment::DbAttachment(DbConnection& connection, const QString& file)
    : connection_(connection), schemaName_(u"main"_s)
{
    if (file.isEmpty())
        return;
    const QFileInfo target(file);
    if (!target.exists() || target.isDir())
        raiseDbError(DbError::kFileNotFound, u"Could not find file '"_s + file + u"'."_s, kSource);
    if (target.canonicalFilePath() == QFileInfo(connection.name()).canonicalFilePath())
        return;
    // A URI with mode=rw opens the file only when it exists.
    const QString uri = u"file:"_s + QString::fromLatin1(QUrl::toPercentEncoding(target.absoluteFilePath(), "/"))
                        + u"?mode=rw"_s;
    DbStatement attach = connection.prepare(u"ATTACH DATABASE ?1 AS jx_external"_s, kSource, false);
    attach.bind(1, uri);
    attach.run();
    attached_ = true;
    schemaName_ = u"jx_external"_s;
}

DbAttachment::~DbAttachment()
{
    if (!attached_ || !connection_.isOpen())
        return;
    try {
        connection_.prepare(u"DETACH DATABASE jx_external"_s, kSource, false).run();
    } catch (...) {
        // The next attach under the same name fails and says so; nothing here can report it.
    }
}

} // namespace platform
