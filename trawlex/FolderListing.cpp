/*
 * Lists a folder's entries with opendir and readdir and sorts each as a folder, a file or
 * something to skip. Names that survive a decode and encode round trip go into the named lists;
 * the rest go into the undecodable lists, their bytes escaped. All four lists are then sorted. A
 * directory handle closes itself when it leaves scope, early returns included.
 */
#include "trawlex/FolderListing.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

enum class EntryKind { Folder, File, Other };

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

DirHandle openFolder(const QString& folder) { return DirHandle(::opendir(QFile::encodeName(folder).constData())); }

bool isDotOrDotDot(const char* name)
{
    // Only the exact names "." and ".." match; ".hidden" passes.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

EntryKind kindOfStat(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return EntryKind::Folder;
    if (S_ISREG(status.st_mode))
        return EntryKind::File;
    return EntryKind::Other;
}

// The entry type the folder itself records spares a stat call for nearly every entry; only
// links, and file systems that record no type, need one.
EntryKind kindOf(int folderFd, const dirent& entry)
{
    struct stat status {};
    switch (entry.d_type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::File;
    case DT_UNKNOWN:
        // With no type recorded, the entry itself is examined first; only a link goes on to the
        // case below, which follows it, and a broken link fails that stat and counts as Other.
        if (::fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return EntryKind::Other;
        if (!S_ISLNK(status.st_mode))
            return kindOfStat(status);
        [[fallthrough]];
    case DT_LNK:
        if (::fstatat(folderFd, entry.d_name, &status, 0) != 0)
            return EntryKind::Other;
        return kindOfStat(status);
    default:
        return EntryKind::Other;
    }
}

// The name as text, or nothing when the bytes do not survive the way back to a path.
bool decodeName(const char* raw, QString& name)
{
    name = QFile::decodeName(raw);
    // A name is kept only if its bytes come back unchanged; otherwise a path built from the text
    // would name other bytes.
    return QFile::encodeName(name) == raw;
}

bool lessForListing(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // Case-folded order first, with code units breaking ties: "a" comes before "B", and "A" before
    // "a" (0x41 < 0x61), so names that differ only in case still have one fixed order.
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

QString FolderListing::shownName(QByteArrayView raw)
{
    QString shown;
    qsizetype at = 0;
    while (at < raw.size()) {
        const auto lead = static_cast<unsigned char>(raw[at]);
        // The length comes from the lead byte; a stray continuation byte (0x80 to 0xBF) gets 2 and
        // then fails validation.
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // E.g. "caf" then byte E9 at the end: length 3 runs past the end, so E9 is shown as "\xE9"
        // and one byte is consumed.
        if (at + length <= raw.size() && raw.sliced(at, length).isValidUtf8()) {
            shown += QString::fromUtf8(raw.sliced(at, length));
            at += length;
        } else {
            shown += u"\\x"_s + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++at;
        }
    }
    return shown;
}

bool FolderListing::read(const QString& folder)
{
    // Cleared first, so a folder that cannot be opened leaves every list empty.
    folders.clear();
    files.clear();
    undecodableFolders.clear();
    undecodableFiles.clear();
    const DirHandle dir = openFolder(folder);
    if (!dir)
        return false;
    const int fd = ::dirfd(dir.get());
    for (;;) {
        // readdir returns null both at the end and on error; only errno set during the call tells
        // the two apart.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr)
            break;
        if (isDotOrDotDot(entry->d_name))
            continue;
        const EntryKind kind = kindOf(fd, *entry);
        if (kind == EntryKind::Other)
            continue;
        const bool isFolder = kind == EntryKind::Folder;
        QString name;
        if (decodeName(entry->d_name, name))
            (isFolder ? folders : files).append(name);
        else
            (isFolder ? undecodableFolders : undecodableFiles).append(shownName(entry->d_name));
    }
    if (errno != 0) {
        folders.clear();
        files.clear();
        undecodableFolders.clear();
        undecodableFiles.clear();
        return false;
    }
    std::sort(folders.begin(), folders.end(), lessForListing);
    std::sort(files.begin(), files.end(), lessForListing);
    std::sort(undecodableFolders.begin(), undecodableFolders.end(), lessForListing);
    std::sort(undecodableFiles.begin(), undecodableFiles.end(), lessForListing);
    return true;
}

bool FolderListing::hasVisibleSubfolder(const QString& folder)
{
    const DirHandle dir = openFolder(folder);
    if (!dir)
        return false;
    const int fd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        QString name;
        // Names beginning with "." are skipped before any stat; a linked folder counts because
        // kindOf follows links, and a folder whose name fails the round trip does not count.
        if (entry->d_name[0] != '.' && kindOf(fd, *entry) == EntryKind::Folder && decodeName(entry->d_name, name))
            return true;
    }
    return false;
}
