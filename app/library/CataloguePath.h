#pragma once

#include <QString>

// The path columns of a catalogue row. FullName = Folder & "/" & FileName holds for every row:
// a file in the root has the Folder "" (the root without its "/"), as a drive's root was kept
// as its bare drive.
struct CataloguePath {
    QString folder;
    QString fileName;
};

// The Folder and FileName of a file's full path.
CataloguePath splitCataloguePath(const QString& cFullName);
// The FullName of a row from its Folder and FileName.
QString joinCataloguePath(const QString& cFolder, const QString& cFileName);
// The Folder value that a folder's files carry: the root "/" is "", any other folder is
// itself. Queries on a folder's rows compare with this.
QString catalogueFolder(const QString& cFolder);
