#include "platform/files/UnfinishedWork.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <list>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace UnfinishedWork = platform::UnfinishedWork;

namespace {

class Notes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("JUBILOX_HOME", QFile::encodeName(home.path()));
    }
    void TearDown() override { qunsetenv("JUBILOX_HOME"); }

    QStringList notes() const
    {
        return QDir(home.filePath(u"Unfinished"_s)).entryList(QDir::Files | QDir::Hidden);
    }

    // The notes a killed run leaves: each written, then the process ends with them open.
    static void leaveNotes(const QList<std::pair<QByteArray, QList<QByteArray>>>& made)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            std::list<UnfinishedWork::Note> open;
            for (const auto& [kind, fields] : made)
                open.emplace_back(kind, fields);
            std::raise(SIGKILL);
        }
        ::waitpid(child, nullptr, 0);
    }

    QTemporaryDir home;
};

TEST_F(Notes, ANoteLastsAsLongAsItsWork)
{
    {
        const UnfinishedWork::Note note("move", {"a", "b"});
        EXPECT_EQ(notes().size(), 1);
    }
    EXPECT_TRUE(notes().isEmpty());
}

// Each note of the kind asked for is handed over whole and then removed; a note cut short is
// only removed, and notes of another kind are left for their own owner.
TEST_F(Notes, TheNextStartGetsEachNoteOfItsKindOnce)
{
    const QByteArray binary("\0\n\xff tail", 8);
    leaveNotes({{"move", {"from", "copy", "to"}}, {"tail", {"path", binary}}, {"move", {}}});
    ASSERT_EQ(notes().size(), 3);
    QFile cut(home.filePath(u"Unfinished/"_s + notes().filter(u"tail-"_s).first()));
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    const QByteArray whole = cut.readAll();
    QFile::copy(cut.fileName(), home.filePath(u"Unfinished/tail-Cut123"_s));
    cut.resize(whole.size() - 1);
    cut.close();

    QList<QList<QByteArray>> moves;
    UnfinishedWork::finish("move", [&](const QList<QByteArray>& fields) { moves.append(fields); });
    EXPECT_EQ(moves.size(), 2);
    EXPECT_TRUE(moves.contains(QList<QByteArray>{"from", "copy", "to"}));
    EXPECT_TRUE(moves.contains(QList<QByteArray>{}));
    EXPECT_EQ(notes().size(), 2);

    QList<QList<QByteArray>> tails;
    UnfinishedWork::finish("tail", [&](const QList<QByteArray>& fields) { tails.append(fields); });
    EXPECT_EQ(tails, (QList<QList<QByteArray>>{{"path", binary}})) << "the whole copy, not the one cut short";
    EXPECT_TRUE(notes().isEmpty());
}

} // namespace
