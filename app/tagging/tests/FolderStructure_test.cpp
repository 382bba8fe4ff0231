/*
 * Checks FolderStructure::TargetFolder, which turns a folder structure, an artist and album, and
 * the file's own path into the folder a file belongs in. The root is either "CurrentFolder",
 * meaning the file's folder in any letter case, or a path written out. Each bracketed token after
 * the root adds one level in the order written. Each table of cases goes through expectFolders
 * with a NameCleanup built from the replacement option; an empty option drops forbidden
 * characters, and "space" puts a space in place of each.
 */
#include "app/tagging/FolderStructure.h"
#include "app/tagging/NameCleanup.h"
#include "app/tagging/NameFormat.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds from UTF-16 literals so that the Cyrillic and other non-ASCII cases reach the code
// unchanged.
QString q(const char16_t* text) { return QString::fromUtf16(text); }

// One row: the structure, the two values, the file whose folder "CurrentFolder" means, and the
// folder expected.
struct FolderCase {
    const char16_t* structure;
    const char16_t* artist;
    const char16_t* album;
    const char16_t* file;
    const char16_t* folder;
};

// Runs every row from first up to last against one cleanup; a failure names the structure and both
// values.
void expectFolders(const FolderCase* first, const FolderCase* last, const QString& cRepBox)
{
    const NameCleanup cleanup(cRepBox);
    for (const FolderCase* c = first; c != last; ++c) {
        // The first value is left empty; the tables vary only artist and album.
        const TokenValues values{{}, q(c->artist), q(c->album)};
        EXPECT_EQ(FolderStructure::TargetFolder(q(c->structure), values, q(c->file), cleanup), q(c->folder))
            << q(c->structure).toStdString() << " with " << q(c->artist).toStdString() << " / "
            << q(c->album).toStdString();
    }
}

TEST(FolderStructure, TheRootTakesALevelForEachTokenInTheirOrder)
{
    const FolderCase cases[] = {
        {u"CurrentFolder/[Artist]/[Album]/Filename.mp3", u"Queen", u"Innuendo", u"/In/x.mp3", u"/In/Queen/Innuendo"},
        {u"/Music/[Album]/[Artist]/Filename.mp3", u"Queen", u"Innuendo", u"/In/x.mp3", u"/Music/Innuendo/Queen"},
        {u"currentfolder/[Album]/Filename.mp3", u"Queen", u"Innuendo", u"/In/x.mp3", u"/In/Innuendo"},
        {u"CurrentFolder/[Artist]/Filename.mp3", u"Queen", u"", u"/x.mp3", u"/Queen"},
        {u"/Music/[Artist]/[Album]/Filename.mp3", u"Сплин", u"Гранатовый альбом", u"/In/x.mp3",
         u"/Music/Сплин/Гранатовый альбом"},
        // Without a token every file goes into the root itself.
        {u"CurrentFolder/Filename.mp3", u"Queen", u"Innuendo", u"/In/x.mp3", u"/In"},
        {u"/Music/Filename.mp3", u"Queen", u"Innuendo", u"/In/x.mp3", u"/Music"},
        // An empty value drops its level.
        {u"/Music/[Artist]/[Album]/Filename.mp3", u"", u"Innuendo", u"/In/x.mp3", u"/Music/Innuendo"},
        {u"/Music/[Artist]/[Album]/Filename.mp3", u"  ", u"", u"/In/x.mp3", u"/Music"},
        {u"/Music/[Artist]/Filename.mp3", u" Queen ", u"", u"/In/x.mp3", u"/Music/Queen"},
        // Characters a name may not hold leave the values; "/" never makes a level of its own.
        {u"/Music/[Artist]/[Album]/Filename.mp3", u"AC/DC", u"Live: 1991?", u"/In/x.mp3", u"/Music/ACDC/Live 1991"},
        {u"/Music/[Artist]/Filename.mp3", u"/", u"", u"/In/x.mp3", u"/Music"},
    };
    // With no replacement, forbidden characters are dropped: "AC/DC" gives "ACDC", and a lone "/"
    // gives nothing, so that level goes.
    expectFolders(std::begin(cases), std::end(cases), {});

    const FolderCase spaced[] = {
        {u"/Music/[Artist]/[Album]/Filename.mp3", u"AC/DC", u"Live: 1991?", u"/In/x.mp3", u"/Music/AC DC/Live  1991"},
    };
    // With "space", "Live: 1991?" becomes "Live  1991 ": the colon leaves a second space beside
    // the one there already, and the space left for "?" is trimmed from the end.
    expectFolders(std::begin(spaced), std::end(spaced), u"space"_s);
}

TEST(FolderStructure, ARootHoldingBracketsKeepsItsPlace)
{
    // Brackets and even a token's name inside the root are kept as literal text. Only the levels
    // after the root are read as tokens, in any letter case, and a root may hold any number of
    // brackets.
    const FolderCase cases[] = {
        {u"/Music [Live]/[Artist]/Filename.mp3", u"Queen", u"Innuendo", u"/In/a.mp3", u"/Music [Live]/Queen"},
        {u"/Music]/[Album]/[Artist]/Filename.mp3", u"Queen", u"Innuendo", u"/In/a.mp3", u"/Music]/Innuendo/Queen"},
        {u"/x[/[Artist]/Filename.mp3", u"Queen", u"Innuendo", u"/In/a.mp3", u"/x[/Queen"},
        {u"/Music [Live]/Filename.mp3", u"Queen", u"Innuendo", u"/In/a.mp3", u"/Music [Live]"},
        {u"/[Artist] fans/[Album]/Filename.mp3", u"Queen", u"Innuendo", u"/In/a.mp3", u"/[Artist] fans/Innuendo"},
        // More brackets than a name format may hold.
        {u"/a[1]/b[2]/c[3]/d[4]/[Artist]/[Album]/Filename.mp3", u"Queen", u"Innuendo", u"/In/a.mp3",
         u"/a[1]/b[2]/c[3]/d[4]/Queen/Innuendo"},
        {u"CurrentFolder/[Artist]/Filename.mp3", u"Queen", u"", u"/In [2]/a.mp3", u"/In [2]/Queen"},
        {u"/Music/[artist]/[ALBUM]/Filename.mp3", u"Queen", u"Innuendo", u"/In/a.mp3", u"/Music/Queen/Innuendo"},
    };
    expectFolders(std::begin(cases), std::end(cases), {});
}

TEST(FolderStructure, NoValueTakesAFileOutOfItsRoot)
{
    // Values of dots only, after cleanup and trimming, are dropped so no level can lead up or stay
    // put. "../etc" loses its "/" and becomes "..etc", which is kept, as is "R.E.M.", while "..."
    // is dropped.
    const FolderCase cases[] = {
        {u"/Music/[Artist]/[Album]/Filename.mp3", u"..", u"x", u"/In/a.mp3", u"/Music/x"},
        {u"/Music/[Artist]/[Album]/Filename.mp3", u".", u" .. ", u"/In/a.mp3", u"/Music"},
        {u"/Music/[Artist]/[Album]/Filename.mp3", u"../..", u"../etc", u"/In/a.mp3", u"/Music/..etc"},
        {u"/Music/[Artist]/[Album]/Filename.mp3", u"R.E.M.", u"...", u"/In/a.mp3", u"/Music/R.E.M."},
        {u"CurrentFolder/[Artist]/Filename.mp3", u"..", u"", u"/In/a.mp3", u"/In"},
    };
    expectFolders(std::begin(cases), std::end(cases), {});

    const FolderCase spaced[] = {
        {u"/Music/[Album]/[Artist]/Filename.mp3", u"../..", u". /.", u"/In/a.mp3", u"/Music"},
    };
    // With spaces, "../.." becomes ".. .." and ". /." becomes ". ."; both are still only dots and
    // spaces, so the file stays in "/Music".
    expectFolders(std::begin(spaced), std::end(spaced), u"space"_s);
}

} // namespace
