#pragma once

#include <QString>

// The catalogue rows of one folder's files as an SQL condition on MP3Files, for rescans and
// for the rows a refresh must leave alone. With bRecurse the rows of every folder below it
// count too. Folder compares exactly, so the condition matches this folder's name whatever
// characters it holds ("Mix_1", "Mix #1" and "Mix [1]" only themselves) and is read from the
// index "Folder" as ranges, never by a walk of the whole table. The root "/" holds the rows
// whose Folder is "" (see CataloguePath.h).
QString FolderRowsCondition(const QString& cFolder, bool bRecurse);

// The clause that keeps a statement to one file type: " AND Playlist = False" for exactly
// "Music File", " AND Playlist = True" for exactly "Playlist", nothing for any other text.
QString FileTypeClause(const QString& cFileType);
