// Makes the empty catalogue that ships beside the program from its data dictionary:
//   jx_make_catalogue <data dictionary> <catalogue file>
// The new catalogue is built beside the file under another name and takes its place whole,
// so a failed run leaves no half-made catalogue behind. A catalogue that already holds rows is
// the user's and is kept as it is: the build only touches it, so that it counts as made. One of
// zero bytes, as a crash leaves it, is never opened: opening would make it an empty database
// and drop the log beside it, which may hold its rows. With such a log it is kept as it is, and
// the build says so; without one it holds nothing, and the new catalogue takes its place. A
// catalogue that is a link is the file the link names, with that file's log, as the start has
// it: that file is kept, left or replaced, and the link stays and leads to it. A link that leads
// nowhere is left as it is, as the start leaves it: it may name a catalogue on a disk that is
// not there now. Runs at once on one catalogue (two builds into one folder) take their turns,
// each from its first look at the catalogue to its last step, and each ends as it would alone;
// a link at the name of the lock file that gives the turns is never followed.

#include "app/library/catalogue/CatalogueFile.h"
#include "ledra/clsLedraDesign.h"
#include "platform/core/CurrentError.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbFileLock.h"
#include "platform/db/DbFileSwap.h"
#include "platform/ui/MessagePresenter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"MP3Files"_s;

// The boxes the library would show go to the build's error output: any of them means the
// catalogue was not made as its dictionary says.
class BuildLog final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(platform::visibleMessageText(request.text)));
        ++boxes;
        return request.defaultResult();
    }
    void beep() override {}

    int boxes = 0;
};

// Opened for writing although only read: the last connection to close takes the database's
// work files ("-wal", "-shm") with it, where a read-only one would leave them beside the file.
platform::Database openToRead(const QString& file) { return platform::DBEngine().OpenDatabase(file); }

// The rows of the catalogue's table; 0 for a catalogue that is missing, empty or has none.
qint64 catalogueRows(const QString& file)
{
    if (!QFileInfo::exists(file) || QFileInfo(file).size() == 0)
        return 0;
    platform::Database db = openToRead(file);
    platform::Recordset rs = db.OpenRecordset(u"SELECT COUNT(*) FROM "_s + kTable, 4);
    const qint64 rows = rs.Fields(0).Value().toLongLong();
    rs.Close();
    db.Close();
    return rows;
}

bool holdsTheTable(const QString& file)
{
    platform::Database db = openToRead(file);
    const bool holds = clsLedraDesign().IsExistingTable(db, kTable) != 0;
    db.Close();
    return holds;
}

// The file being built with the work files SQLite keeps beside it.
void removeBuilt(const QString& building)
{
    for (const QString& file : QStringList{building, building + u"-wal"_s, building + u"-shm"_s})
        QFile::remove(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data dictionary> <catalogue file>\n", argv[0]);
        return 2;
    }
    const QString dictionary = QFile::decodeName(argv[1]);
    const QString given = QFile::decodeName(argv[2]);
    if (const QFileInfo link(given); link.isSymLink() && !link.exists()) {
        std::fprintf(stderr, "%s is a link to %s, which is not there: the link is left as it is.\n", argv[2],
                     qPrintable(link.symLinkTarget()));
        return 1;
    }
    const QString target = CatalogueFile::fileBehind(given);
    const QByteArray native = QFile::encodeName(target);
    const QString targetLog = target + u"-wal"_s;
    platform::DbFileLock turn;
    try {
        turn = platform::DbFileLock::waitForWork(target, "making");
    } catch (const platform::RuntimeError& error) {
        // The words name the catalogue and its lock file.
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    if (QFileInfo::exists(target) && QFileInfo(target).size() == 0 && QFileInfo(targetLog).size() > 0) {
        std::fprintf(stderr,
                     "%s is empty, and its log %s may hold its rows: both are left as they are. Move them "
                     "away to have the empty catalogue made there.\n",
                     native.constData(), qPrintable(targetLog));
        return 1;
    }
    try {
        if (const qint64 rows = catalogueRows(target); rows > 0) {
            std::printf("%s holds %lld rows and is kept\n", native.constData(), static_cast<long long>(rows));
            QFile file(target);
            if (file.open(QIODevice::ReadWrite) && file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
                return 0;
            std::fprintf(stderr, "%s cannot be marked as made: %s\n", native.constData(), qPrintable(file.errorString()));
            return 1;
        }
    } catch (const platform::RuntimeError& error) {
        std::fprintf(stderr, "%s cannot be read, and is left alone: %s\n", native.constData(), qPrintable(error.description()));
        return 1;
    }
    const QString building = target + u".new"_s;
    // Left by a run that was cut short; a log of that run would be taken for the new file's.
    removeBuilt(building);
    BuildLog log;
    platform::setMessagePresenter(&log);
    clsLedraDesign().CreateDBFromDD(building, dictionary, platform::kFalse);
    // A build that fails says why, as far as it is known: after the library's boxes, the error
    // they told of (a full disk, say).
    const auto notMade = [&](const QString& reason) {
        std::fprintf(stderr, "%s was not made from %s%s\n", native.constData(), argv[1],
                     reason.isEmpty() ? "" : qPrintable(u": "_s + reason));
        removeBuilt(building);
        return 1;
    };
    try {
        if (log.boxes > 0 || !holdsTheTable(building))
            return notMade(platform::CurrentError::get().description);
        // A log still beside the closed file holds pages the file lacks: put in place, the
        // file would be a catalogue without its table. Its close stopped short silently; put
        // in again, the log tells what stops it (a full disk).
        if (QFileInfo::exists(building + u"-wal"_s)) {
            try {
                platform::DbConnection::putLogIntoFile(building);
            } catch (const platform::RuntimeError& error) {
                return notMade(error.description());
            }
        }
        if (QFileInfo::exists(building + u"-wal"_s))
            return notMade(u"its log stays beside it"_s);
        // On the disk before its name is the catalogue's: a crash after the rename leaves the
        // whole file, not one of zero bytes.
        platform::syncDbPath(building, false);
        if (std::rename(QFile::encodeName(building).constData(), native.constData()) != 0) {
            std::perror(native.constData());
            removeBuilt(building);
            return 1;
        }
        platform::syncDbPath(QFileInfo(target).absolutePath(), true);
    } catch (const platform::RuntimeError& error) {
        std::fprintf(stderr, "%s: %s\n", native.constData(), qPrintable(error.description()));
        removeBuilt(building);
        return 1;
    }
    return 0;
}
