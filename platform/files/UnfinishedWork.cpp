#include "platform/files/UnfinishedWork.h"

#include "platform/files/AppFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/files/OwnFile.h"

#include <QDataStream>
#include <QFile>

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::UnfinishedWork {

namespace {

// Ends every note, so that a note cut short never reads as whole.
constexpr quint32 kEnd = 0x4A58454E;
// A note holds paths and, for a tag, the bytes after the audio: far less than this.
constexpr qint64 kMaxNoteBytes = 256 * 1024 * 1024;
constexpr int kUniqueLength = 6;

QByteArray folder() { return QFile::encodeName(applicationFilePath(u"Unfinished"_s)); }

// The notes folder as the program made it: a folder of this user's, not a link to elsewhere.
bool isOwnFolder(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool isNoteName(const QByteArray& name, const QByteArray& kind)
{
    return name.size() == kind.size() + 1 + kUniqueLength && name.startsWith(QByteArray(kind + '-'));
}

QByteArray serialised(const QList<QByteArray>& fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << fields << kEnd;
    return bytes;
}

bool parse(const QByteArray& bytes, QList<QByteArray>& fields)
{
    QDataStream in(bytes);
    quint32 end = 0;
    in >> fields >> end;
    return in.status() == QDataStream::Ok && end == kEnd && in.atEnd();
}

} // namespace

Note::Note(const QByteArray& kind, const QList<QByteArray>& fields, const QByteArray& guarded) : guarded_(guarded)
{
    const QByteArray notes = folder();
    // A notes folder made here goes on the disk in its parent first, or a power cut would take
    // it with every note in it; one that cannot is made again for the next note.
    if (::mkdir(notes.constData(), S_IRWXU) == 0 && FileSystem::syncFolderOf(notes) != 0) {
        ::rmdir(notes.constData());
        return;
    }
    if (!isOwnFolder(notes))
        return;
    QByteArray name = notes + '/' + kind + '-' + QByteArray(kUniqueLength, 'X');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray bytes = serialised(fields);
    const bool whole = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size()
                       && ::fsync(fd) == 0;
    if (::close(fd) == 0 && whole && FileSystem::syncFolderOf(name) == 0)
        file_ = name;
    else
        ::unlink(name.constData());
}

Note::~Note()
{
    // A note whose guarded names cannot be put on the disk stays for the next start, which finds
    // the work over and only removes it.
    if (!file_.isEmpty() && (guarded_.isEmpty() || FileSystem::syncFolderOf(guarded_) == 0))
        ::unlink(file_.constData());
}

bool isNotedPath(const QByteArray& field) { return field.startsWith('/') && !field.contains('\0'); }

QList<FileResult> finish(const QByteArray& kind, const FinishOne& finishOne)
{
    QList<FileResult> kept;
    const QByteArray notes = folder();
    QList<QByteArray> names;
    if (!isOwnFolder(notes) || !FileSystem::namesIn(notes, names))
        return kept;
    for (const QByteArray& name : std::as_const(names)) {
        if (!isNoteName(name, kind))
            continue;
        const QByteArray path = notes + '/' + name;
        const std::optional<QByteArray> note = readOwnFile(path, kMaxNoteBytes);
        if (!note)
            continue;
        QList<QByteArray> fields;
        if (parse(*note, fields)) {
            if (const FileResult result = finishOne(fields); !result.ok()) {
                kept.append(result);
                continue;
            }
        }
        ::unlink(path.constData());
    }
    return kept;
}

} // namespace platform::UnfinishedWork
