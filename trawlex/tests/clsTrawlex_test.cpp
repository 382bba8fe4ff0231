/*
 * Tests clsTrawlex's searches without a dialog: FindFiles and FindFilesNonAPI listing files,
 * FindDirs listing folders, and FindFile, GetFileList and DirHasChildren. Each test builds a tree
 * with SearchTree, runs a search through a helper that fills in the flags, then compares the count
 * and the exact bytes of the result file. FeedbackProbe stands in for the feedback control and
 * records each folder message; its callback acts the moment a folder is named, which is how tests
 * cancel, remove a folder or start a second search at a chosen point. ScriptedPresenter records
 * message boxes instead of showing them.
 */
#include "trawlex/clsTrawlex.h"

#include "SearchTree.h"
#include "common/clsApp.h"
#include "platform/files/FileFaults.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FileFaults;
using platform::FileOperation;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;

namespace {

// Default options: two patterns joined by "|", subfolders searched, a new result file, and no
// error messages, folder lines or stop at the first match.
struct SearchOptions {
    QString patterns = u"*.mp3|*.m3u"_s;
    QString text;
    std::int16_t sub = kTrue;
    std::int16_t append = kFalse;
    QString msg = u"Searching: "_s;
    platform::Flag errorMsg = kFalse;
    std::int16_t logAllPaths = kFalse;
    platform::Flag quitFirst = kFalse;
};

std::int32_t findFiles(const QString& start, const QString& resultFile, const SearchOptions& o = {},
                       QObject* feedback = nullptr)
{
    // -99 shows a search that never set the count.
    std::int32_t found = -99;
    // FindFiles takes the control as a QPointer reference, so the raw pointer is wrapped in a
    // local; null means no feedback.
    QPointer<QObject> control = feedback;
    // No dialog, no cancel and no owner window, so these searches run without any box.
    clsTrawlex().FindFiles(start, o.patterns, o.text, o.sub, found, control, resultFile, o.append, o.msg, o.errorMsg,
                           o.logAllPaths, o.quitFirst, kFalse, kFalse, 0);
    return found;
}

std::int32_t findFilesNonAPI(const QString& start, const QString& resultFile, const SearchOptions& o = {})
{
    std::int32_t found = -99;
    clsTrawlex().FindFilesNonAPI(start, o.patterns, o.text, o.sub, found, nullptr, resultFile, o.append, o.msg,
                                 o.errorMsg, o.logAllPaths, o.quitFirst);
    return found;
}

// FindDirs with no message, no error messages, no stop at the first match, no dialog, no cancel
// and no owner.
std::int32_t findDirs(const QString& start, const QString& resultFile, std::int16_t sub)
{
    std::int32_t found = -99;
    clsTrawlex().FindDirs(start, sub, found, nullptr, resultFile, kFalse, {}, kFalse, kFalse, kFalse, kFalse, 0);
    return found;
}

// A feedback control that remembers every text and can act the moment the search enters a
// folder, before the search lists it.
class FeedbackProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    QString text() const { return texts.isEmpty() ? QString() : texts.last(); }
    // onText runs inside the write, so the test acts when a folder is named and before the search
    // lists it.
    void setText(const QString& value)
    {
        texts.append(value);
        if (onText)
            onText(value);
    }

    QStringList texts;
    std::function<void(const QString&)> onText;
};

// --- The small tree: every mode of the search --------------------------------------------------

// music/a.mp3, music/b.m3u, music/s/c.mp3 (which holds "hello"), the empty folder music/s/t
// and the hidden folder music/.git.
class SmallTree : public SearchTree {
public:
    SmallTree()
    {
        file(u"a.mp3"_s, "tune");
        file(u"b.m3u"_s, "#EXTM3U");
        file(u"s/c.mp3"_s, "they say hello here");
        folder(u"s/t"_s);
        folder(u".git"_s);
    }
};

// name becomes the test's name; run performs the search and returns its count.
struct ModeCase {
    const char* name;
    std::function<std::int32_t(const SmallTree&)> run;
    QStringList expectedLines; // below the root; "" is the root itself
    std::int32_t expectedCount;
};

class SearchModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SearchModes, WriteExactlyTheseLinesAndCountThem)
{
    // Each case gets a fresh tree, so no case sees another's result file.
    const SmallTree tree;
    const ModeCase& c = GetParam();
    EXPECT_EQ(c.run(tree), c.expectedCount);
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot(c.expectedLines));
}

// Options built from the defaults with one change, as in with([](auto& o) { o.sub = 1; }).
SearchOptions with(std::function<void(SearchOptions&)> change)
{
    SearchOptions options;
    change(options);
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Trawlex, SearchModes,
    ::testing::Values(
        ModeCase{"FilesOfAFolderBeforeItsSubfolders",
                 [](const SmallTree& tree) { return findFiles(tree.root(), tree.resultPath()); },
                 {u"a.mp3"_s, u"b.m3u"_s, u"s/c.mp3"_s}, 3},
        ModeCase{"FolderLinesBeforeTheirFiles",
                 [](const SmallTree& tree) {
                     // Folder lines end in "/" and come before their files, the root's first; only
                     // files are counted, so three, and the hidden .git gets no line.
                     return findFiles(tree.root(), tree.resultPath(), with([](auto& o) { o.logAllPaths = kTrue; }));
                 },
                 {QString(), u"a.mp3"_s, u"b.m3u"_s, u"s/"_s, u"s/c.mp3"_s, u"s/t/"_s}, 3},
        ModeCase{"SubOtherThanTrueSearchesTheStartFolderOnly",
                 [](const SmallTree& tree) {
                     // Only kTrue searches subfolders: a sub of 1 searches the start folder alone.
                     return findFiles(tree.root(), tree.resultPath(), with([](auto& o) { o.sub = 1; }));
                 },
                 {u"a.mp3"_s, u"b.m3u"_s}, 2},
        ModeCase{"QuitFirstWritesOneLine",
                 [](const SmallTree& tree) {
                     // The first match of the first pattern, a.mp3, is the only line.
                     return findFiles(tree.root(), tree.resultPath(), with([](auto& o) { o.quitFirst = kTrue; }));
                 },
                 {u"a.mp3"_s}, 1},
        ModeCase{"PatternsDifferingInCaseListAFileTwice",
                 [](const SmallTree& tree) {
                     // Each pattern is matched on its own and case is ignored, so both patterns
                     // match each .mp3 file and it is listed twice; b.m3u matches neither.
                     return findFiles(tree.root(), tree.resultPath(), with([](auto& o) { o.patterns = u"*.mp3|*.MP3"_s; }));
                 },
                 {u"a.mp3"_s, u"a.mp3"_s, u"s/c.mp3"_s, u"s/c.mp3"_s}, 4},
        ModeCase{"SearchTextKeepsFilesHoldingIt",
                 [](const SmallTree& tree) {
                     // Blanks around the text are dropped and case is ignored: c.mp3 holds "hello"
                     // with just one blank before it.
                     return findFiles(tree.root(), tree.resultPath(), with([](auto& o) { o.text = u"  HELLO "_s; }));
                 },
                 {u"s/c.mp3"_s}, 1},
        ModeCase{"NoPatternMatchesNothing",
                 [](const SmallTree& tree) {
                     // With no patterns the result file is still made, empty; a missing file would
                     // not compare equal.
                     return findFiles(tree.root(), tree.resultPath(), with([](auto& o) { o.patterns.clear(); }));
                 },
                 {}, 0},
        ModeCase{"NonAPIFilesFirst", [](const SmallTree& tree) { return findFilesNonAPI(tree.root(), tree.resultPath()); },
                 {u"a.mp3"_s, u"b.m3u"_s, u"s/c.mp3"_s}, 3},
        ModeCase{"NonAPIFolderLinesAfterTheirFilesHiddenFoldersToo",
                 [](const SmallTree& tree) {
                     // Here a folder's line comes after its own files, and the hidden .git is
                     // walked and listed too.
                     return findFilesNonAPI(tree.root(), tree.resultPath(), with([](auto& o) { o.logAllPaths = kTrue; }));
                 },
                 {u"a.mp3"_s, u"b.m3u"_s, QString(), u".git/"_s, u"s/c.mp3"_s, u"s/"_s, u"s/t/"_s}, 3},
        ModeCase{"NonAPISubZeroSearchesTheStartFolderOnly",
                 [](const SmallTree& tree) {
                     // A sub of 0 keeps the non-API walk in the start folder.
                     return findFilesNonAPI(tree.root(), tree.resultPath(), with([](auto& o) { o.sub = 0; }));
                 },
                 {u"a.mp3"_s, u"b.m3u"_s}, 2},
        ModeCase{"FindDirsWritesAndCountsTheFolders",
                 [](const SmallTree& tree) { return findDirs(tree.root(), tree.resultPath(), kTrue); }, {u"s"_s, u"s/t"_s}, 2},
        ModeCase{"FindDirsWithoutSubListsTheStartFolder",
                 [](const SmallTree& tree) { return findDirs(tree.root(), tree.resultPath(), kFalse); }, {u"s"_s}, 1}),
    [](const ::testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

// --- Names and kinds of entries --------------------------------------------------------------------

// Blanks, quotes, brackets, "#", non-Latin letters, hidden names, links, a pipe, a broken
// link and a name that is not valid UTF-8.
class NamesTree : public SearchTree {
public:
    NamesTree()
    {
        file(u"a.mp3"_s);
        file(u"b.m3u"_s);
        file(u"B Side.MP3"_s);
        file(u"say \"hi\".mp3"_s);
        file(u"[live] #1.mp3"_s);
        file(u"Ñandú – 音楽.mp3"_s);
        file(u".hidden.mp3"_s);
        file(u"notes.txt"_s);
        link(u"link-to-a.mp3"_s, u"a.mp3"_s);
        link(u"broken.mp3"_s, u"missing.mp3"_s);
        pipe(u"pipe.mp3"_s);
        link(u"loop"_s, root());
        file(u"s/c.mp3"_s);
        file(u"s/deep/d.mp3"_s);
        file(u".cache/x.mp3"_s);
        file(u"Дождь/e.mp3"_s);
        // Made with open because a name that is not valid UTF-8 cannot pass through the QString
        // path of file().
        const int fd = ::open(badName().constData(), O_CREAT | O_WRONLY, 0644);
        EXPECT_GE(fd, 0);
        ::close(fd);
    }
    // The temporary folder cannot remove a name it cannot read.
    ~NamesTree() { ::unlink(badName().constData()); }

private:
    QByteArray badName() const { return QFile::encodeName(root()) + "/bad\xff.mp3"; }
};

TEST(TrawlexNames, FindFilesListsFilesAndLinksToFilesButEntersNoHiddenFolderNorLoop)
{
    const NamesTree tree;
    // Eleven: the visible files, the hidden file and the link to a file; the text file, the pipe,
    // the broken link, the undecodable name, the hidden folder and the loop back to the root give
    // nothing.
    EXPECT_EQ(findFiles(tree.root(), tree.resultPath()), 11);
    // Within a pattern names are ordered without regard to case, so "B Side.MP3" falls between
    // "a.mp3" and "link-to-a.mp3"; the .m3u comes after every .mp3, pattern by pattern, and
    // subfolders after the root's files.
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u".hidden.mp3"_s, u"[live] #1.mp3"_s, u"a.mp3"_s,
                                                        u"B Side.MP3"_s, u"link-to-a.mp3"_s, u"say \"hi\".mp3"_s,
                                                        u"Ñandú – 音楽.mp3"_s, u"b.m3u"_s, u"s/c.mp3"_s,
                                                        u"s/deep/d.mp3"_s, u"Дождь/e.mp3"_s}));
}

TEST(TrawlexNames, NonAPIWalksHiddenFoldersButNoLoop)
{
    const NamesTree tree;
    // Twelve: the same as FindFiles plus .cache/x.mp3, since this walk enters hidden folders.
    EXPECT_EQ(findFilesNonAPI(tree.root(), tree.resultPath()), 12);
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u".hidden.mp3"_s, u"[live] #1.mp3"_s, u"a.mp3"_s,
                                                        u"B Side.MP3"_s, u"link-to-a.mp3"_s, u"say \"hi\".mp3"_s,
                                                        u"Ñandú – 音楽.mp3"_s, u"b.m3u"_s, u".cache/x.mp3"_s,
                                                        u"s/c.mp3"_s, u"s/deep/d.mp3"_s, u"Дождь/e.mp3"_s}));
}

TEST(TrawlexNames, FindDirsListsNeitherHiddenFoldersNorLoops)
{
    const NamesTree tree;
    // Three folders: s and Дождь, then s/deep, so a folder's subfolders are all listed before the
    // walk goes down into them.
    EXPECT_EQ(findDirs(tree.root(), tree.resultPath(), kTrue), 3);
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u"s"_s, u"Дождь"_s, u"s/deep"_s}));
}

// Folders linked in from elsewhere are searched as if they lay there; a folder met again, by a
// link back up the tree or a second link, is not entered twice.
// music/a/1.mp3, music/a/up -> music, music/b -> elsewhere, music/c -> a (relative),
// elsewhere/2.mp3, elsewhere/deep/3.mp3, elsewhere/back -> music/a.
class LinkedFoldersTree : public SearchTree {
public:
    LinkedFoldersTree()
    {
        file(u"a/1.mp3"_s);
        link(u"a/up"_s, root());
        // "../elsewhere" lies outside the root but inside the temporary folder, so it is removed
        // with it.
        file(u"../elsewhere/2.mp3"_s);
        file(u"../elsewhere/deep/3.mp3"_s);
        link(u"../elsewhere/back"_s, path(u"a"_s));
        link(u"b"_s, path(u"../elsewhere"_s));
        // A relative target, resolved in the root, so c leads to the already listed folder a.
        link(u"c"_s, u"a"_s);
    }
};

TEST(TrawlexLinkedFolders, AreSearchedAndEachFolderOnce)
{
    const LinkedFoldersTree tree;
    const QByteArray files = tree.linesBelowRoot({u"a/1.mp3"_s, u"b/2.mp3"_s, u"b/deep/3.mp3"_s});
    // a/up, c and elsewhere/back all lead to folders already met and are not entered, so each of
    // the three searches counts three.
    EXPECT_EQ(findFiles(tree.root(), tree.resultPath()), 3);
    EXPECT_EQ(tree.resultBytes(), files);
    EXPECT_EQ(findFilesNonAPI(tree.root(), tree.resultPath()), 3);
    EXPECT_EQ(tree.resultBytes(), files);
    EXPECT_EQ(findDirs(tree.root(), tree.resultPath(), kTrue), 3);
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u"a"_s, u"b"_s, u"b/deep"_s}));
}

TEST(TrawlexLinkedFolders, AStartFolderThatIsALinkIsSearchedUnderItsOwnPath)
{
    const LinkedFoldersTree tree;
    // A link to the root whose name holds a blank, lying beside the root.
    tree.link(u"../linked music"_s, tree.root());
    const QString start = QDir::cleanPath(tree.path(u"../linked music"_s));
    EXPECT_EQ(findFiles(start, tree.resultPath()), 3);
    // The lines name files under the link's own path, not under the folder it points to.
    EXPECT_EQ(tree.resultBytes(), SearchTree::lines({start + u"/a/1.mp3"_s, start + u"/b/2.mp3"_s,
                                                     start + u"/b/deep/3.mp3"_s}));
}

// A path holding CR or LF would split into lines that name nothing: such paths are left out of
// every search, counted, and reported once when the search may show its messages.
// music/a.mp3, music/bad<LF>name.mp3, music/cr<CR>.mp3, music/line<LF>break/x.mp3, music/s/c.mp3.
class LineBreaksTree : public SearchTree {
public:
    LineBreaksTree()
    {
        file(u"a.mp3"_s);
        file(u"bad\nname.mp3"_s);
        file(u"cr\r.mp3"_s);
        file(u"line\nbreak/x.mp3"_s);
        file(u"s/c.mp3"_s);
    }
};

// Names that are not valid UTF-8, as collections copied from other systems hold them: no path
// written for them would name them, so they too are left out, counted and reported.
// music/a.mp3, music/caf<E9>.mp3, music/notes<E9>.txt, music/Bj<F6>rk/x.mp3,
// music/.hid<E9>/y.mp3, music/s/c.mp3.
class UndecodableNamesTree : public SearchTree {
public:
    UndecodableNamesTree()
    {
        file(u"a.mp3"_s);
        file(u"s/c.mp3"_s);
        const QByteArray root = QFile::encodeName(this->root());
        for (const QByteArray& folder : QByteArrayList{root + "/Bj\xf6rk", root + "/.hid\xe9"})
            EXPECT_EQ(::mkdir(folder.constData(), 0755), 0);
        for (const QByteArray& name : QByteArrayList{root + "/caf\xe9.mp3", root + "/notes\xe9.txt",
                                                     root + "/Bj\xf6rk/x.mp3", root + "/.hid\xe9/y.mp3"}) {
            const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
            EXPECT_GE(fd, 0);
            ::close(fd);
        }
    }
    // The temporary folder cannot remove names it cannot read.
    ~UndecodableNamesTree() { std::filesystem::remove_all(QFile::encodeName(root()).toStdString()); }
};

struct LeftOutCase {
    const char* name;
    std::function<std::shared_ptr<SearchTree>()> makeTree; // shared, so that each tree is deleted as the kind it was made
    std::function<std::int32_t(const SearchTree&, platform::Flag errorMsg)> run;
    QStringList expectedLines; // below the root; "" is the root itself
    std::int32_t expectedCount;
    int leftOut;
    QString firstLeftOut; // below the root, line breaks shown as \r and \n, other bytes as \xE9
    QString why;
};

class LeftOutNames : public ::testing::TestWithParam<LeftOutCase> {};

// Each case runs twice on one tree: with error messages off no box is shown; with them on the same
// lines and count come with one Warning! box.
TEST_P(LeftOutNames, AreLeftOutCountedAndReportedOnce)
{
    const LeftOutCase& c = GetParam();
    const std::shared_ptr<SearchTree> tree = c.makeTree();
    {
        // Scoped so this presenter is gone before the second is made.
        ScriptedPresenter presenter;
        EXPECT_EQ(c.run(*tree, kFalse), c.expectedCount);
        EXPECT_EQ(tree->resultBytes(), tree->linesBelowRoot(c.expectedLines));
        EXPECT_TRUE(presenter.boxes.isEmpty());
    }
    ScriptedPresenter presenter;
    EXPECT_EQ(c.run(*tree, kTrue), c.expectedCount);
    EXPECT_EQ(tree->resultBytes(), tree->linesBelowRoot(c.expectedLines));
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Warning!"_s);
    // The box gives the number left out, the reason, and the first one left out as a full path.
    EXPECT_EQ(presenter.boxes[0].text,
              QString::number(c.leftOut) + u" file or folder names "_s + c.why
                  + u" were left out of the search results, as a list of paths cannot hold them. The first one:\r\r"_s
                  + tree->path(c.firstLeftOut));
}

std::shared_ptr<SearchTree> lineBreaksTree() { return std::make_shared<LineBreaksTree>(); }
std::shared_ptr<SearchTree> undecodableTree() { return std::make_shared<UndecodableNamesTree>(); }
const QString kLineBreak = u"holding a line break"_s;
const QString kNotUtf8 = u"that are not valid UTF-8 text"_s;

std::int32_t findAllMp3(const SearchTree& tree, platform::Flag errorMsg)
{
    return findFiles(tree.root(), tree.resultPath(), with([&](auto& o) {
                         o.patterns = u"*.mp3"_s;
                         o.errorMsg = errorMsg;
                         o.logAllPaths = kTrue;
                     }));
}

std::int32_t findAllMp3NonAPI(const SearchTree& tree, platform::Flag errorMsg)
{
    return findFilesNonAPI(tree.root(), tree.resultPath(), with([&](auto& o) {
                               o.patterns = u"*.mp3"_s;
                               o.errorMsg = errorMsg;
                           }));
}

std::int32_t findAllDirs(const SearchTree& tree, platform::Flag errorMsg)
{
    std::int32_t found = -99;
    clsTrawlex().FindDirs(tree.root(), kTrue, found, nullptr, tree.resultPath(), kFalse, {}, errorMsg, kFalse, kFalse,
                          kFalse, 0);
    return found;
}

INSTANTIATE_TEST_SUITE_P(
    Trawlex, LeftOutNames,
    ::testing::Values(
        LeftOutCase{"FindFiles", lineBreaksTree, findAllMp3, {QString(), u"a.mp3"_s, u"s/"_s, u"s/c.mp3"_s}, 2, 4,
                    u"bad\\nname.mp3"_s, kLineBreak},
        LeftOutCase{"FindFilesStoppingAtTheFirstMatch", lineBreaksTree,
                    [](const SearchTree& tree, platform::Flag errorMsg) {
                        // b*.mp3 matches bad<LF>name.mp3 and c*.mp3 matches cr<CR>.mp3; both are
                        // left out and are not a first match, so the search goes on to s/c.mp3.
                        return findFiles(tree.root(), tree.resultPath(), with([&](auto& o) {
                                             o.patterns = u"b*.mp3|c*.mp3"_s;
                                             o.errorMsg = errorMsg;
                                             o.quitFirst = kTrue;
                                         }));
                    },
                    {u"s/c.mp3"_s}, 1, 2, u"bad\\nname.mp3"_s, kLineBreak},
        LeftOutCase{"FindFilesNonAPI", lineBreaksTree, findAllMp3NonAPI, {u"a.mp3"_s, u"s/c.mp3"_s}, 2, 3,
                    u"bad\\nname.mp3"_s, kLineBreak},
        LeftOutCase{"FindDirs", lineBreaksTree, findAllDirs, {u"s"_s}, 1, 1, u"line\\nbreak"_s, kLineBreak},
        // The file the patterns match and the folder with all below it; neither the text file
        // nor the hidden folder, which the walk would not have taken either.
        LeftOutCase{"FindFilesNotUtf8", undecodableTree, findAllMp3, {QString(), u"a.mp3"_s, u"s/"_s, u"s/c.mp3"_s},
                    2, 2, u"caf\\xE9.mp3"_s, kNotUtf8},
        LeftOutCase{"FindFilesInOneFolderNotUtf8", undecodableTree,
                    [](const SearchTree& tree, platform::Flag errorMsg) {
                        // Without subfolders only the root's own names are met, so caf<E9>.mp3 is
                        // the one left out.
                        return findFiles(tree.root(), tree.resultPath(), with([&](auto& o) {
                                             o.patterns = u"*.mp3"_s;
                                             o.errorMsg = errorMsg;
                                             o.sub = kFalse;
                                         }));
                    },
                    {u"a.mp3"_s}, 1, 1, u"caf\\xE9.mp3"_s, kNotUtf8},
        LeftOutCase{"FindFilesNonAPINotUtf8", undecodableTree, findAllMp3NonAPI, {u"a.mp3"_s, u"s/c.mp3"_s}, 2, 3,
                    u"caf\\xE9.mp3"_s, kNotUtf8},
        LeftOutCase{"FindDirsNotUtf8", undecodableTree, findAllDirs, {u"s"_s}, 1, 1, u"Bj\\xF6rk"_s, kNotUtf8}),
    [](const ::testing::TestParamInfo<LeftOutCase>& param) { return std::string(param.param.name); });

// --- The result file -------------------------------------------------------------------------------

TEST(TrawlexResultFile, AppendKeepsEarlierLinesAndANewSearchReplacesThem)
{
    const SmallTree tree;
    tree.writeResult("earlier\r\n");
    // Appending keeps "earlier" and adds the new line after it; the next search, without append,
    // replaces the file.
    findFiles(tree.path(u"s"_s), tree.resultPath(), with([](auto& o) { o.append = kTrue; }));
    EXPECT_EQ(tree.resultBytes(), "earlier\r\n" + tree.linesBelowRoot({u"s/c.mp3"_s}));
    findFiles(tree.path(u"s"_s), tree.resultPath());
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u"s/c.mp3"_s}));
}

TEST(TrawlexResultFile, NoNameWritesNothingButCounts)
{
    const SmallTree tree;
    // An empty result file name still counts the three matches but makes no file.
    EXPECT_EQ(findFiles(tree.root(), QString()), 3);
    EXPECT_FALSE(QFile::exists(tree.resultPath()));
}

TEST(TrawlexResultFile, MissingStartFolderLeavesTheFileAndCountsNothing)
{
    const SmallTree tree;
    tree.writeResult("kept\r\n");
    const QString missing = tree.path(u"gone"_s);
    {
        ScriptedPresenter presenter;
        // A missing start folder gives a count of 0 from each search, shows nothing with error
        // messages off, and leaves the old result file untouched.
        EXPECT_EQ(findFiles(missing, tree.resultPath()), 0);
        EXPECT_EQ(findFilesNonAPI(missing, tree.resultPath()), 0);
        EXPECT_EQ(findDirs(missing, tree.resultPath(), kTrue), 0);
        EXPECT_TRUE(presenter.boxes.isEmpty());
    }
    ScriptedPresenter presenter;
    // With error messages on, one Error! box names the missing folder.
    findFiles(missing, tree.resultPath(), with([](auto& o) { o.errorMsg = kTrue; }));
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
    EXPECT_TRUE(presenter.boxes[0].text.contains(missing));
    EXPECT_EQ(tree.resultBytes(), "kept\r\n");
}

// A failure of the result file or of the feedback control ends the search with its error, and
// the next search runs.
struct FailureCase {
    const char* name;
    std::function<void(const SmallTree&)> run;
    std::int32_t errorNumber;
};

class SearchFailures : public ::testing::TestWithParam<FailureCase> {
protected:
    void TearDown() override { FileFaults::clear(); }
};

TEST_P(SearchFailures, ReachTheCallerAsTheirError)
{
    const SmallTree tree;
    tree.writeResult("kept\r\n");
    try {
        GetParam().run(tree);
        ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), GetParam().errorNumber);
    }
    // Checked after the error: a search that failed must not have truncated or half-written the
    // old result file.
    EXPECT_EQ(tree.resultBytes(), "kept\r\n") << "the old result file must stay whole";
    FileFaults::clear();
    // The search state is reset after a failure, so the next search runs and finds all three.
    EXPECT_EQ(findFiles(tree.root(), tree.resultPath()), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Trawlex, SearchFailures,
    ::testing::Values(
        FailureCase{"ResultFileRefused",
                    [](const SmallTree& tree) {
                        FileFaults::deny(tree.resultPath(), FileOperation::OpenForWrite);
                        findFiles(tree.root(), tree.resultPath());
                    },
                    platform::kErrPathFileAccess},
        FailureCase{"ResultFileFull",
                    [](const SmallTree& tree) {
                        // Writes to /dev/full fail with a full disk.
                        findFiles(tree.root(), u"/dev/full"_s, with([](auto& o) { o.append = kTrue; }));
                    },
                    platform::kErrDiskFull},
        FailureCase{"FeedbackControlWithoutText",
                    [](const SmallTree& tree) {
                        // A control without a text property; the search must end with error 438.
                        QObject noText;
                        findFiles(tree.root(), tree.resultPath(), {}, &noText);
                    },
                    438}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

// --- Walking: feedback, folders that fail, cancel, one search at a time ----------------------------

TEST(TrawlexWalk, FeedbackNamesEachFolderAndThePatterns)
{
    const SmallTree tree;
    FeedbackProbe probe;
    findFiles(tree.root(), tree.resultPath(), {}, &probe);
    // The root is named as passed, subfolders with a trailing "/"; each text ends with CR LF,
    // blanks and the patterns joined by ", ". .git is never named.
    const QString suffix = u"\r\n"_s + QString(13, u' ') + u"for: *.mp3, *.m3u"_s;
    EXPECT_EQ(probe.texts, QStringList({u"Searching: "_s + tree.root() + suffix,
                                        u"Searching: "_s + tree.path(u"s/"_s) + suffix,
                                        u"Searching: "_s + tree.path(u"s/t/"_s) + suffix}));
}

TEST(TrawlexWalk, AFolderThatCannotBeReadIsPassedOver)
{
    SearchTree tree;
    tree.file(u"a/1.mp3"_s);
    tree.file(u"b/2.mp3"_s);
    tree.file(u"c/3.mp3"_s);
    // b is listed with its parent, then vanishes before the walk reaches it.
    FeedbackProbe probe;
    // When a/ is named, b has already been listed as the root's subfolder but not yet entered, so
    // the walk meets a folder that is gone.
    probe.onText = [&](const QString& text) {
        if (text.contains(tree.path(u"a/"_s)))
            QDir(tree.path(u"b"_s)).removeRecursively();
    };
    EXPECT_EQ(findFiles(tree.root(), tree.resultPath(), {}, &probe), 2);
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u"a/1.mp3"_s, u"c/3.mp3"_s}));
}

TEST(TrawlexWalk, AnUnreadableFolderIsPassedOver)
{
    // root passes every permission check, so the folder would be read.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    SearchTree tree;
    tree.file(u"a/1.mp3"_s);
    tree.file(u"b/2.mp3"_s);
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path(u"a"_s)).constData(), 0), 0);
    EXPECT_EQ(findFiles(tree.root(), tree.resultPath()), 1);
    ::chmod(QFile::encodeName(tree.path(u"a"_s)).constData(), 0755);
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u"b/2.mp3"_s}));
}

TEST(TrawlexWalk, CancelStopsAtTheNextCheckKeepsTheLinesAndLastsUntilTheNextSearch)
{
    const SmallTree tree;
    const clsTrawlex trawlex;
    FeedbackProbe probe;
    // Set when s/ is named: the root's two files are already written, and the search stops before
    // listing s.
    probe.onText = [&](const QString& text) {
        if (text.contains(tree.path(u"s/"_s)))
            trawlex.SetTrawlexCancelled(kTrue);
    };
    EXPECT_EQ(findFiles(tree.root(), tree.resultPath(), {}, &probe), 2);
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u"a.mp3"_s, u"b.m3u"_s}));
    EXPECT_EQ(trawlex.GetTrawlexCancelled(), kTrue);

    // The flag stays set until the next search, which clears it and runs in full.
    EXPECT_EQ(findFiles(tree.root(), tree.resultPath()), 3);
    EXPECT_EQ(trawlex.GetTrawlexCancelled(), kFalse);
}

TEST(TrawlexWalk, ASecondSearchStartedDuringASearchIsRefused)
{
    const SmallTree tree;
    const std::function<void()> secondSearches[] = {
        [&] { findFiles(tree.path(u"s"_s), QString()); },
        [&] { findFilesNonAPI(tree.path(u"s"_s), QString()); },
        [&] { findDirs(tree.path(u"s"_s), QString(), kTrue); },
    };
    QList<std::int32_t> refusals;
    FeedbackProbe probe;
    probe.onText = [&](const QString&) {
        // Only the first feedback runs the three second searches, so each is tried once while the
        // first search is running.
        if (!refusals.isEmpty())
            return;
        for (const auto& search : secondSearches) {
            try {
                search();
                refusals.append(0);
            } catch (const platform::RuntimeError& error) {
                refusals.append(error.number());
            }
        }
    };
    EXPECT_EQ(findFiles(tree.root(), tree.resultPath(), {}, &probe), 3);
    // Each second search is refused with kErrInvalidCall, and the first search goes on to write
    // all its lines.
    EXPECT_EQ(refusals, QList<std::int32_t>(3, platform::kErrInvalidCall));
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot({u"a.mp3"_s, u"b.m3u"_s, u"s/c.mp3"_s}));
}

// --- FindFile --------------------------------------------------------------------------------------

// FindFile keeps its scratch file in the application folder.
class WithAppFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appFolder.isValid());
        // FindFile's work file goes in the application folder, here a temporary one; TearDown
        // clears the path and any denied file.
        clsApp().LetAppPath(appFolder.path());
    }
    void TearDown() override
    {
        clsApp().LetAppPath(QString());
        FileFaults::clear();
    }
    QStringList appFolderEntries() const { return QDir(appFolder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir appFolder;
    clsTrawlex trawlex;
};

class TrawlexFindFile : public WithAppFolder {
protected:
    SmallTree tree;
};

TEST_F(TrawlexFindFile, GivesTheFirstMatchAndLeavesNoFileBehind)
{
    // A file of the user's with the work file's name must keep its content: FindFile works on a
    // copy of its own.
    QFile theirs(appFolder.filePath(u"srchlog.tmp"_s));
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("a file of the user's");
    theirs.close();

    // The first match of "*.mp3" in the order the search walks is a.mp3.
    EXPECT_EQ(trawlex.FindFile(tree.root(), u"*.mp3"_s, kTrue, kFalse, kFalse, 0), tree.path(u"a.mp3"_s));
    // The name is matched without regard to case and returned as it is on disk.
    EXPECT_EQ(trawlex.FindFile(tree.root(), u"C.MP3"_s, kTrue, kFalse, kFalse, 0), tree.path(u"s/c.mp3"_s));
    // Only the user's file remains: no copy of the work file is left behind.
    EXPECT_EQ(appFolderEntries(), QStringList{u"srchlog.tmp"_s});
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(theirs.readAll(), "a file of the user's");
}

TEST_F(TrawlexFindFile, PassesOverANameHoldingALineBreak)
{
    ScriptedPresenter presenter;
    tree.file(u"a\nb.mp3"_s);
    // The name holding a line break is passed over without any box, and the first match is still
    // a.mp3.
    EXPECT_EQ(trawlex.FindFile(tree.root(), u"*.mp3"_s, kTrue, kFalse, kFalse, 0), tree.path(u"a.mp3"_s));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(TrawlexFindFile, ReadsADoubledSeparatorAsOne)
{
    const QString doubled = tree.root() + u"//s"_s;
    // Without recursion, the doubled "/" still reaches s and finds c.mp3 there.
    EXPECT_EQ(trawlex.FindFile(doubled, u"c.mp3"_s, kFalse, kFalse, kFalse, 0), tree.path(u"s/c.mp3"_s));
}

TEST_F(TrawlexFindFile, GivesNothingWhenNothingIsFoundOrAnythingFails)
{
    ScriptedPresenter presenter;
    // Not recursing, c.mp3 in s is not found; a missing folder and an application folder that
    // cannot be written to also give an empty string, with no box and no file left.
    EXPECT_EQ(trawlex.FindFile(tree.root(), u"c.mp3"_s, kFalse, kFalse, kFalse, 0), QString());
    EXPECT_EQ(trawlex.FindFile(tree.path(u"gone"_s), u"*.mp3"_s, kTrue, kFalse, kFalse, 0), QString());
    FileFaults::deny(appFolder.path(), FileOperation::OpenForWrite);
    EXPECT_EQ(trawlex.FindFile(tree.root(), u"*.mp3"_s, kTrue, kFalse, kFalse, 0), QString());
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_TRUE(appFolderEntries().isEmpty());
}

// --- GetFileList -----------------------------------------------------------------------------------

class TrawlexFileList : public WithAppFolder {
protected:
    void SetUp() override
    {
        WithAppFolder::SetUp();
        tree.file(u"x/01.mp3"_s);
        tree.file(u"x/02.MP3"_s);
        tree.file(u"x/list.m3u"_s);
        // A folder whose name matches "*.mp3"; only files are listed, so it never appears.
        tree.folder(u"x/sub.mp3"_s);
    }
    QString list(std::int32_t& count, const QString& patterns = u"*.mp3"_s, std::int16_t fullPath = kFalse) const
    {
        // Entries are joined with "|"; the count is added to, not reset.
        return trawlex.GetFileList(tree.path(u"x"_s), patterns, {}, count, u"|"_s, fullPath);
    }

    SearchTree tree;
};

TEST_F(TrawlexFileList, JoinsTheMatchingFilesPatternByPatternAndAddsToTheCount)
{
    std::int32_t count = 5;
    // Patterns may be split by blanks; files come pattern by pattern, and three are added to 5,
    // giving 8.
    EXPECT_EQ(list(count, u"*.m3u  *.mp3"_s), u"list.m3u|01.mp3|02.MP3"_s);
    EXPECT_EQ(count, 8);
    // With fullPath the entry is the file's whole path.
    EXPECT_EQ(list(count, u"*.m3u"_s, kTrue), tree.path(u"x/list.m3u"_s));
    EXPECT_EQ(count, 9);
    // No patterns give an empty list and leave the count at 9.
    EXPECT_EQ(list(count, QString()), QString());
    EXPECT_EQ(count, 9);
}

TEST_F(TrawlexFileList, IsWholeAfterASearchThatStoppedAtItsFirstMatchOrWasCancelled)
{
    // FindFile stops at its first match; the list taken after it must still hold both files.
    ASSERT_FALSE(trawlex.FindFile(tree.root(), u"*.mp3"_s, kTrue, kFalse, kFalse, 0).isEmpty());
    std::int32_t count = 0;
    EXPECT_EQ(list(count), u"01.mp3|02.MP3"_s);

    trawlex.SetTrawlexCancelled(kTrue);
    EXPECT_EQ(list(count), u"01.mp3|02.MP3"_s);
    // Cancelled before the list began, it still gives both files, adding 2 to 2.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(trawlex.GetTrawlexCancelled(), kTrue) << "the flag stays for the caller of the earlier search";
}

TEST_F(TrawlexFileList, CancelledWhileItRunsGivesNothingAndCountsNothing)
{
    // The flag is shared by the whole process, so it is cleared first in case an earlier test left
    // it set.
    trawlex.SetTrawlexCancelled(kFalse);
    // Fires when the list first lets events run, so the cancel arrives while the list is being
    // taken.
    QTimer::singleShot(0, [&] { trawlex.SetTrawlexCancelled(kTrue); });
    std::int32_t count = 5;
    // Nothing is returned and the count stays at 5.
    EXPECT_EQ(list(count), QString());
    EXPECT_EQ(count, 5);
}

// --- DirHasChildren and the whole file system ------------------------------------------------------

TEST(TrawlexFolders, DirHasChildrenCountsVisibleSubfoldersLinkedOnesToo)
{
    SearchTree tree;
    tree.folder(u"with/sub"_s);
    tree.folder(u"hidden/.sub"_s);
    tree.folder(u"linked"_s);
    tree.link(u"linked/to-with"_s, tree.path(u"with"_s));
    tree.file(u"files/a.mp3"_s);
    const struct {
        QString folder;
        platform::Flag expected;
    } cases[] = {{u"with"_s, kTrue},   {u"hidden"_s, kFalse}, {u"linked"_s, kTrue},
                 {u"files"_s, kFalse}, {u"gone"_s, kFalse},   {QString(), kTrue}};
    for (const auto& c : cases) {
        QString path = c.folder.isEmpty() ? tree.root() : tree.path(c.folder);
        EXPECT_EQ(clsTrawlex().DirHasChildren(path), c.expected) << c.folder.toStdString();
        // The path is taken by reference and comes back ending in "/" in every case, the missing
        // folder too.
        EXPECT_TRUE(path.endsWith(u'/'));
    }
}

TEST(TrawlexFolders, FindDirsOfEveryDriveWithoutSubIsTheRootAlone)
{
    const SearchTree tree;
    // "*" as the start without subfolders writes the single line "/".
    EXPECT_EQ(findDirs(u"*"_s, tree.resultPath(), kFalse), 1);
    EXPECT_EQ(tree.resultBytes(), "/\r\n");
}

} // namespace

#include "clsTrawlex_test.moc"
