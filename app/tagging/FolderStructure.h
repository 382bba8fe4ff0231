#pragma once

#include <QString>

class NameCleanup;
struct TokenValues;

// The folder-structure text: a root, then "/[Artist]" and "/[Album]" in the order the user
// added them (either, both or none), then "/Filename.mp3". The root is "CurrentFolder", each
// file's own folder, or an absolute folder.
class FolderStructure {
public:
    static const QString& cCurrentFolder();
    static const QString& cFileTail();

    // The folder that the file cFilePath moves to: the root with a level for the artist and for
    // the album, each cleaned up as a file name is; an empty value drops its level. The levels
    // are read off the end of the text, so a root may hold "[" and "]". The folder is given as
    // the file's path would give it, without a "/" at the end.
    static QString TargetFolder(const QString& cStructure, const TokenValues& values, const QString& cFilePath,
                                const NameCleanup& cleanup);
};
