#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <functional>

#include <unistd.h>

namespace platform::testing {

using Tree = QMap<QString, QByteArray>;

inline QByteArray linkTarget(const QString& path)
{
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target.data(), target.size());
    return target.left(length < 0 ? 0 : length);
}

// Everything below a folder as relative path -> content: file bytes, "-> target" for a
// link, "<dir>" for a folder, so one comparison covers names, kinds, links and bytes; empty
// when the folder is missing.
inline Tree snapshot(const QString& root)
{
    Tree entries;
    const QDir base(root);
    const std::function<void(const QString&)> walk = [&](const QString& folder) {
        const QDir::Filters filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        for (const QFileInfo& info : QDir(folder).entryInfoList(filter, QDir::Name)) {
            const QString name = base.relativeFilePath(info.filePath());
            if (info.isSymLink()) {
                entries.insert(name, "-> " + linkTarget(info.filePath()));
            } else if (info.isDir()) {
                entries.insert(name, "<dir>");
                walk(info.filePath());
            } else {
                QFile file(info.filePath());
                entries.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
            }
        }
    };
    walk(root);
    return entries;
}

} // namespace platform::testing
