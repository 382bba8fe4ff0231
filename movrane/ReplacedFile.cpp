#include "movrane/ReplacedFile.h"

#include "movrane/ShellPath.h"
#include "platform/files/DiskIdentity.h"
#include "platform/files/FileSystem.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FileResult;

namespace ReplacedFile {

namespace {

const QByteArray kReplaceNote = "replace";
const QByteArray kMoving = "move";
const QByteArray kCopying = "copy";
// File systems that keep times to two seconds (FAT) round those of a file moved or copied there.
constexpr qint64 kTimeSlack = 2;

QString quoted(const QString& text) { return u'"' + text + u'"'; }
QString quoted(const QByteArray& path) { return quoted(QFile::decodeName(path)); }

QByteArray absolute(const QString& path) { return QFile::encodeName(QFileInfo(path).absoluteFilePath()); }

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

bool isThere(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The source as the replace found it, for the next start to know the new file by: its size
// and modification time, which a move keeps and a copy is given.
QList<QByteArray> noteFields(const QString& source, const QString& target, const QString& aside,
                             const QString& copy, bool moving)
{
    struct stat file {};
    if (::lstat(absolute(source).constData(), &file) != 0)
        file.st_size = -1;
    return {absolute(source),
            absolute(target),
            absolute(aside),
            copy.isEmpty() ? QByteArray() : absolute(copy),
            moving ? kMoving : kCopying,
            platform::DiskIdentity::of(parentOf(absolute(target))),
            QByteArray::number(qint64(file.st_size)),
            QByteArray::number(qint64(file.st_mtim.tv_sec))};
}

// What a note of a replace names, read back whole and checked: every file it acts on lies
// beside the target under a hidden name.
struct Replace {
    QByteArray source;
    QByteArray target;
    QByteArray aside;
    QByteArray copy;
    QByteArray folder;
    QByteArray disk;
    qint64 size = 0;
    qint64 time = 0;
};

bool isHiddenBeside(const QByteArray& path, const QByteArray& folder)
{
    return platform::UnfinishedWork::isNotedPath(path) && parentOf(path) == folder
           && path.sliced(folder.size() + (folder == "/" ? 0 : 1)).startsWith('.');
}

// A path as a replace writes its target down: absolute, each step a name, so that the last is a
// name in the folder before it and neither that folder nor one around it.
bool isPlainPath(const QByteArray& path)
{
    if (!platform::UnfinishedWork::isNotedPath(path))
        return false;
    const QList<QByteArray> steps = path.sliced(1).split('/');
    return std::none_of(steps.cbegin(), steps.cend(),
                        [](const QByteArray& step) { return step.isEmpty() || step == "." || step == ".."; });
}

// Whether the path is the name a replace of the target gives a file of its own with that
// ending, as the target's folder takes names now: made again from the number it holds, it is
// the same name.
bool isOwnName(const QByteArray& path, const QByteArray& target, QStringView ending)
{
    const QByteArray end = '.' + ending.toUtf8();
    if (!path.endsWith(end))
        return false;
    const QByteArray marked = path.chopped(end.size());
    const QByteArray digits = marked.sliced(marked.lastIndexOf('.') + 1);
    bool isNumber = false;
    const uint number = digits.toUInt(&isNumber, 16);
    return isNumber && QByteArray::number(number, 16) == digits
           && QFile::encodeName(hiddenName(QFile::decodeName(target), number, ending)) == path;
}

// The files a note names beside the target are the replace's own: a note written by hand, or
// by anything but a replace, leaves the user's files alone.
bool namesOwnFiles(const Replace& replace)
{
    return isOwnName(replace.aside, replace.target, kAsideEnding)
           && (replace.copy.isEmpty() || isOwnName(replace.copy, replace.target, kCopyEnding));
}

std::optional<Replace> replaceOf(const QList<QByteArray>& fields)
{
    constexpr qsizetype kFields = 8;
    if (fields.size() != kFields)
        return std::nullopt;
    Replace replace{fields.at(0), fields.at(1), fields.at(2), fields.at(3), parentOf(fields.at(1)), fields.at(5)};
    bool sized = false;
    bool timed = false;
    replace.size = fields.at(6).toLongLong(&sized);
    replace.time = fields.at(7).toLongLong(&timed);
    const QByteArray& way = fields.at(4);
    if (!platform::UnfinishedWork::isNotedPath(replace.source) || !isPlainPath(replace.target)
        || !isHiddenBeside(replace.aside, replace.folder)
        || (!replace.copy.isEmpty() && !isHiddenBeside(replace.copy, replace.folder))
        || replace.aside == replace.target || replace.copy == replace.target || replace.copy == replace.aside
        || (way != kMoving && way != kCopying) || (way == kMoving) != replace.copy.isEmpty() || !sized || !timed)
        return std::nullopt;
    return replace;
}

// Whether the target holds the new file whole: a file of the source's size and time as the
// replace found it, and, while the source is still there as another file (a copy, or a move
// killed before it removed its source), holding the same bytes, as a move's own finishing
// judges it. A move or a copy gives the target's name only to a whole file; anything else
// there was put there by someone else.
bool holdsTheNewFile(const Replace& replace)
{
    struct stat placed {};
    if (::lstat(replace.target.constData(), &placed) != 0 || (!S_ISREG(placed.st_mode) && !S_ISLNK(placed.st_mode))
        || placed.st_size != replace.size || std::abs(qint64(placed.st_mtim.tv_sec) - replace.time) > kTimeSlack)
        return false;
    struct stat original {};
    if (::lstat(replace.source.constData(), &original) != 0 || sameFile(original, placed))
        return true;
    return S_ISREG(original.st_mode) && S_ISREG(placed.st_mode)
           && platform::FileSystem::sameBytes(replace.source, replace.target);
}

QString replaceWords(const Replace& replace)
{
    return u"The replace of "_s + quoted(replace.target) + u" by "_s + quoted(replace.source);
}

FileResult notYet(std::int32_t error, const Replace& replace, const QString& why)
{
    return FileResult{error, replaceWords(replace) + u" cannot be finished yet: "_s + why};
}

// Where the replaced file waits, told while it cannot be put right.
QString keptUntilThen(const Replace& replace)
{
    return u" The file "_s + quoted(replace.target) + u" held before is kept as "_s + quoted(replace.aside)
           + u" until then."_s;
}

// Why nothing can be told of a target folder: out of reach, or not the one the replace found
// (the empty mount point of a disk not attached, say). One on another file system than the note
// tells is that folder only while it holds a hidden name the replace gives its own files: a file
// of the target's name proves nothing, as a mount point may hold one while the replaced file
// waits on the disk.
std::optional<QString> whyOutOfReach(const Replace& replace)
{
    struct stat folder {};
    if (::stat(replace.folder.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return u"is not there"_s;
    const platform::DiskIdentity::Match found = platform::DiskIdentity::match(replace.folder, replace.disk);
    if (found != platform::DiskIdentity::Match::Same && !isThere(replace.aside)
        && (replace.copy.isEmpty() || !isThere(replace.copy)))
        return platform::DiskIdentity::mismatchWords(found, u"replace");
    return std::nullopt;
}

// A target folder out of reach keeps the note for a later start. The user is told what the
// replace waits for, and where the replaced file is meanwhile: on that disk, under a hidden name.
std::optional<FileResult> outOfReach(const Replace& replace, QStringList& told)
{
    const std::optional<QString> why = whyOutOfReach(replace);
    if (!why)
        return std::nullopt;
    const QString folder = QFile::decodeName(replace.folder);
    told.append(replaceWords(replace) + u" waits for "_s + quoted(folder) + u": it "_s + *why + u'.'
                + keptUntilThen(replace));
    return notYet(platform::kErrPathNotFound, replace, folder + u' ' + *why);
}

FileResult failedRemoval(const Replace& replace, const QByteArray& path, int err)
{
    return notYet(platform::kErrPathFileAccess, replace,
                  quoted(path) + u" cannot be removed: "_s + QString::fromLocal8Bit(std::strerror(err)));
}

// The replaced file, still aside: removed once the new one is in place whole, as the user
// agreed; otherwise given its name back. A failure leaves it aside, and the user is told where.
FileResult settleAside(const Replace& replace, QStringList& told)
{
    if (!isThere(replace.aside))
        return FileResult::success();
    const QString target = QFile::decodeName(replace.target);
    const QString aside = QFile::decodeName(replace.aside);
    if (holdsTheNewFile(replace)) {
        if (::unlink(replace.aside.constData()) != 0 && errno != ENOENT) {
            const FileResult failed = failedRemoval(replace, replace.aside, errno);
            told.append(failed.description + u'.' + keptUntilThen(replace));
            return failed;
        }
        told.append(replaceWords(replace) + u" is finished: the file it held before is removed."_s);
        return FileResult::success();
    }
    const Back back = putBack(aside, target);
    if (!back.result.ok()) {
        const FileResult failed = notYet(back.result.error, replace, back.result.description);
        told.append(failed.description + u'.' + keptUntilThen(replace));
        return failed;
    }
    if (back.keptAs == target)
        told.append(replaceWords(replace) + u" is undone: it holds the file it held before again."_s);
    else
        told.append(replaceWords(replace) + u" is undone: the file it held before is kept as "_s + quoted(back.keptAs)
                    + u", as its own name is taken now."_s);
    return FileResult::success();
}

// The target folder's names put on the disk: what a killed run left there, which may still be in
// memory only, before anything goes on its strength, and what the start did before the note goes.
FileResult onDisk(const Replace& replace)
{
    const FileResult synced = platform::FileSystem::putNamesOnDisk(replace.target);
    return synced.ok() ? synced : notYet(synced.error, replace, synced.description);
}

FileResult finishOne(const QList<QByteArray>& fields, QStringList& told)
{
    const std::optional<Replace> replace = replaceOf(fields);
    if (!replace)
        return FileResult::success();
    if (const std::optional<FileResult> out = outOfReach(*replace, told))
        return *out;
    // Known only with the folder in reach: how long a name it takes decides where a name is cut.
    if (!namesOwnFiles(*replace))
        return FileResult::success();
    if (const FileResult found = onDisk(*replace); !found.ok())
        return found;
    if (const FileResult settled = settleAside(*replace, told); !settled.ok())
        return settled;
    // A copy never given the target's name goes while its source is there to copy again, once
    // the replaced file's own name is on the disk; one whose source has gone since holds the only
    // bytes left, and stays with its note.
    if (replace->copy.isEmpty() || !isThere(replace->copy))
        return onDisk(*replace);
    if (!isThere(replace->source))
        return notYet(platform::kErrFileNotFound, *replace,
                      quoted(replace->source) + u" is gone; its copy "_s + quoted(replace->copy)
                          + u", perhaps not whole, is kept"_s);
    if (const FileResult settled = onDisk(*replace); !settled.ok())
        return settled;
    if (::unlink(replace->copy.constData()) != 0 && errno != ENOENT)
        return failedRemoval(*replace, replace->copy, errno);
    return onDisk(*replace);
}

// A note of a group of replaces tells each as the note of one does; it stays while any of them
// waits, and those settled are found settled again by the next start.
FileResult finishGroup(const QList<QByteArray>& fields, QStringList& told)
{
    constexpr qsizetype kFields = 8;
    if (fields.size() <= kFields || fields.size() % kFields != 0)
        return finishOne(fields, told);
    FileResult kept = FileResult::success();
    for (qsizetype at = 0; at < fields.size(); at += kFields) {
        if (const FileResult result = finishOne(fields.mid(at, kFields), told); !result.ok() && kept.ok())
            kept = result;
    }
    return kept;
}

QList<QByteArray> groupFields(const QStringList& sources, const QStringList& targets, const QStringList& asides)
{
    QList<QByteArray> fields;
    for (qsizetype at = 0; at < sources.size(); ++at)
        fields += noteFields(sources.at(at), targets.at(at), asides.at(at), QString(), true);
    return fields;
}

} // namespace

GroupNote::GroupNote(const QStringList& sources, const QStringList& targets, const QStringList& asides)
    : note_(kReplaceNote, groupFields(sources, targets, asides))
{
}

Note::Note(const QString& source, const QString& target, const QString& aside, const QString& copy, bool moving)
    : note_(kReplaceNote, noteFields(source, target, aside, copy, moving), absolute(target))
{
}

QString hiddenName(const QString& target, quint32 number, QStringView ending)
{
    const QString folder = ShellPath::folderOf(target);
    const QString mark = u'.' + QString::number(number, 16) + u'.' + ending;
    const qsizetype room = QFile::encodeName(mark).size() + 1;
    return ShellPath::joined(folder, u'.' + ShellPath::cutToFit(folder, ShellPath::nameOf(target), room) + mark);
}

Back putBack(const QString& aside, const QString& target)
{
    Back back{platform::FileSystem::rename(aside, target), target};
    while (back.result.error == platform::kErrFileAlreadyExists) {
        back.keptAs = ShellPath::freeName(target);
        back.result = platform::FileSystem::rename(aside, back.keptAs);
    }
    return back;
}

QString keptWords(const QString& target, const QString& aside, const Back& back)
{
    if (back.result.ok() && back.keptAs == target)
        return {};
    const QString told = u"The file "_s + quoted(target) + u" held before is kept as "_s;
    if (back.result.ok())
        return told + quoted(back.keptAs) + u", as its own name is taken now."_s;
    return told + quoted(aside) + u": "_s + back.result.description;
}

Finished finishInterrupted()
{
    Finished finished;
    finished.kept = platform::UnfinishedWork::finish(
        kReplaceNote, [&finished](const QList<QByteArray>& fields) { return finishGroup(fields, finished.told); });
    return finished;
}

} // namespace ReplacedFile
