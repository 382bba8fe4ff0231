#include "app/library/modMP3Browser.h"

#include "app/library/NodeFileWriter.h"
#include "app/library/modWorkFiles.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsProfile.h"
#include "ledra/clsLedraRecordSet.h"
#include "platform/core/CaseFold.h"
#include "platform/core/CurrentError.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VariantText.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace modMP3Browser {

std::int32_t nNodeKeyCounter = 0;

namespace {

const QString kSource = u"Jubilox"_s;
const QString kDefaultRootText = u"Yep!, This Is Your Music Collection"_s;

// Names group without regard to letter case, as the catalogue compares its tag texts and as
// the keys are folded, so that two spellings of one name never give two nodes with one key.
// A group shows the spelling of its row catalogued first (the one with the lowest MP3ID gives
// every other column), so the tree does not change its spelling as files come and go. Names
// that sort as equal come in a fixed order, so the same catalogue always gives the same file.
const QString kArtistsSQL =
    u"SELECT 'ar', 'ar' & [ArtistAlphaGroup] & [Artist] AS Expr2, MP3Files.Artist, Min(MP3ID) FROM MP3Files "
    "GROUP BY MP3Files.Artist, MP3Files.ArtistAlphaGroup ORDER BY MP3Files.Artist, MP3Files.ArtistAlphaGroup"_s;
const QString kArtistAlbumsSQL =
    u"SELECT 'ar' & [ArtistAlphaGroup] & [Artist] AS Expr1, 'aa', MP3Files.Album, Min(MP3ID) FROM MP3Files "
    "GROUP BY MP3Files.Artist, MP3Files.ArtistAlphaGroup, MP3Files.Album "
    "ORDER BY MP3Files.Album, MP3Files.Artist, MP3Files.ArtistAlphaGroup"_s;
const QString kAlbumsSQL = u"SELECT Album, Artist, Min(MP3ID) FROM MP3Files WHERE Playlist = FALSE "
                           "GROUP BY Album, Artist ORDER BY Album, Artist"_s;
const QString kGenresSQL =
    u"SELECT 'ge' AS Expr1, 'ge' & Genre AS Expr2, Genre, Min(MP3ID) FROM MP3Files GROUP BY Genre ORDER BY Genre"_s;
const QString kGenreArtistsSQL = u"SELECT 'ge' & Genre AS Expr2, 'ga', Artist, Min(MP3ID) FROM MP3Files "
                                 "GROUP BY Genre, Artist ORDER BY Artist, Genre"_s;

// The node file being written: FillTreeViewNodeFile opens it, its steps write to it.
NodeFileWriter* openNodeFile = nullptr;

class NodeFileOpen {
public:
    explicit NodeFileOpen(NodeFileWriter& file) { openNodeFile = &file; }
    ~NodeFileOpen() { openNodeFile = nullptr; }
    NodeFileOpen(const NodeFileOpen&) = delete;
    NodeFileOpen& operator=(const NodeFileOpen&) = delete;
};

NodeFileWriter& nodeFile()
{
    if (openNodeFile == nullptr)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return *openNodeFile;
}

QString columnText(const platform::Recordset& rs, int column) { return platform::variantText(rs.Fields(column).Value()); }

void reportError(const QString& procedure)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(procedure);
}

void writeFixedNodes(NodeFileWriter& file, const QString& rootText)
{
    file.writeNode(u"xx"_s, u"rt"_s, rootText);
    file.writeNode(u"rt"_s, u"ar"_s, u"Artists"_s);
    file.writeNode(u"rt"_s, u"al"_s, u"Albums"_s);
    file.writeNode(u"rt"_s, u"ge"_s, u"Genres"_s);
    file.writeNode(u"rt"_s, u"co"_s, u"Compilations"_s);
    file.writeNode(u"rt"_s, u"zz"_s, u"All Tracks"_s);
    file.writeNode(u"ar"_s, u"az~"_s, u"~"_s);
    file.writeNode(u"ar"_s, u"az0"_s, u"0-9"_s);
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        file.writeNode(u"ar"_s, u"az"_s + QChar(letter), QString(QChar(letter)));
}

// One album: its line under Albums and, when it has several artists, its line under
// Compilations and its artists under both.
void writeAlbum(NodeFileWriter& file, const QString& album, const QString& lastArtist, const QStringList& artists)
{
    const QString albumId = u"N#"_s + NextNodeKey();
    const bool compilation = artists.size() > 1;
    file.writeNode(u"al"_s, u"al"_s + albumId, album + u" :- "_s + (compilation ? u"Various Artists"_s : lastArtist));
    if (!compilation)
        return;
    file.writeNode(u"co"_s, u"co"_s + albumId, album);
    for (qsizetype i = 0; i < artists.size(); ++i) {
        const QString position = QString::number(i + 1);
        file.writeNode(u"al"_s + albumId, u"la"_s + position + albumId, artists.at(i));
        file.writeNode(u"co"_s + albumId, u"ca"_s + position + albumId, artists.at(i));
    }
}

} // namespace

QString NextNodeKey()
{
    nNodeKeyCounter = platform::checkedInt32(static_cast<long long>(nNodeKeyCounter) + 1, kSource);
    return QString::number(nNodeKeyCounter);
}

void FillTreeViewNodeFile(platform::Database& dbCatalogue)
{
    const clsMouse mouse;
    try {
        mouse.HourGlassOn(platform::kTrue);
        NodeFileWriter file(modWorkFiles::cTreeViewFile);
        const NodeFileOpen open(file);
        QString rootText = clsProfile().GetINIString(QString(), u"Options"_s, u"RootText"_s);
        if (rootText.isEmpty())
            rootText = kDefaultRootText;
        writeFixedNodes(file, rootText);
        FillTreeViewNodeFileGroup(dbCatalogue, kArtistsSQL, platform::kTrue);
        FillTreeViewNodeFileGroup(dbCatalogue, kArtistAlbumsSQL, platform::kFalse);
        FillTreeViewNodeFileAlbumArtist(dbCatalogue);
        FillTreeViewNodeFileGroup(dbCatalogue, kGenresSQL, platform::kTrue);
        FillTreeViewNodeFileGroup(dbCatalogue, kGenreArtistsSQL, platform::kFalse);
        file.finish();
        mouse.HourGlassOff();
    } catch (...) {
        // The report takes back the busy level this write holds.
        reportError(u"FillTreeViewNodeFile"_s);
    }
}

void FillTreeViewNodeFileGroup(platform::Database& dbCatalogue, const QString& cSQL, platform::Flag bKeepKeys)
{
    const clsMouse mouse;
    platform::Recordset rs;
    try {
        // A busy level of its own, for its report to take back: otherwise the report would
        // take the writer's, and the writer's end the caller's.
        mouse.HourGlassOn(platform::kTrue);
        NodeFileWriter& file = nodeFile();
        rs = dbCatalogue.OpenRecordset(cSQL, platform::DbOpen::kForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString parentKey = columnText(rs, 0);
            QString nodeKey = columnText(rs, 1);
            // The counter moves on for every row, also for one that gives no line.
            if (!platform::isSet(bKeepKeys))
                nodeKey += NextNodeKey();
            const QString text = columnText(rs, 2);
            if (!parentKey.isEmpty() && !nodeKey.isEmpty() && !text.isEmpty())
                file.writeNode(parentKey, nodeKey, text);
        }
        rs.Close();
        mouse.HourGlassOff();
    } catch (...) {
        clsLedraRecordSet().RSClose(rs);
        reportError(u"FillTreeViewNodeFileGroup"_s);
    }
}

void FillTreeViewNodeFileAlbumArtist(platform::Database& dbCatalogue)
{
    const clsMouse mouse;
    platform::Recordset rs;
    try {
        mouse.HourGlassOn(platform::kTrue);
        NodeFileWriter& file = nodeFile();
        // Rows come by album, then artist; the rows of one album, whatever its letter case,
        // are consecutive.
        rs = dbCatalogue.OpenRecordset(kAlbumsSQL, platform::DbOpen::kForwardOnly);
        QString album;
        QString artist;
        QStringList artists;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString rowAlbum = columnText(rs, 0);
            const QString rowArtist = columnText(rs, 1);
            if (!artists.isEmpty() && !platform::equalsCaseFolded(rowAlbum, album)) {
                writeAlbum(file, album, artist, artists);
                artists.clear();
            }
            if (artists.isEmpty() || !platform::equalsCaseFolded(rowArtist, artist))
                artists.append(rowArtist);
            album = rowAlbum;
            artist = rowArtist;
        }
        if (!artists.isEmpty())
            writeAlbum(file, album, artist, artists);
        rs.Close();
        mouse.HourGlassOff();
    } catch (...) {
        clsLedraRecordSet().RSClose(rs);
        reportError(u"FillTreeViewNodeFileAlbumArtist"_s);
    }
}

} // namespace modMP3Browser
