/*
 * Wraps the file and folder dialogs. BrowseForFolder and GetFileDialog take a window handle, pass
 * the answer back through a reference argument with a status code, and turn a RuntimeError into
 * its number with the answer cleared. The ForField helpers pick a start folder and a filter from a
 * field's current value and return the chosen path, or an empty string when nothing was chosen.
 */
#include "dialogs/browse/modBrowse.h"

#include "common/clsApp.h"
#include "common/clsFile.h"
#include "platform/ui/FolderDialogPresenter.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/WindowHandle.h"
#include "platform/ui/clsFileDialog.h"

using namespace Qt::StringLiterals;

namespace modBrowse {

// Returns -1 when a folder was chosen, 0 when the answer came back empty, or the error number when
// a RuntimeError was thrown. Any nonzero lIncludeFiles asks for files to be shown too.
std::int32_t BrowseForFolder(std::int32_t hWndOwner, const QString& cPrompt, QString& cDir, std::int16_t lIncludeFiles)
{
    try {
        // One trailing separator is removed: "/music/" becomes "/music", while "/" is kept.
        cDir = StripTrailingSlash(cDir);
        const platform::FolderDialogRequest request{platform::widgetForHandle(hWndOwner), cPrompt, cDir,
                                                    lIncludeFiles != 0};
        cDir = platform::folderDialogPresenter().choose(request);
        return cDir.isEmpty() ? 0 : -1;
    } catch (const platform::RuntimeError& error) {
        cDir.clear();
        return error.number();
    }
}

std::int32_t GetFileDialog(std::int32_t hWndOwner, const QString& cMode, QString cInitDir, const QString& cFilter,
                           const QString& cTitle, QString& cFileName)
{
    try {
        // The mode is compared without case; anything other than "o" is treated as save.
        const bool open = cMode.toLower() == u"o"_s;
        // Filters are label|pattern pairs joined by "|", with all files always last. For example,
        // "mp3 Files (*.mp3)|*.mp3" becomes "mp3 Files (*.mp3)|*.mp3|All Files (*.*)|*.*".
        const QString filter = (cFilter.isEmpty() ? QString() : cFilter + u'|') + u"All Files (*.*)|*.*"_s;
        // The dialog class asks before a save replaces a file, and empties the name on a cancel.
        QString chosen = open ? QString() : cFileName;
        // An open starts with an empty name; a save proposes the caller's name.
        const std::int32_t result =
            clsFileDialog().GetFileName(hWndOwner, open ? u"o"_s : u"s"_s, cInitDir, filter, cTitle, chosen);
        cFileName = chosen;
        return result;
    } catch (const platform::RuntimeError& error) {
        cFileName.clear();
        return error.number();
    }
}

QString BrowseFileForField(QWidget* owner, const QString& cValue)
{
    const clsFile files;
    const QString extension = files.GetFileExtension(cValue);
    // For "/music/old/track.mp3" the extension is "mp3", giving "mp3 Files (*.mp3)|*.mp3". With no
    // extension the filter is blank and only all files remain.
    const QString filter =
        extension.isEmpty() ? QString() : extension + u" Files (*."_s + extension + u")|*."_s + extension;
    QString folder = files.GetFilePath(cValue, platform::kTrue);
    // A value with no usable folder starts the dialog in the program folder.
    if (folder.trimmed().isEmpty())
        folder = clsApp().GetAppPath();
    QString chosen;
    // The status is not used: a cancel leaves chosen empty, which callers read as no choice.
    GetFileDialog(platform::windowHandle(owner), u"o"_s, folder, filter, u"Select File"_s, chosen);
    return chosen;
}

QString BrowseFolderForField(QWidget* owner, const QString& cValue, const QString& cPrompt)
{
    // Only an existing folder is used as the start; anything else falls back to the program
    // folder.
    QString folder =
        clsFile().IsExistingDir(cValue, platform::kFalse) != platform::kFalse ? cValue : clsApp().GetAppPath();
    // A cancel leaves folder empty, and that empty string is what the caller gets back.
    BrowseForFolder(platform::windowHandle(owner), cPrompt, folder, platform::kFalse);
    return folder;
}

QString StripTrailingSlash(const QString& cDir)
{
    // Both "/" and "\\" count as a trailing separator. Only one character is removed, so "a//"
    // becomes "a/".
    if (cDir == u"/"_s || !(cDir.endsWith(u'/') || cDir.endsWith(u'\\')))
        return cDir;
    return cDir.chopped(1);
}

} // namespace modBrowse
