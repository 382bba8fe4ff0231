/*
 * Sets the five work-file paths: four user files joined by clsFile onto the application path, and
 * the genre table from platform::programFilePath.
 */
#include "app/library/modWorkFiles.h"

#include "common/clsApp.h"
#include "common/clsFile.h"
#include "platform/files/AppFolder.h"

using namespace Qt::StringLiterals;

namespace modWorkFiles {

QString cTreeViewFile;
QString cTempListFile;
QString cTempM3UFile;
QString cClipFile;
QString cGenreFile;

void SetWorkFileNames()
{
    // Read once; every path below except the genre table is joined onto this folder.
    const QString folder = clsApp().GetAppPath();
    const clsFile file;
    cClipFile = file.FullPath(folder, u"MP3Clip.txt"_s);
    // The genre table ships with the program; the rest are the user's.
    cGenreFile = platform::programFilePath(u"MP3Genre.txt"_s);
    cTempListFile = file.FullPath(folder, u"TempMP3List.txt"_s);
    cTempM3UFile = file.FullPath(folder, u"TempM3U.m3u"_s);
    cTreeViewFile = file.FullPath(folder, u"TreeViewFile.txt"_s);
}

} // namespace modWorkFiles
