#pragma once

#include <QString>

#include <cstdint>

// The file and folder dialog component that the database library and the program ask for
// file and folder names: a folder picker, and an open ("o") or save ("s") dialog over the
// platform's dialogs. Mode letters count in either case; other letters open an open dialog.
// The filter is Windows-style: descriptions and patterns alternating, joined by "|".
class clsFileDialog {
public:
    // -1 when a file was chosen (cFileName then holds its full path), 0 when the user
    // cancelled (cFileName then empty). A proposed name equal to cInitDir proposes none.
    // Saving onto a file that exists asks first, No the default; No offers the dialog again.
    // A name saved without an extension takes the one the filter's first pattern names.
    std::int32_t GetFileName(std::int32_t hWndOwner, const QString& cMode, QString cInitDir, const QString& cFilter,
                             const QString& cTitle, QString& cFileName) const;
    // cFolder is the start folder on entry, the chosen folder on return, empty after a cancel.
    // The flags of the Windows folder picker have no counterpart here; callers pass 0.
    void BrowseFolder(std::int32_t hWndOwner, const QString& cTitle, QString& cFolder, std::int32_t nFlags) const;
};
