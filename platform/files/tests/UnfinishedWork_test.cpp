#include "platform/files/UnfinishedWork.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <list>
#include <utility>

#include <sys/stat.h>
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
    UnfinishedWork::finish("move", [&](const QList<QByteArray>& fields) {
        moves.append(fields);
        return platform::FileResult::success();
    });
    EXPECT_EQ(moves.size(), 2);
    EXPECT_TRUE(moves.contains(QList<QByteArray>{"from", "copy", "to"}));
    EXPECT_TRUE(moves.contains(QList<QByteArray>{}));
    EXPECT_EQ(notes().size(), 2);

    QList<QList<QByteArray>> tails;
    UnfinishedWork::finish("tail", [&](const QList<QByteArray>& fields) {
        tails.append(fields);
        return platform::FileResult::success();
    });
    EXPECT_EQ(tails, (QList<QList<QByteArray>>{{"path", binary}})) << "the whole copy, not the one cut short";
    EXPECT_TRUE(notes().isEmpty());
}

// A note whose work cannot be done now stays, with the reason handed back; the rest go.
TEST_F(Notes, ANoteStaysUntilItsWorkIsOver)
{
    leaveNotes({{"move", {"later"}}, {"move", {"now"}}});
    const platform::FileResult notYet{platform::kErrPathNotFound, u"a disk not attached"_s};
    for (int start = 0; start < 2; ++start) {
        const QList<platform::FileResult> kept = UnfinishedWork::finish("move", [&](const QList<QByteArray>& fields) {
            return fields.first() == "later" ? notYet : platform::FileResult::success();
        });
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.first().description, notYet.description);
        EXPECT_EQ(notes().size(), 1);
    }
}

// Notes are the program's own files: what stands in their place under a note's name (a
// link, a FIFO, another user's file), or a notes folder that is a link, is never read, never
// waited on, and left as it is.
TEST_F(Notes, OnlyTheUsersOwnRegularFilesAreRead)
{
    leaveNotes({{"move", {"whole"}}});
    const QString folder = home.filePath(u"Unfinished"_s);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(u"secret"_s);
    QFile::copy(folder + u'/' + notes().first(), target);
    ASSERT_TRUE(QFile::link(target, folder + u"/move-Linked"_s));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + u"/move-FifoAb"_s).constData(), 0600), 0);
    if (::getuid() == 0) {
        QFile::copy(target, folder + u"/move-Theirs"_s);
        ASSERT_EQ(::chown(QFile::encodeName(folder + u"/move-Theirs"_s).constData(), 65534, 65534), 0);
    }
    const QStringList strangers = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).filter(
        QRegularExpression(u"Linked|Fifo|Theirs"_s));

    int handed = 0;
    UnfinishedWork::finish("move", [&](const QList<QByteArray>&) {
        ++handed;
        return platform::FileResult::success();
    });
    EXPECT_EQ(handed, 1) << "the one note the program wrote";
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), strangers);
    EXPECT_TRUE(QFile::exists(target));

    // The notes folder itself a link to a folder of notes: nothing there is read.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    QFile::copy(target, elsewhere.filePath(u"move-Abc123"_s));
    UnfinishedWork::finish("move", [&](const QList<QByteArray>&) {
        ++handed;
        return platform::FileResult::success();
    });
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(QFile::exists(elsewhere.filePath(u"move-Abc123"_s)));
}

} // namespace
