/*
 * Converts between a file's full path and the Folder and FileName of its catalogue row, with the
 * root folder stored as an empty Folder.
 */
#include "app/library/CataloguePath.h"

#include "common/clsFile.h"
#include "platform/core/Flags.h"

using namespace Qt::StringLiterals;

CataloguePath splitCataloguePath(const QString& cFullName)
{
    const clsFile file;
    return {catalogueFolder(file.GetFilePath(cFullName, platform::kTrue)), file.GetFileName(cFullName, platform::kTrue)};
}

QString joinCataloguePath(const QString& cFolder, const QString& cFileName) { return cFolder + u'/' + cFileName; }

// Only the exact text "/" becomes empty.
QString catalogueFolder(const QString& cFolder) { return cFolder == u"/"_s ? QString() : cFolder; }
