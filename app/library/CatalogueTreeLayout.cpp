/*
 * Turns the node file's lines into the ordered list of nodes a catalogue tree should hold.
 * LayOutCatalogueTree splits each line into parent key, key and text, and hands it to a Layout.
 * The Layout decides from the two-character kinds at the front of both keys, and from the options,
 * whether the line gives a node and under which parent. It keeps the nodes built so far and the
 * set of keys already taken, so the first node with a key wins. finish then drops A-Z folders left
 * without an artist, when the options ask for that.
 */
#include "app/library/CatalogueTreeLayout.h"

#include "common/clsString.h"

#include <QSet>

#include <cstdint>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace modMP3Browser {

namespace {

const QString kFolderImage = u"Closed"_s;
const QString kOpenFolderImage = u"Open"_s;
const QString kArtistImage = u"Artist"_s;
const QString kAlbumImage = u"Album"_s;
const QString kRootImage = u"Collection"_s;

struct NodeLine {
    QString parentKey;
    QString key;
    QString text;
};

// Keys never hold "|", a text may: it is the rest of the line.
NodeLine splitLine(const QString& line)
{
    // Items count from 1. The text takes every item from the third up to the largest 16-bit index,
    // so a "|" inside the text stays part of it.
    const clsString str;
    return {str.TextItem(line, u"|"_s, 1), str.TextItem(line, u"|"_s, 2),
            str.TextItems(line, u"|"_s, 3, std::numeric_limits<std::int16_t>::max())};
}

class Layout {
public:
    explicit Layout(const CatalogueTreeOptions& options) : options_(options) {}

    // Example: "rt|ar|Artists" has parent kind "rt" and kind "ar", so it goes to placeBranch. A
    // parent kind matched by no branch, or a branch whose browse option is off, gives no node.
    void place(const NodeLine& line)
    {
        const QString parentKind = line.parentKey.left(2);
        const QString kind = line.key.left(2);
        // A parent key of kind "xx" marks the root: it goes at the top level, with an empty
        // parent, whatever the options say.
        if (parentKind == u"xx"_s)
            add(QString(), line, kRootImage, kRootImage);
        else if (parentKind == u"rt"_s)
            placeBranch(line, kind);
        else if (parentKind == u"ar"_s)
            placeUnderArtists(line, kind);
        else if (parentKind == u"al"_s && options_.browseAlbums)
            placeMember(line, kind == u"al"_s, kAlbumImage, kAlbumImage, options_.hideCompilationArtists);
        else if (parentKind == u"ge"_s && options_.browseGenres)
            placeMember(line, kind == u"ge"_s, kFolderImage, kOpenFolderImage, options_.hideGenreArtists);
        else if (parentKind == u"co"_s && options_.browseCompilations)
            placeMember(line, kind == u"co"_s, kAlbumImage, kAlbumImage, options_.hideCompilationArtists);
    }

    CatalogueTreeLayout finish()
    {
        // Pruning applies only when artists are shown, their A-Z folders are not hidden, and empty
        // folders are to go.
        if (options_.browseArtists && !options_.hideAtoZ && options_.hideEmptyAtoZ)
            dropEmptyAtoZFolders();
        return std::move(layout_);
    }

private:
    void placeBranch(const NodeLine& line, const QString& kind)
    {
        // A branch right under the root is kept only when its own browse option is on; any other
        // kind under the root is dropped.
        const bool shown = (kind == u"ar"_s && options_.browseArtists) || (kind == u"al"_s && options_.browseAlbums)
            || (kind == u"ge"_s && options_.browseGenres) || (kind == u"co"_s && options_.browseCompilations)
            || (kind == u"zz"_s && options_.browseAllTracks);
        if (shown)
            add(line.parentKey, line, kFolderImage, kOpenFolderImage);
    }

    // The Artists branch and every artist below it: A-Z folders, artists, albums of artists.
    void placeUnderArtists(const NodeLine& line, const QString& kind)
    {
        if (!options_.browseArtists)
            return;
        if (kind == u"az"_s) {
            if (!options_.hideAtoZ)
                add(line.parentKey, line, kFolderImage, kOpenFolderImage);
        } else if (kind == u"ar"_s) {
            // The third character of an artist's key is its initial group, as in its folder's key.
            const QString parent = options_.hideAtoZ ? line.parentKey : u"az"_s + line.key.mid(2, 1);
            add(parent, line, kArtistImage, kArtistImage);
        } else if (kind == u"aa"_s && !options_.hideArtistAlbums) {
            add(line.parentKey, line, kAlbumImage, kAlbumImage);
        }
    }

    // A branch's own members, and the artists below them unless those are hidden.
    void placeMember(const NodeLine& line, bool member, const QString& image, const QString& selectedImage,
                     bool hideArtists)
    {
        if (member)
            add(line.parentKey, line, image, selectedImage);
        else if (!hideArtists)
            add(line.parentKey, line, kArtistImage, kArtistImage);
    }

    void add(const QString& parentKey, const NodeLine& line, const QString& image, const QString& selectedImage)
    {
        // Each repeat of a key is recorded, so a key that appears three times is listed twice in
        // repeatedKeys.
        if (keys_.contains(line.key)) {
            layout_.repeatedKeys.append(line.key);
            return;
        }
        keys_.insert(line.key);
        // Nodes keep the order of their lines, so a child listed before its parent's line comes
        // before it here too.
        layout_.nodes.push_back({parentKey, line.key, line.text, image, selectedImage});
    }

    void dropEmptyAtoZFolders()
    {
        QSet<QString> parents;
        for (const TreeNodeEntry& node : layout_.nodes)
            parents.insert(node.parentKey);
        // One pass is enough: the children of an A-Z folder are artists, which this pass never
        // removes.
        std::erase_if(layout_.nodes, [&](const TreeNodeEntry& node) {
            return node.key.startsWith(u"az"_s) && !parents.contains(node.key);
        });
    }

    // Held by reference, so the options must outlive the Layout. LayOutCatalogueTree keeps it
    // within its own call.
    const CatalogueTreeOptions& options_;
    CatalogueTreeLayout layout_;
    QSet<QString> keys_;
};

} // namespace

CatalogueTreeLayout LayOutCatalogueTree(const QStringList& lines, const CatalogueTreeOptions& options)
{
    Layout layout(options);
    for (const QString& line : lines)
        layout.place(splitLine(line));
    return layout.finish();
}

} // namespace modMP3Browser
