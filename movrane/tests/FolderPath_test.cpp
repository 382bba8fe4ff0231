#include "movrane/tests/MovraneTestFiles.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/DiskSteps.h"
#include "platform/testing/KilledRuns.h"
#include "platform/testing/Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace movrane::testing;

namespace {

// A move from another file system into folders made for it puts the name of each folder made on
// the disk before a source goes: a power cut would otherwise leave the moved file in a folder
// that no folder above it names.
TEST(FolderPathTest, AMoveFromAnotherDiskPutsTheFoldersMadeForItOnTheDiskBeforeItsSourceGoes)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"strace"_s, "strace"));
    if (!platform::testing::straceRuns())
        GTEST_SKIP() << "strace cannot trace a child here (the machine does not allow ptrace)";
    const platform::testing::ApplicationHome home;
    const QTemporaryDir dir;
    ASSERT_TRUE(home.isValid() && dir.isValid());
    // As the system names the folders it changes.
    const QString top = QFileInfo(dir.path()).canonicalFilePath();
    const QString to = top + u"/to"_s;
    // The folder move makes its destination itself, then moves what its source holds into it.
    const struct {
        const char* what;
        QString from;
        QString target;
        QString way;
        QString moved;
    } moves[] = {
        {"a file", top + u"/src/b.mp3"_s, to + u"/new/deeper/b.mp3"_s, u"across"_s, to + u"/new/deeper/b.mp3"_s},
        {"a folder", top + u"/src"_s, to + u"/new/deeper/src"_s, u"across"_s, to + u"/new/deeper/src/b.mp3"_s},
        {"what a folder holds, into a folder made just before", top + u"/src/*"_s, to + u"/new"_s, u"into-made"_s,
         to + u"/new/b.mp3"_s},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.what);
        ASSERT_TRUE(QDir(to).removeRecursively() && QDir().mkpath(to));
        writeFile(top + u"/src/b.mp3"_s, "the song");
        const platform::testing::DiskSteps run(QCoreApplication::applicationDirPath() + u"/jx_replace_work"_s,
                                               {u"move"_s, move.from, move.target, move.way});
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_EQ(platform::testing::notesBrokenByPowerCut(run, QFileInfo(home.path()).canonicalFilePath(), to)
                      .join(u'\n')
                      .toStdString(),
                  "");
        EXPECT_FALSE(QFileInfo::exists(top + u"/src/b.mp3"_s));
        EXPECT_TRUE(QFileInfo(move.moved).exists());
    }
}

} // namespace
