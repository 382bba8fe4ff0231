#pragma once

#include "platform/files/FileResult.h"

#include <QString>

// Makes a folder path level by level, from the left: a level that is a folder already is
// left alone; the first level that cannot be made ends the walk, after the levels made so
// far. A level taken by a file is a failure ("File already exists"), never a success.
namespace FolderPath {

platform::FileResult make(const QString& path);

} // namespace FolderPath
