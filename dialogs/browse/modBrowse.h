#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// The folder browser and the open and save file dialogs behind the dialogs' browse buttons.
// Owners are window handles (platform/WindowHandle.h); 0 for none. Each returns -1 when
// something was chosen, 0 when the user cancelled, or the number of the run-time error that
// ended it; the out argument is then empty.
namespace modBrowse {

// cDir: the start folder in, the chosen folder out.
std::int32_t BrowseForFolder(std::int32_t hWndOwner, const QString& cPrompt, QString& cDir, std::int16_t lIncludeFiles);
// cMode "o" in any letter case opens the open dialog, anything else the save dialog. cFilter
// holds description and pattern pairs joined by "|"; "All Files (*.*)" always follows.
// cFileName: the proposed name for the save dialog in, the chosen full path out.
std::int32_t GetFileDialog(std::int32_t hWndOwner, const QString& cMode, QString cInitDir, const QString& cFilter,
                           const QString& cTitle, QString& cFileName);
// The browse buttons beside a dialog's field. A file of the field's extension ("Select File"),
// started in the field's folder; a folder (prompt cPrompt), started at the field's value when
// that is a folder. Either starts in the program's folder otherwise. The choice, or the empty
// text when the user cancelled.
QString BrowseFileForField(QWidget* owner, const QString& cValue);
QString BrowseFolderForField(QWidget* owner, const QString& cValue, const QString& cPrompt);

// cDir without one trailing separator; the root folder "/" keeps its one.
QString StripTrailingSlash(const QString& cDir);

} // namespace modBrowse
