#include "platform/files/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace ScratchFiles = platform::ScratchFiles;

namespace {

constexpr uid_t kNobody = 65534;

// What a killed compaction and killed whole-file writes leave goes; everything else beside
// them stays, whatever its name resembles.
TEST(ScratchFiles, OnlyLeftoversOfTheProgramsOwnWritesAreRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString catalogue = dir.filePath(u"Jubilox.ledra"_s);
    const QString tree = dir.filePath(u"TreeViewFile.txt"_s);
    QByteArray made = ScratchFiles::catalogueTemplate(catalogue);
    const int fd = ::mkstemp(made.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(QFile::decodeName(made).startsWith(dir.filePath(u".Jubilox.ledra.compact-"_s)));

    const auto touch = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    };
    const QStringList leftovers{u".Jubilox.ledra.compact-Ab12Cd"_s, u"TreeViewFile.txt.sRKMJg"_s,
                                u"Jubilox.ledra.000000"_s};
    const QStringList others{
        u"Jubilox.ledra"_s,                  // the catalogue itself
        u"TreeViewFile.txt"_s,               // the work file itself
        u".Jubilox.ledra.compact-Ab12C"_s,   // five characters
        u".Jubilox.ledra.compact-Ab12Cde"_s, // seven
        u".Jubilox.ledra.compact-Ab_2Cd"_s,  // not a letter or digit
        u".Other.ledra.compact-Ab12Cd"_s,    // another catalogue
        u"TreeViewFile.txt.backup.1"_s,      // the user's own
        u"TreeViewFileXtxt.sRKMJg"_s,        // the dot is a dot
        u"MP3Clip.txt.sRKMJg"_s,             // beside a file not named
    };
    for (const QString& name : leftovers + others)
        ASSERT_TRUE(touch(name)) << name.toStdString();
    // Names of theirs on what is not a file of this user.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"TreeViewFile.txt.Folder"_s));
    ASSERT_TRUE(QFile::link(dir.filePath(u"Jubilox.ledra"_s), dir.filePath(u".Jubilox.ledra.compact-LinkTo"_s)));
    const bool root = ::getuid() == 0;
    if (root) {
        ASSERT_TRUE(touch(u".Jubilox.ledra.compact-Theirs"_s));
        ASSERT_EQ(::chown(QFile::encodeName(dir.filePath(u".Jubilox.ledra.compact-Theirs"_s)), kNobody, kNobody), 0);
    }
    QDir(dir.path()).mkdir(u"sub"_s);
    ASSERT_TRUE(touch(u"sub/.Jubilox.ledra.compact-Ab12Cd"_s));

    EXPECT_EQ(ScratchFiles::removeLeftovers({catalogue, tree}), leftovers.size() + 1);
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QStringList expected = others + QStringList{u"TreeViewFile.txt.Folder"_s, u".Jubilox.ledra.compact-LinkTo"_s, u"sub"_s};
    if (root)
        expected.append(u".Jubilox.ledra.compact-Theirs"_s);
    expected.sort();
    EXPECT_EQ(left.join(u" | "_s).toStdString(), expected.join(u" | "_s).toStdString());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"sub/.Jubilox.ledra.compact-Ab12Cd"_s)));
}

} // namespace
