#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

// A backup copy of a file, under a name chosen in a save dialog.
class clsFileEx {
public:
    // The copy's result; False when no name was chosen.
    std::int16_t SaveFileAs(std::int32_t hwnd, const QString& cFileName, const QString& cFileType,
                            const QString& cExt) const;
};
