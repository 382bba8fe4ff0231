#include "app/library/modMP3Browser.h"

#include "app/library/NodeFileOrigin.h"
#include "app/library/NodeFileWriter.h"
#include "app/library/modWorkFiles.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsProfile.h"
#include "platform/core/CaseFold.h"
#include "platform/core/CurrentError.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/Database.h"
#include "platform/files/FileIdentity.h"

#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace modMP3Browser {

std::int32_t nNodeKeyCounter = 0;

namespace {

const QString kSource = u"Jubilox"_s;
const QString kDefaultRootText = u"Yep!, This Is Your Music Collection"_s;

// Names group without regard to letter case, as the catalogue compares its tag texts and as
// the keys are folded, so that two spellings of one name never give two nodes with one key.
// A group shows the spelling of its row catalogued first, so the tree does not change its
// spelling as files come and go. Its lines come in the order of the group's names, which
// never sort as equal, so the same catalogue always gives the same file.
using Name = NodeNames::Column;
const NodeFileGroup kArtists = {
    {Name::kArtist, Name::kArtistAlphaGroup}, u"ar"_s, {}, u"ar"_s, {Name::kArtistAlphaGroup, Name::kArtist},
    Name::kArtist};
const NodeFileGroup kArtistAlbums = {{Name::kAlbum, Name::kArtist, Name::kArtistAlphaGroup},
                                     u"ar"_s,
                                     {Name::kArtistAlphaGroup, Name::kArtist},
                                     u"aa"_s,
                                     {},
                                     Name::kAlbum};
const NodeFileGroup kGenres = {{Name::kGenre}, u"ge"_s, {}, u"ge"_s, {Name::kGenre}, Name::kGenre};
const NodeFileGroup kGenreArtists = {
    {Name::kArtist, Name::kGenre}, u"ge"_s, {Name::kGenre}, u"ga"_s, {}, Name::kArtist};

QString namedKey(const NodeNames& names, qsizetype row, const QString& start, const std::vector<Name>& columns)
{
    QString key = start;
    for (const Name column : columns)
        key += names.text(row, column);
    return key;
}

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

// Failures reported while the node file is written: a file written with one is not whole.
int reportedFailures = 0;

void reportError(const QString& procedure)
{
    ++reportedFailures;
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(procedure);
}

// What the node file was last written from, and the file as it was written. The same content
// under the same root text gives the same tree, but for the numbers of its generated keys,
// whose values nothing depends on: a refresh that changed nothing leaves the file as it is.
class LastNodeFile {
public:
    struct Source {
        QString file;
        std::uint64_t content = 0;
        QString rootText;
        bool operator==(const Source&) const = default;
    };

    // A file put in its place, rewritten or removed since is another file.
    bool holds(const Source& source) const
    {
        return source_ && *source_ == source && !written_.isEmpty() && written_ == platform::fileIdentity(source.file);
    }
    void wrote(const Source& source)
    {
        source_ = source;
        written_ = platform::fileIdentity(source.file);
    }
    void forget() { source_.reset(); }

private:
    std::optional<Source> source_;
    QByteArray written_;
};

LastNodeFile lastNodeFile;

// What the node file is written from: the catalogue's content and the root text.
LastNodeFile::Source nodeFileSource(platform::Database& dbCatalogue)
{
    QString rootText = clsProfile().GetINIString(QString(), u"Options"_s, u"RootText"_s);
    if (rootText.isEmpty())
        rootText = kDefaultRootText;
    return {modWorkFiles::cTreeViewFile, dbCatalogue.contentVersion(), rootText};
}

// A node file that an earlier run wrote from this catalogue, which nothing has changed since
// its last compaction, holds for it as it stands.
bool writtenInAnEarlierRun(platform::Database& dbCatalogue, const LastNodeFile::Source& source)
{
    if (!dbCatalogue.isAsCompacted()
        || !NodeFileOrigin::matches(source.file, platform::fileIdentity(dbCatalogue.Name()),
                                    source.rootText))
        return false;
    lastNodeFile.wrote(source);
    return true;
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
        const LastNodeFile::Source source = nodeFileSource(dbCatalogue);
        if (lastNodeFile.holds(source) || writtenInAnEarlierRun(dbCatalogue, source)) {
            mouse.HourGlassOff();
            return;
        }
        lastNodeFile.forget();
        NodeFileOrigin::forget(source.file);
        const int failuresBefore = reportedFailures;
        NodeFileWriter file(modWorkFiles::cTreeViewFile);
        const NodeFileOpen open(file);
        writeFixedNodes(file, source.rootText);
        const NodeNames names(dbCatalogue);
        FillTreeViewNodeFileGroup(names, kArtists, platform::kTrue);
        FillTreeViewNodeFileGroup(names, kArtistAlbums, platform::kFalse);
        FillTreeViewNodeFileAlbumArtist(names);
        FillTreeViewNodeFileGroup(names, kGenres, platform::kTrue);
        FillTreeViewNodeFileGroup(names, kGenreArtists, platform::kFalse);
        file.finish();
        if (reportedFailures == failuresBefore)
            lastNodeFile.wrote(source);
        mouse.HourGlassOff();
    } catch (...) {
        // The report takes back the busy level this write holds.
        reportError(u"FillTreeViewNodeFile"_s);
    }
}

void KeepNodeFileForLaterRuns(platform::Database& dbCatalogue)
{
    try {
        const LastNodeFile::Source source = nodeFileSource(dbCatalogue);
        if (lastNodeFile.holds(source) && dbCatalogue.isAsCompacted())
            NodeFileOrigin::record(source.file, platform::fileIdentity(dbCatalogue.Name()),
                                   source.rootText);
    } catch (...) {
        // Not noted: the next run's first refresh writes the node file again.
    }
}

void FillTreeViewNodeFileGroup(const NodeNames& names, const NodeFileGroup& group, platform::Flag bKeepKeys)
{
    const clsMouse mouse;
    try {
        // A busy level of its own, for its report to take back: otherwise the report would
        // take the writer's, and the writer's end the caller's.
        mouse.HourGlassOn(platform::kTrue);
        NodeFileWriter& file = nodeFile();
        for (const qsizetype row : names.groups(group.columns, false)) {
            const QString parentKey = namedKey(names, row, group.parentKey, group.parentKeyNames);
            QString nodeKey = namedKey(names, row, group.nodeKey, group.nodeKeyNames);
            // The counter moves on for every group, also for one that gives no line.
            if (!platform::isSet(bKeepKeys))
                nodeKey += NextNodeKey();
            const QString& text = names.text(row, group.text);
            if (!parentKey.isEmpty() && !nodeKey.isEmpty() && !text.isEmpty())
                file.writeNode(parentKey, nodeKey, text);
        }
        mouse.HourGlassOff();
    } catch (...) {
        reportError(u"FillTreeViewNodeFileGroup"_s);
    }
}

void FillTreeViewNodeFileAlbumArtist(const NodeNames& names)
{
    const clsMouse mouse;
    try {
        mouse.HourGlassOn(platform::kTrue);
        NodeFileWriter& file = nodeFile();
        // Groups come by album, then artist; the groups of one album, whatever its letter
        // case, are consecutive.
        QString album;
        QString artist;
        QStringList artists;
        for (const qsizetype row : names.groups({Name::kAlbum, Name::kArtist}, true)) {
            const QString& rowAlbum = names.text(row, Name::kAlbum);
            const QString& rowArtist = names.text(row, Name::kArtist);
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
        mouse.HourGlassOff();
    } catch (...) {
        reportError(u"FillTreeViewNodeFileAlbumArtist"_s);
    }
}

} // namespace modMP3Browser
