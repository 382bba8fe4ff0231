#include "movrane/FolderNames.h"

#include "movrane/ShellPath.h"
#include "platform/files/FileSystem.h"

#include <QFile>
#include <QList>

FolderNames FolderNames::of(const QString& folder)
{
    FolderNames result;
    QList<QByteArray> names;
    platform::FileSystem::namesIn(QFile::encodeName(folder), names);
    for (const QByteArray& name : std::as_const(names)) {
        const QString text = QFile::decodeName(name);
        (QFile::encodeName(text) == name ? result.names : result.notText).append(text);
    }
    return result;
}

// Such a name always reads with a U+FFFD, so that no other path needs its folder listed.
bool FolderNames::readsAsNotText(const QString& path)
{
    const QString name = ShellPath::nameOf(path);
    return name.contains(QChar::ReplacementCharacter) && !ShellPath::isTaken(path)
           && of(ShellPath::folderOf(path)).notText.contains(name);
}
