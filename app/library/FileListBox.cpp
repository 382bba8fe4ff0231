/*
 * Holds the matching file names of one folder. setPath and setPattern both go through read, which
 * lists the folder and keeps each name that matches any mask of the pattern.
 */
#include "app/library/FileListBox.h"

#include "platform/core/RuntimeError.h"
#include "platform/files/FileNamePattern.h"
#include "trawlex/FolderListing.h"

#include <vector>

using namespace Qt::StringLiterals;

void FileListBox::setPattern(const QString& cPattern)
{
    pattern_ = cPattern;
    // A pattern set before any path is only stored; the folder is read when the path is set.
    if (!path_.isEmpty())
        read(path_, files_);
}

void FileListBox::setPath(const QString& cPath)
{
    QStringList files;
    // The names are read into a local list first, so a folder that cannot be read keeps the old
    // path and names when the error is raised.
    if (!read(cPath, files))
        platform::raiseError(platform::kErrPathNotFound, u"FileListBox"_s);
    path_ = cPath;
    files_ = files;
}

bool FileListBox::read(const QString& folder, QStringList& files) const
{
    files.clear();
    FolderListing listing;
    if (!listing.read(folder))
        return false;
    std::vector<platform::FileNamePattern> masks;
    // Empty pieces are skipped, so "*.mp3;;" gives one mask. An empty pattern gives no mask and
    // lists no names.
    for (const QString& mask : pattern_.split(u';', Qt::SkipEmptyParts))
        masks.emplace_back(mask.trimmed());
    for (const QString& name : std::as_const(listing.files)) {
        for (const platform::FileNamePattern& mask : masks) {
            if (mask.matches(name)) {
                files.append(name);
                // Stopping at the first match lists a name once, even when two masks match it.
                break;
            }
        }
    }
    return true;
}
