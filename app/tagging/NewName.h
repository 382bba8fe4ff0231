#pragma once

#include <QString>

// Why a rule made no usable file name: nothing to build it from, or nothing before its extension
// (".mp3" alone would be a hidden file here and no name at all on FAT and NTFS).
enum class NameFault { None, Empty, OnlyExtension };

// A new file name as a rule made it, or the fault that leaves the file as it is.
struct NewName {
    QString name;
    NameFault fault = NameFault::None;

    bool ok() const { return fault == NameFault::None; }
};
