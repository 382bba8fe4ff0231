// Makes the empty catalogue that ships beside the program, from the table's one design:
//   jx_make_catalogue <catalogue file>
// The new catalogue is built beside the file under another name and takes its place whole,
// so a failed run leaves no half-made catalogue behind. A catalogue that already holds rows is
// the user's and is kept as it is: the build only touches it, so that it counts as made.

#include "app/library/catalogue/MP3FilesTable.h"

#include "platform/core/RuntimeError.h"
#include "platform/db/DBEngine.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The rows of the catalogue's table; 0 for a catalogue that is missing or has none.
qint64 catalogueRows(const QString& file)
{
    if (!QFileInfo::exists(file))
        return 0;
    platform::Database db = platform::DBEngine().OpenDatabase(file, false, true);
    platform::Recordset rs = db.OpenRecordset(u"SELECT COUNT(*) FROM MP3Files"_s, 4);
    const qint64 rows = rs.Fields(0).Value().toLongLong();
    rs.Close();
    db.Close();
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <catalogue file>\n", argv[0]);
        return 2;
    }
    const QString target = QFile::decodeName(argv[1]);
    try {
        if (const qint64 rows = catalogueRows(target); rows > 0) {
            std::printf("%s holds %lld rows and is kept\n", argv[1], static_cast<long long>(rows));
            QFile file(target);
            return file.open(QIODevice::ReadWrite) && file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime) ? 0 : 1;
        }
    } catch (const platform::RuntimeError& error) {
        std::fprintf(stderr, "%s cannot be read, and is left alone: %s\n", argv[1], qPrintable(error.description()));
        return 1;
    }
    const QString building = target + u".new"_s;
    QFile::remove(building); // left by a run that was cut short
    try {
        platform::Database db = platform::DBEngine().CreateDatabase(building, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        db.TableDefs().Append(mp3FilesTableDef());
        db.Close();
    } catch (const platform::RuntimeError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error.description()));
        QFile::remove(building);
        return 1;
    }
    if (std::rename(QFile::encodeName(building).constData(), argv[1]) != 0) {
        std::perror(argv[1]);
        QFile::remove(building);
        return 1;
    }
    return 0;
}
