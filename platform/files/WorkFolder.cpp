/*
 * Builds a name from the file's kWork template and has mkdtemp fill its six X's and make the
 * folder, open to its owner alone; on failure path_ is emptied, so the destructor removes nothing.
 */
#include "platform/files/WorkFolder.h"

#include "platform/files/FileSystem.h"
#include "platform/files/ScratchFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>

namespace platform {

WorkFolder::WorkFolder(const QString& file) : path_(ScratchFiles::nameTemplate(file, ScratchFiles::kWork))
{
    if (::mkdtemp(path_.data()) == nullptr) {
        made_ = FileSystem::fromErrno(errno, path_);
        path_.clear();
    }
}

WorkFolder::~WorkFolder()
{
    if (!path_.isEmpty())
        ScratchFiles::removeWorkFolder(path_);
}

QString WorkFolder::filePath(const QString& name) const { return QFile::decodeName(path_ + '/') + name; }

} // namespace platform
