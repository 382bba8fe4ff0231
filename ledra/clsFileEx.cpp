/*
 * Offers a save dialog seeded from an existing file and copies that file to whatever name the user
 * picks, returning the copy's result or False when nothing was chosen.
 */
#include "ledra/clsFileEx.h"

#include "common/clsFile.h"
#include "ledra/modLedra.h"
#include "platform/ui/clsFileDialog.h"

using namespace Qt::StringLiterals;

std::int16_t clsFileEx::SaveFileAs(std::int32_t hwnd, const QString& cFileName, const QString& cFileType,
                                   const QString& cExt) const
{
    const clsFile file;
    const QString folder = file.GetFilePath(cFileName, platform::kTrue);
    // For cFileType "Text" and cExt "txt" this gives "Text(*.txt)|*.txt|All Files (*.*) |*.* ", a
    // filter with the given type first and every file second.
    const QString filter = cFileType + u"(*."_s + cExt + u")|*."_s + cExt + u"|All Files (*.*) |*.* "_s;
    QString chosen;
    const std::int32_t result = modLedra::fileDialog().GetFileName(hwnd, u"s"_s, folder, filter, u"Save File as ..."_s,
                                                                   chosen);
    // The copy runs only when the dialog returns -1 and the chosen name is not blank after
    // trimming; any other result gives False.
    if (result == -1 && !modLedra::trimmedBlanks(chosen).isEmpty())
        return file.CopyFile(cFileName, chosen, platform::kTrue, platform::kFalse);
    return platform::kFalse;
}
