/*
 * Parameterised tests run clsMovrane copies and moves into destinations that may already hold an
 * entry under the source's name, once for each Placement. Each case makes its own source and
 * target folders and gives the presenter a script of answers. It then checks the return code, the
 * titles of the boxes shown, the tree of both folders afterwards, and which contents vanished
 * between checksums taken before and after. The second test nests folders three deep. It checks
 * that entries answered No stay in the source and are reported through pLeftByAnswer.
 */
#include "movrane/clsMovrane.h"

#include "movrane/tests/MovraneTestFiles.h"
#include "platform/ui/MessagePresenter.h"

using namespace Qt::StringLiterals;
using namespace movrane::testing;
using platform::kFalse;
using platform::kTrue;
namespace Answer = platform::MessageResult;

namespace {

enum class Op { Copy, Move };
// What the destination folder already holds under the source's name.
enum class Existing { None, SameKind, OtherCase, OtherKind };

struct Case {
    const char* name;
    Op op;
    bool folder; // the source is the folder "item" (else the file "item.txt")
    Existing existing;
    bool confirm;
    bool preserve;
    // Answers the presenter gives, in order, one per box that asks.
    QList<int> answers;
    // Expected return: 0 on success, 58 when an entry is in the way with no question asked or the
    // kinds differ, 117 after No or Cancel at the top level.
    std::int32_t result;
    // Titles of every box shown, in the order shown.
    QStringList boxes;
    Tree target; // the destination folder afterwards
    Tree source; // the source folder afterwards
    QList<QByteArray> replaced; // bytes the user agreed to give up
};

// Box titles that boxTitles() is compared against.
const QString kError = u"File Operation Error"_s;
const QString kReplaceFile = u"Confirm File Replace"_s;
const QString kReplaceFolder = u"Confirm Folder Replace"_s;

// Trees map relative paths to contents, and "<dir>" marks a folder, as the expected trees below
// use it.
const Tree kNewFile = {{u"item.txt"_s, "new"}};
const Tree kNewFolder = {{u"item"_s, "<dir>"}, {u"item/a.txt"_s, "new-a"}, {u"item/b.txt"_s, "new-b"}};
const Tree kOldFile = {{u"item.txt"_s, "old"}};
const Tree kOldFolder = {{u"item"_s, "<dir>"}, {u"item/a.txt"_s, "old-a"}, {u"item/c.txt"_s, "old-c"}};

// Builds one expected tree from several, for cases where old and new entries sit side by side.
Tree joined(std::initializer_list<Tree> parts)
{
    Tree all;
    for (const Tree& part : parts)
        all.insert(part);
    return all;
}

// Where the destination lies: beside the source, on another file system (/dev/shm), or
// beside it with the file layer behaving as if it were another one.
enum class Placement { SameFileSystem, OtherFileSystem, SimulatedOther };

class CollisionTest : public Scratch, public ::testing::WithParamInterface<Placement> {
protected:
    void SetUp() override
    {
        Scratch::SetUp();
        switch (GetParam()) {
        // Each placement only picks targetBase; the source always stays under the scratch dir.
        case Placement::SameFileSystem: targetBase = path(u"dst"_s); break;
        case Placement::SimulatedOther:
            platform::FileFaults::limitRename(platform::RenameLimit::CrossDevice);
            targetBase = path(u"dst"_s);
            break;
        case Placement::OtherFileSystem: {
            struct stat a {};
            struct stat b {};
            // Equal st_dev means /dev/shm shares the scratch dir's file system, so the placement
            // would test nothing new, and the test is skipped.
            if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &a) != 0
                || ::stat(QFile::encodeName(other.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
                GTEST_SKIP() << "no second file system at /dev/shm";
            targetBase = other.filePath(u"dst"_s);
            break;
        }
        }
    }

    // Writes the new source entry and always creates the target folder, then puts the old entry
    // the case asks for in the way.
    void prepare(const Case& c, const QString& source, const QString& target) const
    {
        if (c.folder) {
            writeFile(source + u"/item/a.txt"_s, "new-a");
            writeFile(source + u"/item/b.txt"_s, "new-b");
        } else {
            writeFile(source + u"/item.txt"_s, "new");
        }
        QDir().mkpath(target);
        const QString name = c.folder ? u"item"_s : u"item.txt"_s;
        // Folder source with SameKind gives true; folder source with OtherKind gives false, so a
        // file named "item" is written; file source with OtherKind gives true, so a folder named
        // "item.txt" is made.
        const bool folderThere = c.folder == (c.existing != Existing::OtherKind);
        const QString there = target + u'/' + (c.existing == Existing::OtherCase ? name.toUpper() : name);
        // For None the target is left as an empty folder.
        if (c.existing == Existing::None)
            return;
        if (folderThere) {
            writeFile(there + u"/a.txt"_s, "old-a");
            writeFile(there + u"/c.txt"_s, "old-c");
        } else {
            writeFile(there, "old");
        }
    }

    // May fail where /dev/shm is missing; SetUp checks isValid before using it.
    QTemporaryDir other{u"/dev/shm/jx-movrane-XXXXXX"_s};
    QString targetBase;
};

TEST_P(CollisionTest, NothingIsReplacedWithoutAYesAndNoBytesAreLost)
{
    // Preserve takes the free name "item (2)" even with confirm on, so no box is shown. Names
    // differing only in case stand side by side, because paths compare exactly.
    const QList<Case> cases = {
        {"file, free name, copy", Op::Copy, false, Existing::None, false, false, {}, 0, {}, kNewFile, kNewFile, {}},
        {"file, free name, move", Op::Move, false, Existing::None, false, false, {}, 0, {}, kNewFile, {}, {}},
        {"file over file, no questions, copy", Op::Copy, false, Existing::SameKind, false, false, {}, 58, {kError},
         kOldFile, kNewFile, {}},
        {"file over file, no questions, move", Op::Move, false, Existing::SameKind, false, false, {}, 58, {kError},
         kOldFile, kNewFile, {}},
        {"file over file, No", Op::Copy, false, Existing::SameKind, true, false, {Answer::kNo}, 117, {kReplaceFile},
         kOldFile, kNewFile, {}},
        {"file over file, Cancel", Op::Move, false, Existing::SameKind, true, false, {Answer::kCancel}, 117,
         {kReplaceFile}, kOldFile, kNewFile, {}},
        {"file over file, Yes, copy", Op::Copy, false, Existing::SameKind, true, false, {Answer::kYes}, 0,
         {kReplaceFile}, kNewFile, kNewFile, {"old"}},
        {"file over file, Yes, move", Op::Move, false, Existing::SameKind, true, false, {Answer::kYes}, 0,
         {kReplaceFile}, kNewFile, {}, {"old"}},
        {"file over file, free name kept, copy", Op::Copy, false, Existing::SameKind, true, true, {}, 0, {},
         joined({kOldFile, {{u"item (2).txt"_s, "new"}}}), kNewFile, {}},
        {"file over file, free name kept, move", Op::Move, false, Existing::SameKind, false, true, {}, 0, {},
         joined({kOldFile, {{u"item (2).txt"_s, "new"}}}), {}, {}},
        {"file beside a name in other letter case", Op::Move, false, Existing::OtherCase, false, false, {}, 0, {},
         {{u"ITEM.TXT"_s, "old"}, {u"item.txt"_s, "new"}}, {}, {}},
        {"file over a folder", Op::Copy, false, Existing::OtherKind, true, false, {}, 58, {kError},
         {{u"item.txt"_s, "<dir>"}, {u"item.txt/a.txt"_s, "old-a"}, {u"item.txt/c.txt"_s, "old-c"}}, kNewFile, {}},

        {"folder, free name, copy", Op::Copy, true, Existing::None, false, false, {}, 0, {}, kNewFolder, kNewFolder,
         {}},
        {"folder, free name, move", Op::Move, true, Existing::None, false, false, {}, 0, {}, kNewFolder, {}, {}},
        {"folder over folder, no questions", Op::Move, true, Existing::SameKind, false, false, {}, 58, {kError},
         kOldFolder, kNewFolder, {}},
        {"folder over folder, merged, file replaced, copy", Op::Copy, true, Existing::SameKind, true, false,
         {Answer::kYes, Answer::kYes}, 0, {kReplaceFolder, kReplaceFile},
         {{u"item"_s, "<dir>"}, {u"item/a.txt"_s, "new-a"}, {u"item/b.txt"_s, "new-b"}, {u"item/c.txt"_s, "old-c"}},
         kNewFolder, {"old-a"}},
        {"folder over folder, merged, file kept, move", Op::Move, true, Existing::SameKind, true, false,
         {Answer::kYes, Answer::kNo}, 0, {kReplaceFolder, kReplaceFile},
         {{u"item"_s, "<dir>"}, {u"item/a.txt"_s, "old-a"}, {u"item/b.txt"_s, "new-b"}, {u"item/c.txt"_s, "old-c"}},
         {{u"item"_s, "<dir>"}, {u"item/a.txt"_s, "new-a"}}, {}},
        {"folder over folder, merged, file replaced, move", Op::Move, true, Existing::SameKind, true, false,
         {Answer::kYes, Answer::kYes}, 0, {kReplaceFolder, kReplaceFile},
         {{u"item"_s, "<dir>"}, {u"item/a.txt"_s, "new-a"}, {u"item/b.txt"_s, "new-b"}, {u"item/c.txt"_s, "old-c"}},
         {}, {"old-a"}},
        {"folder over folder, not merged", Op::Copy, true, Existing::SameKind, true, false, {Answer::kNo}, 117,
         {kReplaceFolder}, kOldFolder, kNewFolder, {}},
        {"folder over folder, cancelled at the first file", Op::Move, true, Existing::SameKind, true, false,
         {Answer::kYes, Answer::kCancel}, 117, {kReplaceFolder, kReplaceFile}, kOldFolder, kNewFolder, {}},
        {"folder over folder, free name kept", Op::Copy, true, Existing::SameKind, true, true, {}, 0, {},
         joined({kOldFolder,
                 {{u"item (2)"_s, "<dir>"}, {u"item (2)/a.txt"_s, "new-a"}, {u"item (2)/b.txt"_s, "new-b"}}}),
         kNewFolder, {}},
        {"folder beside a name in other letter case", Op::Copy, true, Existing::OtherCase, true, false, {}, 0, {},
         joined({kNewFolder, {{u"ITEM"_s, "<dir>"}, {u"ITEM/a.txt"_s, "old-a"}, {u"ITEM/c.txt"_s, "old-c"}}}),
         kNewFolder, {}},
        {"folder over a file", Op::Move, true, Existing::OtherKind, true, false, {}, 58, {kError},
         {{u"item"_s, "old"}}, kNewFolder, {}},
    };
    // Each case gets its own numbered source and target, so no case sees what an earlier one left.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(u"src"_s + QString::number(n));
        const QString target = targetBase + QString::number(n++);
        prepare(c, source, target);
        presenter.boxes.clear();
        presenter.answers = c.answers;
        // Taken before the run, so lostBytes can list contents that no longer exist anywhere
        // afterwards.
        const auto before = checksums({source, target});

        const QString from = source + (c.folder ? u"/item"_s : u"/item.txt"_s);
        const clsMovrane movrane;
        // Owner 0, no progress window, folders included, and messages on, so error boxes show up
        // in boxTitles().
        const std::int32_t result =
            c.op == Op::Copy ? movrane.MovraneCopy(0, from, target, kFalse, kTrue, platform::toFlag(c.confirm),
                                                   platform::toFlag(c.preserve), kTrue)
                             : movrane.MovraneMove(0, from, target, kFalse, kTrue, platform::toFlag(c.confirm),
                                                   platform::toFlag(c.preserve), kTrue);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(boxTitles(), c.boxes);
        EXPECT_EQ(snapshot(target), c.target);
        EXPECT_EQ(snapshot(source), c.source);
        QList<QByteArray> replaced;
        // Each expected lost content is put in the same form lostBytes returns: the first 12 hex
        // digits of its SHA-256.
        for (const QByteArray& bytes : c.replaced)
            replaced.append(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
        EXPECT_EQ(lostBytes(before, checksums({source, target})), replaced);
    }
}

// A folder moved into one that holds the same folders, answered Yes or No at each depth: what
// the user answers No to stays with the folders that hold it and is recorded as left by answer,
// everything else moves, a folder emptied goes, and no failure is shown.
TEST_P(CollisionTest, WhatIsAnsweredNoAtAnyDepthStaysAndAllElseMoves)
{
    // The source holds five files and the target three of them, so d.txt and z.txt move without a
    // question: three merge boxes and three file boxes in all.
    constexpr int Y = Answer::kYes;
    constexpr int N = Answer::kNo;
    const struct {
        const char* name;
        QList<int> answers; // merge item, item/a.txt, merge item/sub, item/sub/b.txt, merge item/sub/deep, its c.txt
        QStringList noes;   // in the order asked
        QStringList stays;  // in the source afterwards
        std::int32_t result;
    } cases[] = {
        {"Yes to all", {Y, Y, Y, Y, Y, Y}, {}, {}, 0},
        {"No at depth 1", {Y, N, Y, Y, Y, Y}, {u"item/a.txt"_s}, {u"item"_s, u"item/a.txt"_s}, 0},
        {"No at depth 2", {Y, Y, Y, N, Y, Y}, {u"item/sub/b.txt"_s}, {u"item"_s, u"item/sub"_s, u"item/sub/b.txt"_s},
         0},
        {"No at depth 3", {Y, Y, Y, Y, Y, N}, {u"item/sub/deep/c.txt"_s},
         {u"item"_s, u"item/sub"_s, u"item/sub/deep"_s, u"item/sub/deep/c.txt"_s}, 0},
        {"No to merging a subfolder", {Y, Y, N}, {u"item/sub"_s},
         {u"item"_s, u"item/sub"_s, u"item/sub/b.txt"_s, u"item/sub/deep"_s, u"item/sub/deep/c.txt"_s,
          u"item/sub/deep/d.txt"_s},
         0},
        {"No to merging a subfolder's subfolder", {Y, Y, Y, Y, N}, {u"item/sub/deep"_s},
         {u"item"_s, u"item/sub"_s, u"item/sub/deep"_s, u"item/sub/deep/c.txt"_s, u"item/sub/deep/d.txt"_s}, 0},
        {"No at every depth", {Y, N, Y, N, Y, N}, {u"item/a.txt"_s, u"item/sub/b.txt"_s, u"item/sub/deep/c.txt"_s},
         {u"item"_s, u"item/a.txt"_s, u"item/sub"_s, u"item/sub/b.txt"_s, u"item/sub/deep"_s,
          u"item/sub/deep/c.txt"_s},
         0},
        {"No to the folder itself", {N}, {u"item"_s},
         {u"item"_s, u"item/a.txt"_s, u"item/sub"_s, u"item/sub/b.txt"_s, u"item/sub/deep"_s,
          u"item/sub/deep/c.txt"_s, u"item/sub/deep/d.txt"_s, u"item/z.txt"_s},
         117},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(u"nested"_s + QString::number(n));
        const QString target = targetBase + u"-nested"_s + QString::number(n++);
        for (const QString& name : {u"a.txt"_s, u"sub/b.txt"_s, u"sub/deep/c.txt"_s, u"sub/deep/d.txt"_s, u"z.txt"_s})
            writeFile(source + u"/item/"_s + name, "new " + name.toUtf8());
        for (const QString& name : {u"a.txt"_s, u"sub/b.txt"_s, u"sub/deep/c.txt"_s})
            writeFile(target + u"/item/"_s + name, "old " + name.toUtf8());
        const Tree before = snapshot(source);
        Tree expected = snapshot(target);
        // Expected target: the old tree, plus each source entry not under a path answered No; an
        // entry already in the old tree takes the source's content.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const bool answeredNo = std::any_of(c.noes.cbegin(), c.noes.cend(), [&](const QString& no) {
                // Matching no + '/' makes "item/sub" cover "item/sub/b.txt" but not a sibling such
                // as "item/subx".
                return it.key() == no || it.key().startsWith(no + u'/');
            });
            if (!answeredNo)
                expected.insert(it.key(), it.value());
        }
        QStringList left;
        // Full source paths, in the order asked, as MovraneMove is expected to report them.
        for (const QString& no : c.noes)
            left.append(source + u'/' + no);
        presenter.boxes.clear();
        presenter.answers = c.answers;
        QStringList leftByAnswer;

        const std::int32_t result = clsMovrane().MovraneMove(0, source + u"/item"_s, target, kFalse, kTrue, kTrue,
                                                             kFalse, kTrue, &leftByAnswer);

        EXPECT_EQ(result, c.result);
        // A No leaves entries in place but is not a failure, so no error box may appear.
        EXPECT_FALSE(boxTitles().contains(kError));
        // Exactly as many boxes as scripted answers: after a No to a folder, nothing inside it is
        // asked about.
        EXPECT_EQ(presenter.boxes.size(), c.answers.size());
        EXPECT_EQ(leftByAnswer, left);
        // A folder stays only when it still holds something answered No; folders emptied by the
        // move are gone.
        EXPECT_EQ(snapshot(source).keys(), c.stays);
        EXPECT_EQ(snapshot(target), expected);
    }
}

// Runs every test once per placement, named after it in the test output.
INSTANTIATE_TEST_SUITE_P(Placements, CollisionTest,
                         ::testing::Values(Placement::SameFileSystem, Placement::OtherFileSystem,
                                           Placement::SimulatedOther),
                         [](const ::testing::TestParamInfo<Placement>& param) {
                             switch (param.param) {
                             case Placement::SameFileSystem: return std::string("SameFileSystem");
                             case Placement::OtherFileSystem: return std::string("OtherFileSystem");
                             case Placement::SimulatedOther: return std::string("SimulatedOther");
                             }
                             // Not reached for the three values above; it keeps a return on every
                             // path of the lambda.
                             return std::string();
                         });

} // namespace
