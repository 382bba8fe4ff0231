#pragma once

#include "platform/files/FileResult.h"

#include <QByteArray>
#include <QString>

namespace platform {

// A folder beside a file, on its file system, for one piece of work on that file that needs
// files of its own: made under a name only the program makes, open to its user alone, and
// removed with what the work put in it when the work ends. One that a killed program left goes
// with the start's cleanup of what killed work left beside the file.
class WorkFolder {
public:
    explicit WorkFolder(const QString& file);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Whether the folder was made, and if not why.
    const FileResult& made() const { return made_; }
    // The path of a file of that name in the folder.
    QString filePath(const QString& name) const;

private:
    QByteArray path_;
    FileResult made_;
};

} // namespace platform
