#include "movrane/clsMovrane.h"

#include "movrane/ReplacedFile.h"
#include "movrane/tests/MovraneTestFiles.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/RuntimeError.h"
#include "platform/files/FileTree.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace movrane::testing;
using platform::kFalse;
using platform::kTrue;
using platform::testing::writeNativeFile;
namespace Answer = platform::MessageResult;

namespace {

const QString kSame = u"Source file(s) and Destination file(s) cannot be the same!"_s;

QWidget* progressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"frmMovraneProgress"_s && widget->isVisible())
            return widget;
    }
    return nullptr;
}

class MovraneTest : public Scratch {
protected:
    void SetUp() override
    {
        Scratch::SetUp();
        writeFile(path(u"music/a.mp3"_s), "a");
        writeFile(path(u"music/b [live] #2.mp3"_s), "b");
        writeFile(path(u"music/.hidden"_s), "h");
        writeFile(path(u"music/x*y.txt"_s), "star");
        writeFile(path(u"music/Ωmega/c.mp3"_s), "c");
    }

    std::int32_t copy(const QString& from, const QString& to, bool withFolders = true, bool preserve = false,
                      bool confirm = false, bool progress = false) const
    {
        return clsMovrane().MovraneCopy(0, from, to, platform::toFlag(progress), platform::toFlag(withFolders),
                                        platform::toFlag(confirm), platform::toFlag(preserve), kTrue);
    }
    std::int32_t move(const QString& from, const QString& to, bool confirm = false, bool progress = false) const
    {
        return clsMovrane().MovraneMove(0, from, to, platform::toFlag(progress), kTrue, platform::toFlag(confirm),
                                        kFalse, kTrue);
    }
};

TEST_F(MovraneTest, TheSameSourceAndTargetDoNothingAndAreNeverASuccess)
{
    const Tree before = snapshot(path(u"music"_s));
    EXPECT_EQ(copy(path(u"music/a.mp3"_s), path(u"music/a.mp3"_s)), 113);
    EXPECT_EQ(move(path(u"music"_s), path(u"music"_s)), 113);
    // The same file reached as the file's own folder.
    EXPECT_EQ(copy(path(u"music/a.mp3"_s), path(u"music"_s)), 113);
    EXPECT_EQ(move(path(u"music/*.mp3"_s), path(u"music"_s)), 113);
    EXPECT_EQ(snapshot(path(u"music"_s)), before);
    EXPECT_EQ(boxTitles().size(), 4);
    for (const platform::MessageBoxRequest& box : presenter.boxes) {
        EXPECT_EQ(box.title, u"File Operation Error"_s);
        EXPECT_EQ(box.text, kSame);
        EXPECT_EQ(box.style, platform::MessageStyle::kExclamation);
    }
    presenter.boxes.clear();
    EXPECT_EQ(clsMovrane().MovraneCopy(0, path(u"a"_s), path(u"a"_s), kFalse, kTrue, kFalse, kFalse, kFalse), 113);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(MovraneTest, ACopyBesideItselfTakesAFreeNameWhenAsked)
{
    EXPECT_EQ(copy(path(u"music/a.mp3"_s), path(u"music"_s), true, true), 0);
    EXPECT_EQ(copy(path(u"music/a.mp3"_s), path(u"music"_s), true, true), 0);
    EXPECT_EQ(copy(path(u"music/.hidden"_s), path(u"music"_s), true, true), 0);
    const Tree after = snapshot(path(u"music"_s));
    EXPECT_EQ(after.value(u"a (2).mp3"_s), "a");
    EXPECT_EQ(after.value(u"a (3).mp3"_s), "a");
    EXPECT_EQ(after.value(u".hidden (2)"_s), "h");
}

// A free name fits the folder whatever the name it is made from: a stem too long to take the
// number gives up its end, and an extension too long to leave room for the number once the stem
// is all gone gives up its end too, between characters. Every name that fits keeps its shape.
TEST_F(MovraneTest, AFreeNameFitsTheFolderWhateverTheName)
{
    const QString kanji(1, QChar(0x97F3)); // three bytes in UTF-8
    const struct {
        const char* what;
        QString name;
        QString freeName;
    } names[] = {
        {"a short name", u"a.mp3"_s, u"a (2).mp3"_s},
        {"a hidden name", u".hidden"_s, u".hidden (2)"_s},
        {"255 bytes", QString(251, u'n') + u".mp3"_s, QString(247, u'n') + u" (2).mp3"_s},
        {"255 bytes, a stem of 3 and a dot at the end", u"Vol"_s + QString(251, u'v') + u'.',
         u"Vol"_s + QString(247, u'v') + u" (2)."_s},
        {"254 bytes, the number just fits once the stem is gone", u"Vol. "_s + QString(249, u'v'),
         u" (2). "_s + QString(249, u'v')},
        {"255 bytes, the last dot near the start", u"Vol. 2 "_s + QString(248, u'v'),
         u" (2). 2 "_s + QString(247, u'v')},
        {"255 bytes, the extension ending in three-byte characters", u"Vol.xx"_s + kanji.repeated(83),
         u" (2).xx"_s + kanji.repeated(82)},
    };
    for (const auto& [what, name, freeName] : names) {
        SCOPED_TRACE(what);
        QDir(path(u"dst"_s)).removeRecursively();
        writeFile(path(u"dst/"_s + name), "mine");
        presenter.boxes.clear();
        EXPECT_EQ(copy(path(u"dst/"_s + name), path(u"dst"_s), true, true), 0) << boxTitles().join(u' ').toStdString();
        EXPECT_EQ(snapshot(path(u"dst"_s)), (Tree{{name, "mine"}, {freeName, "mine"}}));
        EXPECT_LE(QFile::encodeName(freeName).size(), 255);
    }
}

TEST_F(MovraneTest, ANameInOtherLetterCaseIsAnotherNameHere)
{
    EXPECT_EQ(copy(path(u"music/a.mp3"_s), path(u"music/A.mp3"_s)), 0);
    EXPECT_EQ(snapshot(path(u"music"_s)).value(u"A.mp3"_s), "a");
    EXPECT_EQ(snapshot(path(u"music"_s)).value(u"a.mp3"_s), "a");
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(MovraneTest, AMissingSourceOrUnusableTargetIsAnInvalidPath)
{
    writeFile(path(u"file"_s), "f");
    const QList<std::pair<QString, QString>> cases = {
        {path(u"music/gone.mp3"_s), path(u"dst"_s)},
        {path(u"music/*.flac"_s), path(u"dst"_s)},
        {path(u"nowhere/*.*"_s), path(u"dst"_s)},
        {path(u"music/a.mp3"_s), QString()},
        {path(u"music/*.mp3"_s), path(u"file"_s)}, // many entries cannot go into a file
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from.toStdString());
        presenter.boxes.clear();
        EXPECT_EQ(copy(from, to), 1026);
        EXPECT_EQ(move(from, to), 1026);
        ASSERT_EQ(presenter.boxes.size(), 2);
        EXPECT_EQ(presenter.boxes[0].text, u"Invalid Path or FileName \r\r"_s + from);
    }
    presenter.boxes.clear();
    EXPECT_EQ(clsMovrane().MovraneMove(0, path(u"music/gone"_s), path(u"dst"_s), kFalse, kTrue, kFalse, kFalse, kFalse),
              1026);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_TRUE(QFileInfo(path(u"file"_s)).isFile());
}

TEST_F(MovraneTest, APatternGoesIntoAFolderMadeLevelByLevel)
{
    EXPECT_EQ(copy(path(u"music/*.*"_s), path(u"new/level/files"_s), false), 0);
    EXPECT_EQ(snapshot(path(u"new/level/files"_s)).keys(),
              (QStringList{u".hidden"_s, u"a.mp3"_s, u"b [live] #2.mp3"_s, u"x*y.txt"_s}));
    EXPECT_EQ(copy(path(u"music/*"_s), path(u"all"_s)), 0);
    EXPECT_EQ(snapshot(path(u"all"_s)), snapshot(path(u"music"_s)));
    EXPECT_EQ(copy(path(u"music/?.mp3"_s), path(u"one"_s)), 0);
    EXPECT_EQ(snapshot(path(u"one"_s)).keys(), QStringList{u"a.mp3"_s});
    // A name that exists is itself, stars and all.
    QDir().mkpath(path(u"star"_s));
    EXPECT_EQ(copy(path(u"music/x*y.txt"_s), path(u"star"_s)), 0);
    EXPECT_EQ(snapshot(path(u"star"_s)).keys(), QStringList{u"x*y.txt"_s});
}

// As the file search reads a pattern, so that a move takes every file a search listed.
TEST_F(MovraneTest, APatternIgnoresLetterCaseButItsFolderDoesNot)
{
    writeFile(path(u"music/LOUD.MP3"_s), "loud");
    EXPECT_EQ(copy(path(u"MUSIC/*.mp3"_s), path(u"dst"_s)), 1026);
    EXPECT_EQ(move(path(u"music/*.mp3"_s), path(u"dst"_s)), 0);
    EXPECT_EQ(snapshot(path(u"dst"_s)).keys(), (QStringList{u"LOUD.MP3"_s, u"a.mp3"_s, u"b [live] #2.mp3"_s}));
    EXPECT_EQ(snapshot(path(u"music"_s)).keys(),
              (QStringList{u".hidden"_s, u"x*y.txt"_s, u"Ωmega"_s, u"Ωmega/c.mp3"_s}));
}

TEST_F(MovraneTest, MovingAFoldersContentsRenamesItInEffect)
{
    const Tree before = snapshot(path(u"music"_s));
    EXPECT_EQ(move(path(u"music/*.*"_s), path(u"renamed"_s)), 0);
    EXPECT_EQ(snapshot(path(u"renamed"_s)), before);
    EXPECT_TRUE(snapshot(path(u"music"_s)).isEmpty());
}

TEST_F(MovraneTest, DotDotAfterALinkIsTheParentOfWhereTheLinkLeads)
{
    writeFile(path(u"elsewhere/inner/x"_s), "x");
    QFile::link(path(u"elsewhere/inner"_s), path(u"music/inner-link"_s));
    EXPECT_EQ(copy(path(u"music/inner-link/../inner/x"_s), path(u"music/inner-link/.."_s)), 0);
    EXPECT_EQ(snapshot(path(u"elsewhere"_s)), (Tree{{u"inner"_s, "<dir>"}, {u"inner/x"_s, "x"}, {u"x"_s, "x"}}));
    EXPECT_FALSE(QFileInfo::exists(path(u"music/x"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"x"_s)));
}

TEST_F(MovraneTest, AFolderCannotGoIntoItself)
{
    const Tree before = snapshot(path(u"music"_s));
    EXPECT_EQ(copy(path(u"music"_s), path(u"music/Ωmega"_s)), 118);
    EXPECT_EQ(move(path(u"music"_s), path(u"music/Ωmega"_s)), 118);
    EXPECT_EQ(snapshot(path(u"music"_s)), before);
    ASSERT_EQ(presenter.boxes.size(), 2);
    EXPECT_EQ(presenter.boxes[0].text, u"Cannot copy \""_s + path(u"music"_s) + u"\" to \""_s
                                           + path(u"music/Ωmega/music"_s)
                                           + u"\":\rThe destination folder is inside the source folder."_s);
}

TEST_F(MovraneTest, AReplaceThatCannotFinishBringsTheOldFileBack)
{
    writeFile(path(u"dst/a.mp3"_s), "old");
    const auto before = checksums({path(u"music"_s), path(u"dst"_s)});
    // The copy is made beside the target before it takes the target's name: no copy may be made there.
    platform::FileFaults::deny(path(u"dst"_s), platform::FileOperation::Copy);
    presenter.answer(Answer::kYes);
    EXPECT_EQ(copy(path(u"music/a.mp3"_s), path(u"dst"_s), true, false, true), 75);
    EXPECT_EQ(snapshot(path(u"dst"_s)), (Tree{{u"a.mp3"_s, "old"}}));
    EXPECT_EQ(boxTitles(), (QStringList{u"Confirm File Replace"_s, u"File Operation Error"_s}));
    EXPECT_EQ(presenter.boxes[0].text,
              u"The folder \""_s + path(u"dst"_s)
                  + u"\" already holds \"a.mp3\".\r\rReplace it with the file being copied?"_s);
    EXPECT_EQ(presenter.boxes[0].style, platform::MessageStyle::kYesNoCancel + platform::MessageStyle::kQuestion
                                            + platform::MessageStyle::kDefaultButton2);
    EXPECT_TRUE(lostBytes(before, checksums({path(u"music"_s), path(u"dst"_s)})).isEmpty());
}

// The replaced file that cannot be removed once the new one is in place is kept and named; the
// next start knows the hidden name it was given for the replace's own, whatever the length of the
// target's name, removes it, as the user agreed, and says so.
TEST_F(MovraneTest, AReplacedFileThatCannotBeRemovedIsKeptAndSaidSo)
{
    const platform::testing::ApplicationHome home;
    for (const QString& name : QStringList{u"a.mp3"_s, QString(251, u'n') + u".mp3"_s,
                                           QString(78, QChar(0x97F3)) + u".mp3"_s, u"Vol. 2 "_s + QString(248, u'v')}) {
        SCOPED_TRACE(name.toStdString());
        QDir(path(u"dst"_s)).removeRecursively();
        const QString source = path(u"src/"_s + name);
        const QString target = path(u"dst/"_s + name);
        writeFile(source, "a");
        writeFile(target, "old");
        const auto before = checksums({path(u"src"_s), path(u"dst"_s)});
        platform::FileFaults::deny(path(u"dst"_s), platform::FileOperation::Remove);
        presenter.boxes.clear();
        presenter.answer(Answer::kYes);
        EXPECT_EQ(move(source, path(u"dst"_s), true), 75);
        const Tree after = snapshot(path(u"dst"_s));
        EXPECT_EQ(after.value(name), "a");
        ASSERT_EQ(after.size(), 2);
        const QString kept = after.firstKey();
        EXPECT_TRUE(kept.startsWith(u'.' + name.left(8))) << kept.toStdString();
        EXPECT_EQ(presenter.boxes.last().text, u"Cannot remove the replaced file \""_s + target + u"\", kept as \""_s
                                                   + path(u"dst/"_s + kept) + u"\":\rPath/File access error"_s);
        EXPECT_TRUE(lostBytes(before, checksums({path(u"src"_s), path(u"dst"_s)})).isEmpty());

        platform::FileFaults::clear();
        const ReplacedFile::Finished finished = ReplacedFile::finishInterrupted();
        EXPECT_EQ(finished.told, QStringList{u"The replace of \""_s + target + u"\" by \""_s + source
                                             + u"\" is finished: the file it held before is removed."_s});
        EXPECT_EQ(snapshot(path(u"dst"_s)), (Tree{{name, "a"}}));
    }
}

// Another program saves a file under the target's name while the replace runs, at each step in
// turn. When the step that replaces fails and the replaced file cannot have its name back, it is
// kept beside it under a free name the user sees, and the box says where; no file is ever left
// under the hidden name it stepped aside to. A name as long as the file system takes gives up
// the end of its stem to the number.
TEST_F(MovraneTest, AReplacedFileThatCannotHaveItsNameBackIsKeptInSightAndNamed)
{
    const struct {
        QString name;
        QString keptAs;
    } names[] = {
        {u"a.mp3"_s, u"a (2).mp3"_s},
        {QString(251, u'n') + u".mp3"_s, QString(247, u'n') + u" (2).mp3"_s},
    };
    for (const auto& [name, keptName] : names) {
        const QString source = path(u"music/"_s + name);
        const QString target = path(u"dst/"_s + name);
        const QString keptAs = path(u"dst/"_s + keptName);
        for (const bool moving : {true, false}) {
            int keptAside = 0;
            for (int moment = 1;; ++moment) {
                SCOPED_TRACE((moving ? "move, " : "copy, ") + std::to_string(name.size()) + ", "
                             + std::to_string(moment));
                ASSERT_LE(moment, 100);
                QDir(path(u"dst"_s)).removeRecursively();
                writeFile(source, "a");
                writeFile(target, "old");
                presenter.boxes.clear();
                presenter.answer(Answer::kYes);
                bool acted = false;
                platform::FileFaults::actAt(moment, [&] {
                    acted = true;
                    if (!QFileInfo::exists(target))
                        writeFile(target, "theirs");
                });
                const std::int32_t result = moving ? move(source, path(u"dst"_s), true)
                                                   : copy(source, path(u"dst"_s), true, false, true);
                platform::FileFaults::clear();
                if (!acted)
                    break;
                const Tree dst = snapshot(path(u"dst"_s));
                for (const QString& left : dst.keys())
                    EXPECT_FALSE(left.startsWith(u'.')) << left.toStdString();
                // Replaced once the new one is in its place; kept otherwise.
                EXPECT_EQ(dst.values().count("old"), result == 0 ? 0 : 1);
                EXPECT_EQ(dst.values().count("a") + snapshot(path(u"music"_s)).values().count("a"),
                          moving || result != 0 ? 1 : 2);
                if (dst.value(keptName) != "old")
                    continue;
                ++keptAside;
                EXPECT_NE(result, 0);
                EXPECT_TRUE(presenter.boxes.last().text.contains(u" is kept as \""_s + keptAs + u'"'))
                    << presenter.boxes.last().text.toStdString();
            }
            EXPECT_GT(keptAside, 0);
        }
        QFile::remove(source);
    }
}

// A file is replaced whatever the length of its name, up to the longest the file system takes:
// the replaced file steps aside under a hidden name that fits beside it. A name longer than
// that is refused with the system's reason, and nothing is lost.
TEST_F(MovraneTest, AFileIsReplacedWhateverTheLengthOfItsName)
{
    const struct {
        const char* what;
        QString name;
        qsizetype bytes;
    } names[] = {
        {"one byte", u"b"_s, 1},
        {"200 bytes", QString(196, u'n') + u".mp3"_s, 200},
        {"78 CJK characters", QString(78, QChar(0x97F3)) + u".mp3"_s, 238},
        {"the longest the file system takes", QString(251, u'n') + u".mp3"_s, 255},
    };
    for (const bool moving : {true, false}) {
        for (const auto& [what, name, bytes] : names) {
            SCOPED_TRACE(std::string(moving ? "move, " : "copy, ") + what);
            ASSERT_EQ(QFile::encodeName(name).size(), bytes);
            QDir(path(u"dst"_s)).removeRecursively();
            writeFile(path(u"src/"_s + name), "new");
            writeFile(path(u"dst/"_s + name), "old");
            presenter.boxes.clear();
            presenter.answer(Answer::kYes);
            const std::int32_t result = moving ? move(path(u"src/"_s + name), path(u"dst"_s), true)
                                               : copy(path(u"src/"_s + name), path(u"dst"_s), true, false, true);
            EXPECT_EQ(result, 0) << presenter.boxes.last().text.toStdString();
            EXPECT_EQ(snapshot(path(u"dst"_s)), (Tree{{name, "new"}}));
            EXPECT_EQ(QFileInfo::exists(path(u"src/"_s + name)), !moving);
            EXPECT_EQ(boxTitles(), QStringList{u"Confirm File Replace"_s});
        }
    }

    const QString tooLong = path(u"dst/"_s + QString(252, u'n') + u".mp3"_s);
    presenter.boxes.clear();
    EXPECT_EQ(move(path(u"music/a.mp3"_s), tooLong, true), 75);
    EXPECT_EQ(snapshot(path(u"music"_s)).value(u"a.mp3"_s), "a");
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text, u"Cannot move \""_s + path(u"music/a.mp3"_s) + u"\" to \""_s + tooLong
                                           + u"\":\r"_s + QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
}

// Across file systems a folder goes file by file: a file that cannot go stops the move there,
// with each file whole in one of the two places.
TEST_F(MovraneTest, AMoveToAnotherFileSystemThatCannotMoveAFileStopsThereAndLosesNothing)
{
    platform::FileFaults::limitRename(platform::RenameLimit::CrossDevice);
    platform::FileFaults::deny(path(u"music/Ωmega/c.mp3"_s), platform::FileOperation::Rename);
    QDir().mkpath(path(u"dst"_s));
    const auto before = checksums({path(u"music"_s)});
    EXPECT_EQ(move(path(u"music"_s), path(u"dst"_s)), 75);
    EXPECT_TRUE(QFileInfo::exists(path(u"music/Ωmega/c.mp3"_s)));
    EXPECT_EQ(checksums({path(u"music"_s), path(u"dst"_s)}), before);
    EXPECT_EQ(boxTitles(), QStringList{u"File Operation Error"_s});
}

TEST_F(MovraneTest, TheProgressWindowIsUpDuringTheOperationAndGoneAfter)
{
    writeFile(path(u"dst/a.mp3"_s), "old");
    // The replace question comes while the copy runs: the window must be up then.
    bool sawProgress = false;
    const HookedPresenter watching(presenter, [&](const platform::MessageBoxRequest&) {
        sawProgress = progressWindow() != nullptr;
    });
    presenter.answer(Answer::kNo);
    EXPECT_EQ(copy(path(u"music/*.mp3"_s), path(u"dst"_s), true, false, true, true), 0);
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_EQ(snapshot(path(u"dst"_s)).value(u"b [live] #2.mp3"_s), "b");
}

TEST_F(MovraneTest, CancelInTheProgressWindowStopsBeforeTheNextEntry)
{
    writeFile(path(u"dst/.hidden"_s), "old");
    // The first entry collides; while its question is up the user presses Cancel in the
    // progress window, then lets the entry be.
    const HookedPresenter cancelling(presenter, [](const platform::MessageBoxRequest&) {
        if (QWidget* window = progressWindow())
            window->findChild<QPushButton*>(u"cmdCancel"_s)->click();
    });
    presenter.answer(Answer::kNo);
    EXPECT_EQ(move(path(u"music/*.*"_s), path(u"dst"_s), true, true), 117);
    EXPECT_EQ(snapshot(path(u"dst"_s)), (Tree{{u".hidden"_s, "old"}}));
    EXPECT_TRUE(QFileInfo::exists(path(u"music/a.mp3"_s)));
    EXPECT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(progressWindow(), nullptr);
}

TEST_F(MovraneTest, AnUnexpectedErrorIsShownAndNeverASuccess)
{
    writeFile(path(u"dst/a.mp3"_s), "old");
    bool thrown = false;
    const HookedPresenter failing(presenter, [&](const platform::MessageBoxRequest& request) {
        if (!thrown && request.title == u"Confirm File Replace"_s) {
            thrown = true;
            platform::raiseError(platform::kErrInvalidCall, u"Test"_s);
        }
    });
    const auto before = checksums({path(u"music"_s), path(u"dst"_s)});
    EXPECT_EQ(move(path(u"music/a.mp3"_s), path(u"dst"_s), true), platform::kErrInvalidCall);
    EXPECT_TRUE(thrown);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"File Operation Error"_s);
    EXPECT_EQ(presenter.boxes[0].text, u"Error: 5 Invalid procedure call or argument"_s);
    EXPECT_EQ(presenter.boxes[0].style, platform::MessageStyle::kExclamation);
    EXPECT_TRUE(lostBytes(before, checksums({path(u"music"_s), path(u"dst"_s)})).isEmpty());
}

// Names whose bytes are not valid UTF-8, as a Latin-1 "é" and stray bytes that read as one
// text (each stray byte as U+FFFD): no text leads back to them.
class NotTextNamesTest : public MovraneTest {
protected:
    void SetUp() override
    {
        MovraneTest::SetUp();
        const QByteArray music = QFile::encodeName(path(u"music"_s));
        ASSERT_TRUE(writeNativeFile(music + "/caf\xe9.mp3", "latin-1"));
        ASSERT_EQ(::mkdir(QByteArray(music + "/\xfe").constData(), 0755), 0);
        ASSERT_TRUE(writeNativeFile(music + "/\xfe/\xfd", "fd"));
        ASSERT_TRUE(writeNativeFile(music + "/\xfe/\xfc", "fc"));
        before = snapshot(path(u"music"_s));
        ASSERT_TRUE(before.contains(u"caf\\xE9.mp3"_s));
    }
    void TearDown() override
    {
        // The temporary folder's own removal passes over names that are not text.
        platform::FileTree::remove(dir.path());
        MovraneTest::TearDown();
    }

    Tree before;
};

TEST_F(NotTextNamesTest, AWholeFolderTakesThemAlong)
{
    EXPECT_EQ(copy(path(u"music"_s), path(u"copied"_s)), 0);
    EXPECT_EQ(snapshot(path(u"copied"_s)), before);
    platform::FileFaults::limitRename(platform::RenameLimit::CrossDevice);
    EXPECT_EQ(move(path(u"copied"_s), path(u"moved"_s)), 0);
    EXPECT_EQ(snapshot(path(u"moved"_s)), before);
    EXPECT_FALSE(QFileInfo::exists(path(u"copied"_s)));
    EXPECT_EQ(clsMovrane().MovraneDelete(0, path(u"moved"_s), kFalse, kTrue, kFalse, kFalse, kTrue), 0);
    EXPECT_FALSE(QFileInfo::exists(path(u"moved"_s)));
    EXPECT_EQ(clsMovrane().MovraneDelete(0, path(u"music"_s), kFalse, kTrue, kFalse, kTrue, kTrue), 0);
    EXPECT_EQ(snapshot(trashFiles() + u"/music"_s), before);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// As a listing shows them, or a caller passes them back: each stray byte a U+FFFD.
TEST_F(NotTextNamesTest, OnTheirOwnTheyAreRefusedWithWhatIsWrong)
{
    const QString cafe = path(u"music/caf\uFFFD.mp3"_s);
    const QString why = u":\rThe name is not valid UTF-8 text, so it can be neither shown nor typed as it is; it"
                        u" goes with its folder when the whole folder is copied, moved or deleted."_s;
    const clsMovrane movrane;
    const struct {
        const char* name;
        std::function<std::int32_t()> run;
        QString box;
    } cases[] = {
        {"a pattern that matches one", [&] { return copy(path(u"music/*.mp3"_s), path(u"dst"_s)); },
         u"Cannot copy \""_s + cafe + u"\" to \""_s + path(u"dst"_s) + u'"' + why},
        {"one given as it reads", [&] { return move(path(u"music/\uFFFD"_s), path(u"dst"_s)); },
         u"Cannot move \""_s + path(u"music/\uFFFD"_s) + u"\" to \""_s + path(u"dst"_s) + u'"' + why},
        {"a delete", [&] { return movrane.MovraneDelete(0, path(u"music/*"_s), kFalse, kTrue, kFalse, kTrue, kTrue); },
         u"Cannot delete \""_s + cafe + u'"' + why},
        {"a rename", [&] { return movrane.MovraneRename(0, cafe, path(u"music/cafe.mp3"_s), kFalse, kTrue); },
         u"Cannot rename \""_s + cafe + u"\" to \""_s + path(u"music/cafe.mp3"_s) + u'"' + why},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.boxes.clear();
        EXPECT_EQ(c.run(), 52);
        ASSERT_EQ(presenter.boxes.size(), 1);
        EXPECT_EQ(presenter.boxes[0].title, u"File Operation Error"_s);
        EXPECT_EQ(presenter.boxes[0].text, c.box);
        EXPECT_EQ(snapshot(path(u"music"_s)), before);
        EXPECT_FALSE(QFileInfo::exists(path(u"dst"_s)));
    }
}

// A folder merged into one of the same name goes entry by entry, each of which may have to
// be asked about by name.
TEST_F(NotTextNamesTest, AMergeThatMeetsThemStopsBeforeThatFolderIsTouched)
{
    writeFile(path(u"dst/music/a.mp3"_s), "old");
    const Tree target = snapshot(path(u"dst"_s));
    presenter.answer(Answer::kYes);
    EXPECT_EQ(copy(path(u"music"_s), path(u"dst"_s), true, false, true), 52);
    EXPECT_EQ(snapshot(path(u"dst"_s)), target);
    EXPECT_EQ(boxTitles(), (QStringList{u"Confirm Folder Replace"_s, u"File Operation Error"_s}));
    EXPECT_TRUE(presenter.boxes[1].text.startsWith(u"Cannot copy \""_s + path(u"music/caf\uFFFD.mp3"_s)
                                                   + u"\" to \""_s + path(u"dst/music/caf\uFFFD.mp3"_s) + u"\":\r"_s));
}

} // namespace
