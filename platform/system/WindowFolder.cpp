#include "platform/system/WindowFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr mode_t kPrivateMode = 0700;
constexpr mode_t kOthersBits = 0077;
const QString kDescriptionSuffix = u".window"_s;
const QString kSocketSuffix = u".socket"_s;

QString handleDigits(std::int32_t handle)
{
    return QString::number(static_cast<std::uint32_t>(handle), 16).rightJustified(8, u'0');
}

// A folder itself, of this user, that nobody else may write.
bool isOwnUnsharedFolder(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::getuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What the caller does with the folder: only a window that registers makes what is missing.
enum class Use { kFind, kRegister };

bool isThere(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

QString folderOfWindows(Use use)
{
    // A relative runtime or state folder would be another place for every current folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder;
    if (QDir::isAbsolutePath(runtime)) {
        folder = QDir::cleanPath(runtime) + u"/jubilox-windows"_s;
    } else {
        // Without a runtime folder the user's own state folder takes its part: a shared
        // temporary folder would let any other user take the name first and cut this user's
        // programs off from each other.
        const QString state = qEnvironmentVariable("XDG_STATE_HOME");
        const QString base = QDir::isAbsolutePath(state) ? QDir::cleanPath(state)
                                                         : QDir::homePath() + u"/.local/state"_s;
        const QString own = base + u"/jubilox"_s;
        if (use == Use::kRegister) {
            QDir().mkpath(base);
            ::mkdir(QFile::encodeName(own).constData(), kPrivateMode);
        } else if (!isThere(own)) {
            return {};
        }
        // Whoever may write the folder above may swap the windows' folder for one of theirs.
        if (!isOwnUnsharedFolder(own)) {
            qWarning("Other programs' windows are out of reach: %s is not this user's alone", qUtf8Printable(own));
            return {};
        }
        folder = own + u"/windows"_s;
    }
    // One that is there already is checked below just like a new one.
    if (use == Use::kRegister)
        ::mkdir(QFile::encodeName(folder).constData(), kPrivateMode);
    else if (!isThere(folder))
        return {};
    if (isPrivateFolder(folder))
        return folder;
    qWarning("Other programs' windows are out of reach: %s is not a private folder of this user",
             qUtf8Printable(folder));
    return {};
}

} // namespace

QString windowFolder() { return folderOfWindows(Use::kFind); }

QString makeWindowFolder() { return folderOfWindows(Use::kRegister); }

// rmdir takes only an empty folder, so a window's files are never taken with it, and a window
// that made the folder just before finds it gone when it binds its socket and makes it again.
void leaveWindowFolder(const QString& folder) { ::rmdir(QFile::encodeName(folder).constData()); }

bool isPrivateFolder(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::getuid() && (status.st_mode & kOthersBits) == 0;
}

QString windowSocketName(std::int32_t handle) { return handleDigits(handle) + kSocketSuffix; }

QString windowDescriptionName(std::int32_t handle) { return handleDigits(handle) + kDescriptionSuffix; }

std::optional<std::int32_t> handleOfDescription(const QString& fileName)
{
    static const QRegularExpression pattern(u"^([0-9a-f]{8})\\.window$"_s);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return static_cast<std::int32_t>(match.captured(1).toUInt(nullptr, 16));
}

} // namespace platform
