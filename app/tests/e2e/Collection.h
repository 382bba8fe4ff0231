#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace e2e {

// A hand-made file of the collection and what its tag says.
struct HardCase {
    QString path; // relative to the collection
    QString artist;
    QString title;
};

// The music a new user brings: a tree of generated albums, singles and playlists, plus files
// whose names or tags are hard for a program (quotes, "[", "#", "%", "_", letters outside
// Latin-1, no tag at all, a Lyrics3 block holding names longer than the tag's fields).
class Collection {
public:
    // Writes about `count` generated files and the hard cases into `folder`; false, with the
    // reason in error(), when that fails.
    bool make(const QString& folder, int count);

    QString folder() const { return folder_; }
    QString error() const { return error_; }
    // Full paths of every music file and playlist in the folder now, sorted, as a refresh is to
    // find them.
    QStringList musicFiles() const;
    const QList<HardCase>& hardCases() const { return hardCases_; }

private:
    bool writeHardCases();

    QString folder_;
    QString error_;
    QList<HardCase> hardCases_;
};

} // namespace e2e
