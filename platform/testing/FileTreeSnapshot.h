#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::testing {

using Tree = QMap<QString, QByteArray>;

inline QByteArray linkTarget(const QByteArray& path)
{
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
    return target.left(length < 0 ? 0 : length);
}

// A name as a snapshot shows it: its text, or, when its bytes are not valid UTF-8, every byte
// outside ASCII as "\xNN", so that such names stay apart and can be told in a failure.
inline QString shownName(const QByteArray& name)
{
    const QString text = QFile::decodeName(name);
    if (QFile::encodeName(text) == name)
        return text;
    QString shown;
    for (const char byte : name) {
        const auto value = static_cast<unsigned char>(byte);
        shown += value < 0x80 ? QString(QChar(char16_t(value)))
                              : QStringLiteral("\\x") + QString::number(value, 16).toUpper();
    }
    return shown;
}

inline QByteArray fileBytes(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    QByteArray bytes;
    char buffer[65536];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, count);
    ::close(fd);
    return count < 0 ? QByteArray("<unreadable>") : bytes;
}

// Everything below a folder as relative path -> content: file bytes, "-> target" for a
// link, "<dir>" for a folder, so one comparison covers names, kinds, links and bytes; empty
// when the folder is missing. It reads names as the system's bytes, so that a name that is
// not valid UTF-8 is seen as itself.
inline Tree snapshot(const QString& root)
{
    Tree entries;
    const std::function<void(const QByteArray&, const QString&)> walk = [&](const QByteArray& folder,
                                                                             const QString& shownFolder) {
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
            return;
        QList<QByteArray> names;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(dir);
        for (const QByteArray& name : std::as_const(names)) {
            const QByteArray path = folder + '/' + name;
            const QString shown = shownFolder.isEmpty() ? shownName(name) : shownFolder + u'/' + shownName(name);
            struct stat info {};
            if (::lstat(path.constData(), &info) != 0)
                continue;
            if (S_ISLNK(info.st_mode)) {
                entries.insert(shown, "-> " + linkTarget(path));
            } else if (S_ISDIR(info.st_mode)) {
                entries.insert(shown, "<dir>");
                walk(path, shown);
            } else {
                entries.insert(shown, fileBytes(path));
            }
        }
    };
    walk(QFile::encodeName(root), QString());
    return entries;
}

// Makes a file whose path is given as the system's bytes, for names no QString can hold.
inline bool writeNativeFile(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

} // namespace platform::testing
