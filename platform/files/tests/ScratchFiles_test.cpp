#include "platform/files/ScratchFiles.h"

#include "platform/files/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace ScratchFiles = platform::ScratchFiles;

namespace {

constexpr uid_t kNobody = 65534;

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

QStringList entries(const QString& folder)
{
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    return left;
}

TEST(ScratchFiles, NamesAreHiddenMarkedAndOfTheirKind)
{
    const QString catalogue = u"/data/Jubilox.ledra"_s;
    EXPECT_EQ(ScratchFiles::nameTemplate(catalogue, ScratchFiles::kCompact), "/data/.Jubilox.ledra.jubilox-compact-XXXXXX");
    EXPECT_EQ(ScratchFiles::noteFile(catalogue, "renames"), u"/data/.Jubilox.ledra.jubilox-renames"_s);
    // A hidden file's names are not hidden twice.
    EXPECT_EQ(ScratchFiles::nameTemplate(u"/data/.note"_s, ScratchFiles::kSave), "/data/.note.jubilox-save-XXXXXX");

    const QByteArray drawn = ScratchFiles::randomName(catalogue, ScratchFiles::kMove);
    EXPECT_TRUE(ScratchFiles::isNameOf(drawn, catalogue, ScratchFiles::kMove)) << drawn.toStdString();
    EXPECT_NE(drawn, ScratchFiles::randomName(catalogue, ScratchFiles::kMove));
    struct Case {
        QByteArray path;
        bool ours;
    };
    const Case cases[] = {
        {"/data/.Jubilox.ledra.jubilox-move-Ab12Cd", true},
        {"/data/.Jubilox.ledra.jubilox-move-Ab12C", false},    // five characters
        {"/data/.Jubilox.ledra.jubilox-move-Ab12Cde", false},  // seven
        {"/data/.Jubilox.ledra.jubilox-move-Ab_2Cd", false},   // not a letter or digit
        {"/data/.Jubilox.ledra.jubilox-save-Ab12Cd", false},   // another kind
        {"/other/.Jubilox.ledra.jubilox-move-Ab12Cd", false},  // another folder
        {"/data/Jubilox.ledra", false},                        // the file itself
        {"/data/Jubilox.ledra.backup", false},                 // the user's copy
        {"/data/sub/../.Jubilox.ledra.jubilox-move-Ab12Cd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScratchFiles::isNameOf(c.path, catalogue, ScratchFiles::kMove), c.ours) << c.path.toStdString();

    // A long name is cut, and still leaves room for the rest within the system's 255 bytes.
    const QString longName = u"/data/"_s + QString(250, u'é');
    const QByteArray name = ScratchFiles::nameTemplate(longName, ScratchFiles::kSave).mid(6);
    EXPECT_LE(name.size(), 255);
}

// What killed writes leave goes; everything else beside them stays, the user's own copies
// above all, whatever their names resemble.
TEST(ScratchFiles, OnlyLeftoversOfTheProgramsOwnWorkAreRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString catalogue = dir.filePath(u"Jubilox.ledra"_s);
    const QString tree = dir.filePath(u"TreeViewFile.txt"_s);
    const QStringList leftovers{
        u".Jubilox.ledra.jubilox-compact-Ab12Cd"_s,
        u".Jubilox.ledra.jubilox-compact-Ab12Cd-journal"_s, // SQLite's, beside a new catalogue
        u".Jubilox.ledra.jubilox-compact-Xy34Zw-wal"_s,
        u".Jubilox.ledra.jubilox-compact-Xy34Zw-shm"_s,
        u".TreeViewFile.txt.jubilox-save-sRKMJg"_s,
        u".Jubilox.ledra.jubilox-compacted.jubilox-save-000000"_s, // beside the catalogue's note
        u".TreeViewFile.txt.jubilox-from.jubilox-save-q1W2e3"_s,
    };
    const QStringList others{
        u"Jubilox.ledra"_s,
        u"TreeViewFile.txt"_s,
        u"Jubilox.ledra.backup"_s, // the user's own copies
        u"Jubilox.ledra.2024v1"_s,
        u"TreeViewFile.txt.mylist"_s,
        u"Jubilox.ledra.jubilox-compact-Ab12Cd"_s,    // not hidden
        u".Jubilox.ledra.compact-Ab12Cd"_s,           // not marked
        u".Jubilox.ledra.jubilox-compact-Ab12C"_s,    // five characters
        u".Jubilox.ledra.jubilox-compact-Ab12Cd-old"_s,
        u".Jubilox.ledra.jubilox-move-Ab12Cd"_s,      // a move's copy is its note's to judge
        u".Jubilox.ledra.jubilox-compacted"_s,        // a note, not new content
        u".Jubilox.ledra.jubilox-renames"_s,
        u".Other.ledra.jubilox-compact-Ab12Cd"_s,     // another file's
        u".MP3Clip.txt.jubilox-save-sRKMJg"_s,        // beside a file not named
    };
    for (const QString& name : leftovers + others)
        ASSERT_TRUE(touch(dir.filePath(name))) << name.toStdString();
    // Names of theirs on what is not a file of this user.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u".TreeViewFile.txt.jubilox-save-Folder"_s));
    ASSERT_TRUE(QFile::link(catalogue, dir.filePath(u".Jubilox.ledra.jubilox-compact-LinkTo"_s)));
    QStringList expected = others + QStringList{u".TreeViewFile.txt.jubilox-save-Folder"_s,
                                                u".Jubilox.ledra.jubilox-compact-LinkTo"_s, u"sub"_s};
    if (::getuid() == 0) {
        const QString theirs = dir.filePath(u".Jubilox.ledra.jubilox-compact-Theirs"_s);
        ASSERT_TRUE(touch(theirs));
        ASSERT_EQ(::chown(QFile::encodeName(theirs), kNobody, kNobody), 0);
        expected.append(u".Jubilox.ledra.jubilox-compact-Theirs"_s);
    }
    QDir(dir.path()).mkdir(u"sub"_s);
    ASSERT_TRUE(touch(dir.filePath(u"sub/.Jubilox.ledra.jubilox-compact-Ab12Cd"_s)));
    // A killed look into a copy of the catalogue leaves its folder with the copy in it; one
    // that holds anything but files of this user stays, with that.
    const QString work = u".Jubilox.ledra.jubilox-work-Wk12Ab"_s;
    ASSERT_TRUE(QDir(dir.path()).mkdir(work));
    for (const QString& name : {u"Jubilox.ledra"_s, u"Jubilox.ledra-wal"_s, u"Jubilox.ledra-shm"_s, u"Jubilox.ldb"_s})
        ASSERT_TRUE(touch(dir.filePath(work + u'/' + name)));
    const QString holding = u".Jubilox.ledra.jubilox-work-Hd34Cd"_s;
    ASSERT_TRUE(QDir(dir.path()).mkpath(holding + u"/inner"_s));
    ASSERT_TRUE(touch(dir.filePath(holding + u"/Jubilox.ledra"_s)));
    expected.append(holding);
    // Never through a link: the folder it names keeps its files.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"linked"_s));
    ASSERT_TRUE(touch(dir.filePath(u"linked/Jubilox.ledra"_s)));
    ASSERT_TRUE(QFile::link(dir.filePath(u"linked"_s), dir.filePath(u".Jubilox.ledra.jubilox-work-LnkDir"_s)));
    expected.append({u"linked"_s, u".Jubilox.ledra.jubilox-work-LnkDir"_s});

    EXPECT_EQ(ScratchFiles::removeLeftovers({catalogue, tree}), leftovers.size() + 1);
    expected.sort();
    EXPECT_EQ(entries(dir.path()).join(u" | "_s).toStdString(), expected.join(u" | "_s).toStdString());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"sub/.Jubilox.ledra.jubilox-compact-Ab12Cd"_s)));
    EXPECT_EQ(entries(dir.filePath(holding)), QStringList{u"inner"_s});
    EXPECT_TRUE(QFile::exists(dir.filePath(u"linked/Jubilox.ledra"_s)));
}

// A catalogue that is a link has its new content made beside the file it names, where a
// killed compaction leaves it.
TEST(ScratchFiles, LeftoversBesideTheFileALinkNamesAreRemovedToo)
{
    QTemporaryDir data;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(data.isValid() && elsewhere.isValid());
    const QString real = elsewhere.filePath(u"music.ledra"_s);
    ASSERT_TRUE(touch(real));
    const QString catalogue = data.filePath(u"Jubilox.ledra"_s);
    ASSERT_TRUE(QFile::link(real, catalogue));
    const QStringList left{u".music.ledra.jubilox-compact-Ab12Cd"_s, u".music.ledra.jubilox-compact-Ab12Cd-journal"_s};
    for (const QString& name : left)
        ASSERT_TRUE(touch(elsewhere.filePath(name)));
    ASSERT_TRUE(touch(elsewhere.filePath(u"music.ledra.backup"_s)));

    EXPECT_EQ(ScratchFiles::removeLeftovers({catalogue}), 2);
    EXPECT_EQ(entries(elsewhere.path()), (QStringList{u"music.ledra"_s, u"music.ledra.backup"_s}));
}

// A folder the program keeps files of its own in (playlists, window descriptions) loses what
// killed whole-file writes left there, whatever file they were for; a write under way, of this
// process or another, holds its new content, which stays, and so does anything not the
// program's own.
TEST(ScratchFiles, WhatKilledWritesLeftInAFolderOfTheProgramsGoesButNotAWriteUnderWay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList leftovers{
        u".Rock.m3u.jubilox-save-Ab12Cd"_s,
        u".0a1b2c3d.window.jubilox-save-q1W2e3"_s,
        u".Jubilox.ini.jubilox-save-000000"_s,
    };
    const QStringList others{
        u"Rock.m3u"_s,
        u"Rock.m3u.jubilox-save-Ab12Cd"_s,      // not hidden
        u".Rock.m3u.jubilox-save-Ab12C"_s,      // five characters
        u".Rock.m3u.jubilox-save-Ab12Cd.mine"_s,
        u".Rock.m3u.jubilox-move-Ab12Cd"_s,     // a move's copy is its note's to judge
        u".Rock.m3u.jubilox-compact-Ab12Cd"_s,
        u"..jubilox-save-Ab12Cd"_s,              // no file's
    };
    for (const QString& name : leftovers + others)
        ASSERT_TRUE(touch(dir.filePath(name))) << name.toStdString();
    QStringList expected = others;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(u".Pop.m3u.jubilox-save-FiFo00"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath(u"Rock.m3u"_s), dir.filePath(u".Pop.m3u.jubilox-save-LinkTo"_s)));
    expected << u".Pop.m3u.jubilox-save-FiFo00"_s << u".Pop.m3u.jubilox-save-LinkTo"_s;
    if (::getuid() == 0) {
        const QString theirs = dir.filePath(u".Pop.m3u.jubilox-save-Theirs"_s);
        ASSERT_TRUE(touch(theirs));
        ASSERT_EQ(::chown(QFile::encodeName(theirs), kNobody, kNobody), 0);
        expected.append(u".Pop.m3u.jubilox-save-Theirs"_s);
    }
    platform::SaveFile underWay(dir.filePath(u"Jazz.m3u"_s));
    ASSERT_TRUE(underWay.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_EQ(underWay.write("#EXTM3U\n"), 8);
    expected.append(QFileInfo(underWay.fileName()).fileName());

    // Another process's cleanup meets the same hold.
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(ScratchFiles::removeSaveLeftoversIn(dir.path()) == leftovers.size() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expected.sort();
    EXPECT_EQ(entries(dir.path()).join(u" | "_s).toStdString(), expected.join(u" | "_s).toStdString());

    EXPECT_EQ(ScratchFiles::removeSaveLeftoversIn(dir.path()), 0);
    ASSERT_TRUE(underWay.commit());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"Jazz.m3u"_s)));
}

} // namespace
