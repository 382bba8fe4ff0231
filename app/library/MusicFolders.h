#pragma once

#include <QList>
#include <QString>

// One record of the music folder list (settings list FolderLocations): the folder, "Recurse" or
// "No Recurse", "Active" or "Not Active".
struct MusicFolder {
    QString cFolder;
    bool bRecurse = false;
    bool bActive = false;
};

// The records of the list as the list editor's reader gives them, joined by Tab, in list order.
// Fields are trimmed; any text but "recurse" and "active" (letter case ignored) counts as no.
QList<MusicFolder> ReadMusicFolders(const QString& cRecords);
