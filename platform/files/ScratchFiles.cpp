#include "platform/files/ScratchFiles.h"

#include "platform/files/FileSystem.h"
#include "platform/files/OwnFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cctype>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::ScratchFiles {

namespace {

constexpr qsizetype kUniqueLength = 6;
// A long name keeps room for what follows it within the system's 255 bytes.
constexpr qsizetype kNameRoom = 200;

// The file's name as the names beside it begin: hidden, cut to leave room for the rest.
QByteArray hiddenName(const QByteArray& fileName)
{
    const QByteArray name = fileName.left(kNameRoom);
    return name.startsWith('.') ? name : '.' + name;
}

QByteArray hiddenName(const QString& file) { return hiddenName(QFile::encodeName(QFileInfo(file).fileName())); }

QByteArray folderOf(const QString& file) { return QFile::encodeName(QFileInfo(file).absolutePath()); }

bool isUnique(QByteArrayView text)
{
    return text.size() == kUniqueLength
           && std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// New content of a whole-file write, a new catalogue or a work file beside the file, or beside
// one of the notes or work files kept beside it, with SQLite's journal files of a catalogue.
QRegularExpression leftoverPattern(const QByteArray& hidden)
{
    const QString name = QRegularExpression::escape(QFile::decodeName(hidden));
    const QString kinds =
        QLatin1StringView(kSave) + u'|' + QLatin1StringView(kCompact) + u'|' + QLatin1StringView(kWork);
    return QRegularExpression(u"^"_s + name + u"\\.jubilox-(?:[a-z]+(?:-[A-Za-z0-9]{6})?\\.jubilox-)?(?:"_s + kinds
                              + u")-[A-Za-z0-9]{6}(?:-journal|-wal|-shm)?$"_s);
}

// New content of a whole-file write of the files whose hidden names the pattern matches.
QRegularExpression saveLeftoverPattern(const QString& hiddenNames)
{
    return QRegularExpression(u"^"_s + hiddenNames + u"\\.jubilox-"_s + QLatin1StringView(kSave)
                              + u"-[A-Za-z0-9]{6}$"_s);
}

// Removes the file when it is a regular file of this user that nobody holds: a write under
// way holds its new content locked until it is in place, a killed one no longer.
bool removeIfLeftOver(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    // The name must still be the file looked at once it is held.
    const bool removed = ::fstat(fd, &opened) == 0 && isOwnRegularFile(opened) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                         && ::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev
                         && named.st_ino == opened.st_ino && ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

// workFor: the file whose work folders go too; none when empty.
int removeMatching(const QByteArray& folder, const QRegularExpression& ours, const QString& workFor = {})
{
    QList<QByteArray> names;
    FileSystem::namesIn(folder, names);
    int removed = 0;
    for (const QByteArray& entry : std::as_const(names)) {
        if (!ours.match(QFile::decodeName(entry)).hasMatch())
            continue;
        const QByteArray path = folder + '/' + entry;
        // Folders are made by one piece of work only, under its names.
        if (removeIfLeftOver(path)
            || (!workFor.isEmpty() && isNameOf(path, workFor, kWork) && removeWorkFolder(path)))
            ++removed;
    }
    return removed;
}

int removeLeftoversBeside(const QString& file)
{
    return removeMatching(folderOf(file), leftoverPattern(hiddenName(file)), file);
}

} // namespace

QByteArray prefix(const QString& file, const char* kind)
{
    return prefix(QFile::encodeName(QFileInfo(file).absoluteFilePath()), kind);
}

QByteArray prefix(const QByteArray& file, const char* kind)
{
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash == 0 ? QByteArray("/") : file.left(slash);
    return folder + '/' + hiddenName(file.sliced(slash + 1)) + ".jubilox-" + kind + '-';
}

QByteArray nameTemplate(const QString& file, const char* kind)
{
    return prefix(file, kind) + QByteArray(kUniqueLength, 'X');
}

QByteArray randomName(const QString& file, const char* kind)
{
    return randomName(QFile::encodeName(QFileInfo(file).absoluteFilePath()), kind);
}

QByteArray randomName(const QByteArray& file, const char* kind)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = prefix(file, kind);
    for (qsizetype i = 0; i < kUniqueLength; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
    return name;
}

bool isNameOf(const QByteArray& path, const QString& file, const char* kind)
{
    return isNameOf(path, QFile::encodeName(QFileInfo(file).absoluteFilePath()), kind);
}

bool isNameOf(const QByteArray& path, const QByteArray& file, const char* kind)
{
    const QByteArray start = prefix(file, kind);
    return path.startsWith(start) && isUnique(QByteArrayView(path).sliced(start.size()));
}

QString noteFile(const QString& file, const char* kind)
{
    return QFile::decodeName(folderOf(file) + '/' + hiddenName(file) + ".jubilox-" + kind);
}

int removeLeftovers(const QStringList& files)
{
    QSet<QString> places;
    for (const QString& file : files) {
        places.insert(QFileInfo(file).absoluteFilePath());
        // New content of a file reached through a link is made beside the file the link names.
        if (const QString resolved = QFileInfo(file).canonicalFilePath(); !resolved.isEmpty())
            places.insert(resolved);
    }
    int removed = 0;
    for (const QString& place : std::as_const(places))
        removed += removeLeftoversBeside(place);
    return removed;
}

bool removeWorkFolder(const QByteArray& folder)
{
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    QList<QByteArray> names;
    if (!FileSystem::namesIn(folder, names))
        return false;
    for (const QByteArray& entry : std::as_const(names))
        removeIfLeftOver(folder + '/' + entry);
    return ::rmdir(folder.constData()) == 0;
}

int removeSaveLeftovers(const QString& file)
{
    return removeMatching(folderOf(file),
                          saveLeftoverPattern(QRegularExpression::escape(QFile::decodeName(hiddenName(file)))));
}

int removeSaveLeftoversIn(const QString& folder)
{
    return removeMatching(QFile::encodeName(QFileInfo(folder).absoluteFilePath()), saveLeftoverPattern(u"\\..+"_s));
}

} // namespace platform::ScratchFiles
