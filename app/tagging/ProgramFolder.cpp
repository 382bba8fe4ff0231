#include "app/tagging/ProgramFolder.h"

#include "app/shell/modMain.h"
#include "platform/files/AppFolder.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The path with every link resolved; empty when it does not exist.
QString resolved(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath(); }

// The folder of a file the program keeps; empty while it has none.
QString folderOf(const QString& file) { return file.isEmpty() ? QString() : QFileInfo(file).path(); }

bool isAtOrBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

bool HoldsProgramFiles(const QString& cFolder)
{
    const QString folder = resolved(cFolder);
    if (folder.isEmpty())
        return false;
    const QString own[] = {platform::applicationFolder(), platform::programFolder(), folderOf(modMain::cDBFile),
                           folderOf(modMain::cINIFile)};
    for (const QString& candidate : own) {
        const QString ownFolder = resolved(candidate);
        if (!ownFolder.isEmpty() && isAtOrBelow(ownFolder, folder))
            return true;
    }
    return false;
}

QString ProgramFolderText(const QString& cAction, const QString& cFolder)
{
    return u"Cannot "_s + cAction + u": "_s + cFolder + u"\r\rThe folder holds the program's own files!"_s;
}
