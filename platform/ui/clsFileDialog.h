#pragma once

#include <QString>

#include <cstdint>

// The file dialog component that the database library asks for file names: an open ("o")
// or save ("s") dialog over the platform's file dialogs. Other mode letters open an open
// dialog. The filter is Windows-style: descriptions and patterns alternating, joined by "|".
class clsFileDialog {
public:
    // -1 when a file was chosen (cFileName then holds its full path), 0 when the user
    // cancelled (cFileName unchanged). A proposed name equal to cInitDir proposes none.
    std::int32_t GetFileName(std::int32_t hWndOwner, const QString& cMode, QString cInitDir, const QString& cFilter,
                             const QString& cTitle, QString& cFileName) const;
};
