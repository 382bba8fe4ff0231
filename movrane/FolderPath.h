#pragma once

#include "platform/files/FileResult.h"

#include <QString>
#include <QStringList>

// Makes a folder path level by level, from the left: a level that is a folder already is
// left alone; the first level that cannot be made ends the walk, after the levels made so
// far. A level taken by a file is a failure ("File already exists"), never a success.
namespace FolderPath {

// `made`, when given, gets each level made, from the top.
platform::FileResult make(const QString& path, QStringList* made = nullptr);

// Puts the name of each level made (or of a folder made by another step) on the disk, in the
// folder above it. A file moved into them from another disk lies nowhere else once its source
// goes: a power cut before their names reach the disk would leave it in a folder that no folder
// names.
platform::FileResult putOnDisk(const QStringList& made);

} // namespace FolderPath
