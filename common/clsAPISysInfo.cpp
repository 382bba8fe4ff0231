/*
 * Reports system locations: the root folder, and the system information program as recorded in the
 * registry store.
 */
#include "common/clsAPISysInfo.h"

#include "common/clsFile.h"
#include "common/clsRegistry.h"
#include "platform/files/RegistryStore.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString clsAPISysInfo::GetWindowsDir() const { return QDir::rootPath(); }

QString clsAPISysInfo::GetMSInfo() const
{
    const clsRegistry registry;
    const QString path =
        registry.GetRegValue(platform::kHkeyLocalMachine, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s, u"path"_s);
    if (!path.isEmpty())
        return path;
    // Without a registered path, msinfo32.exe is joined to the Shared Tools Location folder, even
    // when that folder value is empty.
    const QString folder = registry.GetRegValue(platform::kHkeyLocalMachine,
                                                u"SOFTWARE\\Microsoft\\Shared Tools Location"_s, u"MSINFO"_s);
    return clsFile().FullPath(folder, u"msinfo32.exe"_s);
}
