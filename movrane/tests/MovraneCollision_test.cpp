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
    QList<int> answers;
    std::int32_t result;
    QStringList boxes;
    Tree target; // the destination folder afterwards
    Tree source; // the source folder afterwards
    QList<QByteArray> replaced; // bytes the user agreed to give up
};

const QString kError = u"File Operation Error"_s;
const QString kReplaceFile = u"Confirm File Replace"_s;
const QString kReplaceFolder = u"Confirm Folder Replace"_s;

const Tree kNewFile = {{u"item.txt"_s, "new"}};
const Tree kNewFolder = {{u"item"_s, "<dir>"}, {u"item/a.txt"_s, "new-a"}, {u"item/b.txt"_s, "new-b"}};
const Tree kOldFile = {{u"item.txt"_s, "old"}};
const Tree kOldFolder = {{u"item"_s, "<dir>"}, {u"item/a.txt"_s, "old-a"}, {u"item/c.txt"_s, "old-c"}};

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
        case Placement::SameFileSystem: targetBase = path(u"dst"_s); break;
        case Placement::SimulatedOther:
            platform::FileFaults::limitRename(platform::RenameLimit::CrossDevice);
            targetBase = path(u"dst"_s);
            break;
        case Placement::OtherFileSystem: {
            struct stat a {};
            struct stat b {};
            if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &a) != 0
                || ::stat(QFile::encodeName(other.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
                GTEST_SKIP() << "no second file system at /dev/shm";
            targetBase = other.filePath(u"dst"_s);
            break;
        }
        }
    }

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
        const bool folderThere = c.folder == (c.existing != Existing::OtherKind);
        const QString there = target + u'/' + (c.existing == Existing::OtherCase ? name.toUpper() : name);
        if (c.existing == Existing::None)
            return;
        if (folderThere) {
            writeFile(there + u"/a.txt"_s, "old-a");
            writeFile(there + u"/c.txt"_s, "old-c");
        } else {
            writeFile(there, "old");
        }
    }

    QTemporaryDir other{u"/dev/shm/jx-movrane-XXXXXX"_s};
    QString targetBase;
};

TEST_P(CollisionTest, NothingIsReplacedWithoutAYesAndNoBytesAreLost)
{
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
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(u"src"_s + QString::number(n));
        const QString target = targetBase + QString::number(n++);
        prepare(c, source, target);
        presenter.boxes.clear();
        presenter.answers = c.answers;
        const auto before = checksums({source, target});

        const QString from = source + (c.folder ? u"/item"_s : u"/item.txt"_s);
        const clsMovrane movrane;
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
        for (const QByteArray& bytes : c.replaced)
            replaced.append(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
        EXPECT_EQ(lostBytes(before, checksums({source, target})), replaced);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, CollisionTest,
                         ::testing::Values(Placement::SameFileSystem, Placement::OtherFileSystem,
                                           Placement::SimulatedOther),
                         [](const ::testing::TestParamInfo<Placement>& param) {
                             switch (param.param) {
                             case Placement::SameFileSystem: return std::string("SameFileSystem");
                             case Placement::OtherFileSystem: return std::string("OtherFileSystem");
                             case Placement::SimulatedOther: return std::string("SimulatedOther");
                             }
                             return std::string();
                         });

} // namespace
