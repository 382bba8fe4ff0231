#include "platform/files/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::SaveFile;

namespace {

class SaveFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }

    static mode_t modeOf(const QString& file)
    {
        struct stat info {};
        ::stat(QFile::encodeName(file).constData(), &info);
        return info.st_mode & 07777;
    }

    QTemporaryDir dir;
};

// While written, the new content lies under a name only the program makes, hidden beside the
// file; the file itself reads as before until the commit puts the new content in its place.
TEST_F(SaveFiles, NewContentTakesTheFilesPlaceWholeAtCommit)
{
    write(u"list.m3u"_s, "old");
    ::chmod(QFile::encodeName(path(u"list.m3u"_s)).constData(), 0640);
    SaveFile file(path(u"list.m3u"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_EQ(file.write("new content"), 11);
    const QStringList writing = entries();
    ASSERT_EQ(writing.size(), 2);
    EXPECT_TRUE(writing[0].startsWith(u".list.m3u.jubilox-save-"_s)) << writing[0].toStdString();
    EXPECT_EQ(read(u"list.m3u"_s), "old");

    ASSERT_TRUE(file.commit());
    EXPECT_EQ(file.fileName().toStdString(), path(u"list.m3u"_s).toStdString());
    EXPECT_EQ(read(u"list.m3u"_s), "new content");
    EXPECT_EQ(entries(), QStringList{u"list.m3u"_s});
    EXPECT_EQ(modeOf(path(u"list.m3u"_s)), mode_t(0640)) << "the old file's permissions";
}

TEST_F(SaveFiles, AWriteGivenUpLeavesTheOldFileAndNothingBesideIt)
{
    write(u"list.m3u"_s, "old");
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "dropped");
        {
            SaveFile file(path(u"list.m3u"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("half");
            if (cancelled) {
                file.cancelWriting();
                EXPECT_FALSE(file.commit());
            }
        }
        EXPECT_EQ(read(u"list.m3u"_s), "old");
        EXPECT_EQ(entries(), QStringList{u"list.m3u"_s});
    }
    // Only a write that replaces the whole file is one.
    SaveFile file(path(u"list.m3u"_s));
    EXPECT_FALSE(file.open(QIODevice::ReadWrite));
    EXPECT_FALSE(file.open(QIODevice::WriteOnly | QIODevice::Append));
}

// Through a link the file it names is replaced, beside itself, and the link stays a link.
TEST_F(SaveFiles, ALinkStaysALinkToTheNewContent)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"real"_s));
    write(u"real/Jubilox.ini"_s, "old");
    ASSERT_TRUE(QFile::link(path(u"real/Jubilox.ini"_s), path(u"Jubilox.ini"_s)));
    SaveFile file(path(u"Jubilox.ini"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new");
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(QFileInfo(path(u"Jubilox.ini"_s)).isSymLink());
    EXPECT_EQ(read(u"real/Jubilox.ini"_s), "new");
    EXPECT_EQ(QDir(path(u"real"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"Jubilox.ini"_s});
}

TEST_F(SaveFiles, ANewFileGetsThePermissionsTheUsersMaskLeaves)
{
    const mode_t mask = ::umask(027);
    SaveFile file(path(u"new.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    ASSERT_TRUE(file.commit());
    ::umask(mask);
    EXPECT_EQ(modeOf(path(u"new.txt"_s)), mode_t(0640));
}

// Through a chain of links the file the last one names is written, made when it is not there
// yet, and every link of the chain stays a link.
TEST_F(SaveFiles, AChainOfLinksStaysAndTheFileTheLastNamesIsWritten)
{
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there ? "the file there" : "the file not there yet");
        QTemporaryDir chain;
        ASSERT_TRUE(chain.isValid());
        ASSERT_TRUE(QDir(chain.path()).mkdir(u"far"_s));
        const QString last = chain.filePath(u"far/c.m3u"_s);
        if (there) {
            QFile file(last);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Relative links, each from its own folder.
        ASSERT_TRUE(QFile::link(u"far/c.m3u"_s, chain.filePath(u"b.m3u"_s)));
        ASSERT_TRUE(QFile::link(u"b.m3u"_s, chain.filePath(u"a.m3u"_s)));
        SaveFile file(chain.filePath(u"a.m3u"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new");
        ASSERT_TRUE(file.commit());
        EXPECT_TRUE(QFileInfo(chain.filePath(u"a.m3u"_s)).isSymLink());
        EXPECT_TRUE(QFileInfo(chain.filePath(u"b.m3u"_s)).isSymLink());
        QFile written(last);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), "new");
        EXPECT_EQ(QDir(chain.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name),
                  (QStringList{u"a.m3u"_s, u"b.m3u"_s, u"far"_s}));
    }
}

// A file shared with a group (a playlist the members of "audio" read) stays the group's, and
// its owner's where the process may give it (as root).
TEST_F(SaveFiles, TheFileKeepsItsGroupAndOwner)
{
    uid_t owner = ::getuid();
    gid_t group = ::getgid();
    if (::getuid() == 0) {
        owner = 65534;
        group = 29;
    } else {
        gid_t groups[64];
        const int count = ::getgroups(64, groups);
        for (int i = 0; i < count && group == ::getgid(); ++i)
            group = groups[i];
        if (group == ::getgid())
            GTEST_SKIP() << "the user belongs to one group only";
    }
    write(u"shared.m3u"_s, "old");
    const QByteArray shared = QFile::encodeName(path(u"shared.m3u"_s));
    ASSERT_EQ(::chown(shared.constData(), owner, group), 0);
    ASSERT_EQ(::chmod(shared.constData(), 0640), 0);

    SaveFile file(path(u"shared.m3u"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new");
    ASSERT_TRUE(file.commit());
    struct stat info {};
    ASSERT_EQ(::stat(shared.constData(), &info), 0);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(read(u"shared.m3u"_s), "new");
}

// What a killed write of the file left beside it goes as the file is written whole again;
// what killed writes of other files left, and anything of the user's, stays.
TEST_F(SaveFiles, AWriteTakesAwayWhatKilledWritesOfTheFileLeftBesideIt)
{
    write(u"list.m3u"_s, "old");
    const QStringList killed{u".list.m3u.jubilox-save-Ab12Cd"_s, u".list.m3u.jubilox-save-000000"_s};
    const QStringList others{u".other.m3u.jubilox-save-Ab12Cd"_s, u"list.m3u.jubilox-save-Ab12Cd"_s,
                             u".list.m3u.jubilox-save-Ab12Cd.mine"_s, u"list.m3u"_s};
    for (const QString& name : killed + others)
        write(name, "left");
    SaveFile file(path(u"list.m3u"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new");
    ASSERT_TRUE(file.commit());
    QStringList expected = others;
    expected.sort();
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(read(u"list.m3u"_s), "new");
}

} // namespace
