#include "platform/files/ScratchFiles.h"

#include "platform/files/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::ScratchFiles {

namespace {

// mkstemp() and the whole-file writer both end their names in six letters or digits.
const QString kUnique = u"[A-Za-z0-9]{6}"_s;

bool isOwnRegularFile(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid();
}

} // namespace

QByteArray catalogueTemplate(const QString& catalogue)
{
    const QFileInfo info(catalogue);
    return QFile::encodeName(info.absolutePath() + u"/."_s + info.fileName() + u".compact-XXXXXX"_s);
}

int removeLeftovers(const QStringList& files)
{
    int removed = 0;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QString name = QRegularExpression::escape(info.fileName());
        const QRegularExpression ours(u"^(\\."_s + name + u"\\.compact-|"_s + name + u"\\.)"_s + kUnique + u'$');
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        QList<QByteArray> names;
        FileSystem::namesIn(folder, names);
        for (const QByteArray& entry : std::as_const(names)) {
            const QByteArray path = folder + '/' + entry;
            if (ours.match(QFile::decodeName(entry)).hasMatch() && isOwnRegularFile(path) && ::unlink(path.constData()) == 0)
                ++removed;
        }
    }
    return removed;
}

} // namespace platform::ScratchFiles
