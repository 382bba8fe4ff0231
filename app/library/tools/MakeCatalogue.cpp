// Makes the empty catalogue that ships beside the program, from the table's one design:
//   jx_make_catalogue <catalogue file>
// The new catalogue is built beside the file under another name and takes its place whole,
// so a failed run leaves no half-made catalogue behind.

#include "app/library/catalogue/MP3FilesTable.h"

#include "platform/core/RuntimeError.h"
#include "platform/db/DBEngine.h"

#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <catalogue file>\n", argv[0]);
        return 2;
    }
    const QString target = QFile::decodeName(argv[1]);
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
