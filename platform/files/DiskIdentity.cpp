#include "platform/files/DiskIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::DiskIdentity {

namespace {

// Marks an identity the file system keeps across mounts, apart from a bare device number.
const QByteArray kKept = "fsid:";

// The folder's file system as the system tells it, looked at through one descriptor so that
// both answers are of the same folder.
struct Found {
    dev_t device = 0;
    QByteArray kept; // empty when the file system has no identity that stays across mounts
};

bool find(const QByteArray& folder, Found& found)
{
    const int fd = ::open(folder.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    struct statfs system {};
    const bool looked = ::fstat(fd, &info) == 0 && ::fstatfs(fd, &system) == 0;
    ::close(fd);
    if (!looked)
        return false;
    found.device = info.st_dev;
    // The kernel gives file systems without a lasting identity of their own their device number
    // as one, low word first, or none at all.
    const quint64 words = quint64(quint32(system.f_fsid.__val[0])) | quint64(quint32(system.f_fsid.__val[1])) << 32;
    if (words != 0 && words != quint64(info.st_dev))
        found.kept = kKept + QByteArray(reinterpret_cast<const char*>(&system.f_fsid), sizeof system.f_fsid).toHex();
    return true;
}

QByteArray deviceWords(dev_t device) { return QByteArray::number(quint64(device)); }

} // namespace

QByteArray of(const QByteArray& folder)
{
    Found found;
    if (!find(folder, found))
        return {};
    return found.kept.isEmpty() ? deviceWords(found.device) : found.kept;
}

Match match(const QByteArray& folder, const QByteArray& noted)
{
    Found found;
    const bool looked = find(folder, found);
    if (noted.startsWith(kKept))
        return looked && found.kept == noted ? Match::Same : Match::Another;
    // A device number is all that such a note, or such a file system, tells.
    return looked && deviceWords(found.device) == noted ? Match::Same : Match::AnotherDevice;
}

QString mismatchWords(Match found, QStringView work)
{
    if (found == Match::AnotherDevice)
        return u"is on another device than when the "_s + work
               + u" began (a disk not attached, or attached again since?)"_s;
    return u"is on another file system than when the "_s + work + u" began (a disk not attached?)"_s;
}

} // namespace platform::DiskIdentity
