#include "platform/files/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace
