#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Which branches and breakdowns the catalogue tree shows: the browser options of the settings
// file (section "frmMP3Browser|tvwMP3Browser", the setting's key beside each).
struct CatalogueTreeOptions {
    bool browseArtists = false;          // ar: Artists, its A-Z folders, artists, their albums
    bool browseAlbums = false;           // al: Albums, albums and their artists
    bool browseGenres = false;           // ge: Genres, genres and their artists
    bool browseCompilations = false;     // co: Compilations, compilations and their artists
    bool browseAllTracks = false;        // zz: All Tracks
    bool hideAtoZ = false;               // az1: artists right under Artists
    bool hideEmptyAtoZ = false;          // az2: no A-Z folder without an artist
    bool hideArtistAlbums = false;       // ar1: no albums under artists
    bool hideGenreArtists = false;       // ge1: no artists under genres
    bool hideCompilationArtists = false; // co1: no artists under compilations or multi-artist albums
};

// One node to add to a tree, as the last child of the node keyed parentKey (at the top level
// when that is empty). Images are keys of the browser's small icons.
struct TreeNodeEntry {
    QString parentKey;
    QString key;
    QString text;
    QString image;
    QString selectedImage;
};

// The catalogue tree as the node file's lines and the options shape it, without a widget.
struct CatalogueTreeLayout {
    // In the order they are added: a parent always before its children.
    std::vector<TreeNodeEntry> nodes;
    // Keys of nodes left out because an earlier node has the same key (a node file written
    // before keys were folded as the catalogue groups names), in the order of their lines.
    QStringList repeatedKeys;
};

namespace modMP3Browser {

// Lines as the node file holds them: the parent's key, "|", the node's key, "|", the node's
// text, which is the rest of the line, "|" and all. Lines that the options leave out, or that
// name a parent of no kind the tree knows, give no node; artists go under their A-Z folder
// unless the options hide those folders. A node whose key is taken already is left out, so
// one bad line never costs the rest of the tree.
CatalogueTreeLayout LayOutCatalogueTree(const QStringList& lines, const CatalogueTreeOptions& options);

} // namespace modMP3Browser
