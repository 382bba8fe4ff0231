#pragma once

#include <QString>
#include <QStringList>

// A browser window's hidden file list: the names of the files directly in one folder whose
// names match one of its masks, hidden files too, sorted as the file search sorts a folder's
// files. It shows nothing; the folder query reads it.
class FileListBox {
public:
    // Masks joined by ";" ("*.mp3;*.m3u"), read as the file search reads them (letter case
    // ignored); "*.*" at first. Setting it reads the folder again.
    const QString& Pattern() const { return pattern_; }
    void setPattern(const QString& cPattern);
    // The folder; setting it reads its files, error 76 when it is not a folder.
    const QString& Path() const { return path_; }
    void setPath(const QString& cPath);

    int ListCount() const { return static_cast<int>(files_.size()); }
    // The name of file nIndex, from 0.
    QString List(int nIndex) const { return files_.value(nIndex); }

private:
    // The names in folder that match the pattern; false when the folder cannot be read.
    bool read(const QString& folder, QStringList& files) const;

    QString pattern_ = QStringLiteral("*.*");
    QString path_;
    QStringList files_;
};
