#include "Collection.h"
#include "ModalAnswers.h"
#include "app/library/frmMP3Browser.h"
#include "app/library/frmMP3PlayList.h"
#include "app/library/frmMP3Search.h"
#include "app/shell/ProgramHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/frmOptions.h"
#include "app/shell/modMain.h"
#include "app/shell/tests/ProgramRun.h"
#include "app/tagging/frmTag.h"
#include "app/tagging/frmTagMulti.h"
#include "common/clsProfile.h"
#include "dialogs/about/frmAbout.h"
#include "dialogs/pellmar/frmPellmar.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/Eventually.h"
#include "platform/testing/MpdDirect.h"
#include "platform/testing/PlayerBridge.h"
#include "platform/testing/PrivateMpd.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/Screens.h"
#include "platform/ui/ListItemCollection.h"
#include "platform/ui/Node.h"
#include "platform/ui/NodeCollection.h"
#include "platform/ui/TreeNodeModel.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/PanelStatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPair>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using e2e::ModalAnswers;

namespace {

// Past the progress dialog's threshold and a few screens of every list, small enough for CI.
constexpr int kCollectionSize = 500;

// What a new install holds beside the program, copied from the build.
const QStringList kInstalledFiles = {u"resource.rcc"_s, u"Glyphon.rcc"_s,  u"MP3Genre.txt"_s,
                                     u"Jubilox.logo"_s, u"Jubilox.ledra"_s, u"About.txt"_s};

// A catalogue row as a person checks it: the artist and the title shown, the whole names a
// Lyrics3 block gave.
struct CatalogueRow {
    QString artist;
    QString title;
    QString album;
    QString genre;
    QString extArtist;
    QString extTitle;
    bool playlist = false;
};

// Everything the walk makes once and carries from step to step: the program's folder, the
// music, the player and the record of the steps' times.
struct World {
    platform::testing::ApplicationHome home;
    QTemporaryDir musicRoot;
    e2e::Collection collection;
    platform::testing::PrivateMpd mpd;
    std::unique_ptr<platform::testing::PlayerBridge> player;
    QElapsedTimer clock;
    // Where the main window stood when the program was closed.
    QRect mainWindowPlace;
    // Where the user left the browser window when closing it.
    QRect browserPlace;
};

class Walk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = new World;
        world->clock.start();
    }

    static void TearDownTestSuite()
    {
        shelltest::endProgramRun();
        delete world;
        world = nullptr;
    }

    void SetUp() override
    {
        // Each step goes on from where the one before left the program.
        if (stepFailed)
            GTEST_SKIP() << "an earlier step failed";
        stepClock.start();
    }

    void TearDown() override
    {
        stepFailed = stepFailed || HasFailure();
        if (!stepClock.isValid())
            return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::printf("[ walk     ] %s: %lld ms (walk so far %lld ms)\n", info->name(),
                    static_cast<long long>(stepClock.elapsed()), static_cast<long long>(world->clock.elapsed()));
    }

    static frmMDIMain& mainWindow()
    {
        frmMDIMain* frm = modMain::frmMDIMain;
        if (frm == nullptr)
            throw std::logic_error("the main window is not up");
        return *frm;
    }

    // The virtual display runs no window manager: the walk gives the main window the keyboard
    // focus as a desktop does when the user clicks into it.
    static void focusMainWindow()
    {
        mainWindow().activateWindow();
        ASSERT_TRUE(platform::testing::eventually([] { return mainWindow().isActiveWindow(); }));
    }

    static QString statusPanel(const QString& key) { return mainWindow().sbrStatusBar->panel(key)->text().trimmed(); }

    static void screen(QWidget& widget, const QString& name)
    {
        EXPECT_FALSE(platform::testing::saveScreen(widget, u"e2e-"_s + name).isEmpty()) << name.toStdString();
    }

    // The catalogue's rows by full path.
    static QMap<QString, CatalogueRow> catalogue()
    {
        QMap<QString, CatalogueRow> rows;
        platform::Recordset rs =
            modMain::dbCatalogue.OpenRecordset(u"SELECT * FROM MP3Files"_s, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const auto text = [&rs](const QString& name) { return rs.Fields(name).Value().toString(); };
            rows.insert(text(u"FullName"_s),
                        {text(u"Artist"_s), text(u"Track"_s), text(u"Album"_s), text(u"Genre"_s),
                         text(u"ExtArtist"_s), text(u"ExtTrack"_s), rs.Fields(u"Playlist"_s).Value().toBool()});
        }
        rs.Close();
        return rows;
    }

    // The rows that are tracks, not playlists: what the status bar counts.
    static qsizetype trackCount(const QMap<QString, CatalogueRow>& rows)
    {
        qsizetype tracks = 0;
        for (const CatalogueRow& row : rows)
            tracks += row.playlist ? 0 : 1;
        return tracks;
    }

    static void clickToolButton(const QString& key)
    {
        QToolBar* bar = mainWindow().tlbToolBar;
        auto* action = bar->findChild<QAction*>(key);
        ASSERT_NE(action, nullptr) << key.toStdString();
        QWidget* button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Opens the menu bar's menu `title` and clicks its item `item`, as a person does with the
    // mouse; an item that opens a modal window returns once the window has closed.
    static void chooseMenu(const QString& title, const QString& item)
    {
        QMenuBar* bar = mainWindow().menuBar();
        QAction* menu = actionTexted(bar->actions(), title);
        ASSERT_NE(menu, nullptr) << title.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu).center());
        QMenu* popup = nullptr;
        ASSERT_TRUE(platform::testing::eventually([&popup] {
            popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return popup != nullptr;
        })) << title.toStdString();
        QAction* action = actionTexted(popup->actions(), item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
    }

    // The action whose text, without its "&" marks, is `text`.
    static QAction* actionTexted(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* action : actions)
            if (QString(action->text()).remove(u'&') == text)
                return action;
        return nullptr;
    }

    // Clicks the tab whose page holds the control.
    static void showPageOf(QTabWidget& pages, QWidget& control)
    {
        int page = 0;
        while (page < pages.count() && !pages.widget(page)->isAncestorOf(&control))
            ++page;
        ASSERT_LT(page, pages.count()) << control.objectName().toStdString();
        QTabBar* tabs = pages.tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        ASSERT_TRUE(control.isVisible()) << control.objectName().toStdString();
    }

    // Types the full path into a file or folder dialog's name box and presses its Open, Choose
    // or Save button.
    static void chooseInFileDialog(QFileDialog& dialog, const QString& path, const QString& shot = {})
    {
        auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
        auto* buttons = dialog.findChild<QDialogButtonBox*>(u"buttonBox"_s);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(buttons, nullptr);
        retype(*name, path);
        if (!shot.isEmpty())
            screen(dialog, shot);
        const auto button = dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                           : QDialogButtonBox::Open;
        QTest::mouseClick(buttons->button(button), Qt::LeftButton);
    }

    // The paths a playlist file lists, in order, made whole against its folder.
    static QStringList playlistEntries(const QString& file)
    {
        QFile list(file);
        if (!list.open(QIODevice::ReadOnly))
            return {};
        QStringList entries;
        const QDir folder = QFileInfo(file).dir();
        for (const QByteArray& raw : list.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (!line.isEmpty() && !line.startsWith(u'#'))
                entries.append(QDir::cleanPath(folder.absoluteFilePath(line)));
        }
        return entries;
    }

    // The title and year an ID3v1 tag on disk holds.
    static QPair<QString, QString> titleAndYearOnDisk(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - 128))
            return {};
        const QByteArray tag = file.read(128);
        if (!tag.startsWith("TAG"))
            return {};
        const auto text = [&tag](int at, int size) {
            return QString::fromLatin1(tag.mid(at, size)).remove(QChar(0)).trimmed();
        };
        return {text(3, 30), text(93, 4)};
    }

    // The playlist window the user works in.
    static frmMP3PlayList* activePlaylistWindow()
    {
        QMdiSubWindow* active = mainWindow().mdiArea->activeSubWindow();
        return active != nullptr ? qobject_cast<frmMP3PlayList*>(active->widget()) : nullptr;
    }

    static void clickRow(QListWidget& list, int row)
    {
        QListWidgetItem* item = list.item(row);
        ASSERT_NE(item, nullptr);
        list.scrollToItem(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    }

    static void retype(QLineEdit& edit, const QString& text)
    {
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
    }

    // The node of that text below a node of the parent's text.
    static platform::Node* nodeTexted(platform::TreeViewControl& tree, const QString& parent, const QString& text)
    {
        for (std::int32_t at = 1; at <= tree.Nodes().Count(); ++at) {
            platform::Node* node = tree.Nodes().Item(at);
            if (node->Text() == text && node->Parent() != nullptr && node->Parent()->Text() == parent)
                return node;
        }
        return nullptr;
    }

    // Scrolls the node into view, as a person opens its branches, and clicks it.
    static void clickNode(platform::TreeViewControl& tree, platform::Node* node)
    {
        ASSERT_NE(node, nullptr);
        node->EnsureVisible();
        const QModelIndexList found = tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, node->Text(),
                                                          -1, Qt::MatchExactly | Qt::MatchRecursive);
        const auto at = std::find_if(found.begin(), found.end(), [node](const QModelIndex& index) {
            return platform::TreeNodeModel::nodeFor(index) == node;
        });
        ASSERT_NE(at, found.end()) << node->Text().toStdString();
        tree.scrollTo(*at);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(*at).center());
    }

    // Clicks the browser's round button of a browse method.
    static void clickMethod(frmMP3Browser& window, std::size_t method)
    {
        QRadioButton& button = *window.optMethod.at(method);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.height() / 2, button.height() / 2));
        ASSERT_EQ(window.BrowseMethod(), static_cast<std::int16_t>(method));
    }

    // The full paths a track list shows, in its order.
    static QStringList listedPaths(platform::ListViewControl& list)
    {
        QStringList paths;
        for (std::int32_t row = 1; row <= list.ListItems().Count(); ++row)
            paths.append(list.ListItems().Item(row)->Tag());
        return paths;
    }

    // The catalogue's tracks that match, sorted.
    template <typename Match>
    static QStringList cataloguePaths(Match match)
    {
        QStringList paths;
        const QMap<QString, CatalogueRow> rows = catalogue();
        for (auto row = rows.begin(); row != rows.end(); ++row)
            if (!row->playlist && match(*row))
                paths.append(row.key());
        return paths;
    }

    static QList<frmMP3Browser*> openBrowsers()
    {
        QList<frmMP3Browser*> browsers;
        for (QMdiSubWindow* frame : mainWindow().mdiArea->subWindowList())
            if (auto* browser = qobject_cast<frmMP3Browser*>(frame->widget()))
                browsers.append(browser);
        return browsers;
    }

    // The child window of that kind the click opens, once it is the active one: on the X display
    // the activation may come after the click has returned. Nothing when none comes.
    template <typename Form>
    static Form* openedByClick(const std::function<void()>& click)
    {
        const QList<QMdiSubWindow*> before = mainWindow().mdiArea->subWindowList();
        click();
        Form* opened = nullptr;
        platform::testing::eventually([&before, &opened] {
            QMdiSubWindow* active = mainWindow().mdiArea->activeSubWindow();
            opened = active != nullptr && !before.contains(active) ? qobject_cast<Form*>(active->widget()) : nullptr;
            return opened != nullptr;
        });
        return opened;
    }

    static frmMP3Browser* openBrowser()
    {
        return openedByClick<frmMP3Browser>([] { chooseMenu(u"Browse"_s, u"Open Browser"_s); });
    }

    // Drags from the point of one list onto another with the mouse: press, a first small move
    // (the list takes it for the start of a drag), one past the drag distance (the drag starts),
    // on over the other list, and let go there. The drag runs an event loop of its own until the
    // button is let go, so the moves over the other list come from within it; on the X display
    // the drag finds the window under the pointer as it would for a person's mouse.
    static void dragRows(platform::ListViewControl& from, const QPoint& start, platform::ListViewControl& to)
    {
        QWidget* target = to.viewport();
        const QPoint over = target->rect().center();
        QTimer::singleShot(50, target, [target, over] {
            for (int step = 0; step < 4; ++step) {
                QTest::mouseMove(target, over + QPoint(step * 4, 0));
                QTest::qWait(20);
            }
            QTest::mouseRelease(target, Qt::LeftButton, {}, over + QPoint(12, 0));
        });
        QTest::mousePress(from.viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(from.viewport(), start + QPoint(2, 0));
        QTest::mouseMove(from.viewport(), start + QPoint(QApplication::startDragDistance() + 4, 0));
    }

    static inline World* world = nullptr;
    static inline bool stepFailed = false;
    QElapsedTimer stepClock;
};

TEST_F(Walk, TheProgramIsInstalledWithAMusicCollectionAndAPlayer)
{
    ASSERT_TRUE(world->home.isValid());
    const QString bin = QStringLiteral(JX_PROGRAM_DIR);
    for (const QString& name : kInstalledFiles)
        ASSERT_TRUE(QFile::copy(bin + u'/' + name, world->home.filePath(name))) << name.toStdString();
    ASSERT_TRUE(world->musicRoot.isValid());
    ASSERT_TRUE(world->collection.make(world->musicRoot.filePath(u"My Music"_s), kCollectionSize))
        << world->collection.error().toStdString();
    EXPECT_GT(world->collection.musicFiles().size(), kCollectionSize * 9 / 10);

    ASSERT_FALSE(platform::testing::PrivateMpd::program().isEmpty()) << "mpd is missing (Debian package mpd)";
    ASSERT_TRUE(world->mpd.start()) << world->mpd.log().toStdString();
    world->player = std::make_unique<platform::testing::PlayerBridge>(QStringLiteral(JX_ZEPHLO_PROGRAM),
                                                                      world->mpd.socketPath());
    ASSERT_TRUE(world->player->start());
}

TEST_F(Walk, FirstStartSetsUpTheMusicFolderAndFillsTheCatalogue)
{
    const QString music = world->collection.folder();
    ModalAnswers answers;
    answers.expectBox(u"has detected this is the first"_s, QMessageBox::Yes,
                      [](QMessageBox& box) { screen(box, u"01-first-start-question"_s); });
    answers.expectDialog<frmOptions>(u"the options window"_s, [&](frmOptions& frm) {
        screen(frm, u"02-options-window"_s);
        // The list editor is modal too: the click returns once the editor is closed.
        QTest::mouseClick(frm.cmdGetJukeboxFolder, Qt::LeftButton);
        ASSERT_EQ(frm.lstJukeboxFolders->count(), 1);
        EXPECT_TRUE(frm.lstJukeboxFolders->item(0)->text().startsWith(music))
            << frm.lstJukeboxFolders->item(0)->text().toStdString();
        screen(frm, u"05-options-with-music-folder"_s);
        QTest::mouseClick(frm.cmdOK, Qt::LeftButton);
    });
    answers.expectDialog<frmPellmar>(u"the music folder list editor"_s, [&](frmPellmar& frm) {
        // The suggested folder is the home folder's music folder: this user's music is elsewhere.
        ASSERT_EQ(frm.lstPellmar->count(), 1);
        clickRow(*frm.lstPellmar, 0);
        ASSERT_NE(frm.txtField.value(0), nullptr);
        ASSERT_NE(frm.cmdGetDir.value(0), nullptr);
        // The folder picker is modal too: the click returns once a folder is chosen.
        QTest::mouseClick(frm.cmdGetDir[0], Qt::LeftButton);
        EXPECT_EQ(frm.txtField[0]->text(), music);
        ASSERT_NE(frm.cboField.value(1), nullptr);
        ASSERT_NE(frm.cboField.value(2), nullptr);
        EXPECT_EQ(frm.cboField[1]->currentText(), u"Recurse"_s);
        EXPECT_EQ(frm.cboField[2]->currentText(), u"Active"_s);
        screen(frm, u"04-list-editor"_s);
        QTest::mouseClick(frm.cmdSave, Qt::LeftButton);
        QTest::mouseClick(frm.cmdClose, Qt::LeftButton);
    });
    answers.expectDialog<QFileDialog>(u"the folder picker"_s, [&](QFileDialog& dialog) {
        chooseInFileDialog(dialog, music, u"03-folder-picker"_s);
    });
    answers.expectBox(u"can now search the locations"_s, QMessageBox::Yes);
    answers.expectBox(u"Refresh complete!"_s, QMessageBox::Ok,
                      [](QMessageBox& box) { screen(box, u"06-refresh-complete"_s); });

    ProgramHooks::Install();
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();

    EXPECT_EQ(clsProfile().GetINIString(QString(), u"FolderLocations"_s, u"1"_s), music + u"|Recurse|Active"_s);
    const QMap<QString, CatalogueRow> rows = catalogue();
    EXPECT_EQ(rows.keys(), world->collection.musicFiles());
    for (const e2e::HardCase& hard : world->collection.hardCases()) {
        SCOPED_TRACE(hard.path.toStdString());
        const CatalogueRow row = rows.value(QDir(music).filePath(hard.path));
        if (hard.artist.size() > 30) {
            EXPECT_EQ(row.extArtist, hard.artist);
            EXPECT_EQ(row.extTitle, hard.title);
        } else {
            EXPECT_EQ(row.artist, hard.artist);
            EXPECT_EQ(row.title, hard.title);
        }
    }
    EXPECT_EQ(statusPanel(u"TotalTracks"_s), u"Total: "_s + QString::number(trackCount(rows)) + u" tracks"_s);
    // The status poll finds the player the walk started.
    EXPECT_TRUE(platform::testing::eventually([] { return statusPanel(u"Zephlo"_s) != u"Zephlo not running!"_s; }))
        << statusPanel(u"Zephlo"_s).toStdString();
    screen(mainWindow(), u"07-main-window-after-first-refresh"_s);
}

TEST_F(Walk, AQuickRefreshFindsTheTracksAddedAndRemoved)
{
    // The user adds a track in a new folder and deletes another outside the program.
    const QString music = world->collection.folder();
    const QString added = QDir(music).filePath(u"New Arrivals/Fresh Track.mp3"_s);
    ASSERT_TRUE(QDir(music).mkpath(u"New Arrivals"_s));
    ASSERT_TRUE(QFile::copy(QDir(music).filePath(world->collection.hardCases().first().path), added));
    QString removed;
    for (const QString& file : world->collection.musicFiles())
        if (file.endsWith(u".mp3"_s) && !file.contains(u"/Hard Cases/"_s) && !file.contains(u"/New Arrivals/"_s))
            removed = file;
    ASSERT_TRUE(QFile::remove(removed));
    ASSERT_TRUE(catalogue().contains(removed));

    ModalAnswers answers;
    answers.expectBox(u"Do you wish to perform a quick refresh of the database?"_s, QMessageBox::Yes,
                      [](QMessageBox& box) { screen(box, u"08-quick-or-full-refresh"_s); });
    answers.expectBox(u"Do you wish to remove all tracks from the database that no longer"_s, QMessageBox::Yes);
    answers.expectBox(u"Refresh complete!"_s, QMessageBox::Ok);
    clickToolButton(u"B5"_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();

    const QMap<QString, CatalogueRow> rows = catalogue();
    EXPECT_EQ(rows.keys(), world->collection.musicFiles());
    EXPECT_EQ(rows.value(added).artist, world->collection.hardCases().first().artist);
    EXPECT_FALSE(rows.contains(removed));
    EXPECT_EQ(statusPanel(u"TotalTracks"_s), u"Total: "_s + QString::number(trackCount(rows)) + u" tracks"_s);
}

TEST_F(Walk, AFullRefreshFromTheToolsMenuFillsTheCatalogueAfresh)
{
    const QMap<QString, CatalogueRow> before = catalogue();
    ModalAnswers answers;
    // No: not the quick refresh but the full one, which asks nothing more.
    answers.expectBox(u"Do you wish to perform a quick refresh of the database?"_s, QMessageBox::No);
    answers.expectBox(u"Refresh complete!"_s, QMessageBox::Ok);
    chooseMenu(u"Tools"_s, u"Refresh"_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();

    const QMap<QString, CatalogueRow> rows = catalogue();
    EXPECT_EQ(rows.keys(), before.keys());
    for (const e2e::HardCase& hard : world->collection.hardCases()) {
        const QString path = QDir(world->collection.folder()).filePath(hard.path);
        EXPECT_EQ(rows.value(path).artist, before.value(path).artist) << hard.path.toStdString();
    }
    EXPECT_EQ(statusPanel(u"TotalTracks"_s), u"Total: "_s + QString::number(trackCount(rows)) + u" tracks"_s);
}

TEST_F(Walk, ABrowserWindowShowsAnArtistsTracksWhenTheArtistIsClicked)
{
    frmMP3Browser* window = openBrowser();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(focusMainWindow());
    // "My Database": a click on its round button.
    QRadioButton& database = *window->optMethod[0];
    QTest::mouseClick(&database, Qt::LeftButton, {}, QPoint(database.height() / 2, database.height() / 2));
    ASSERT_EQ(window->BrowseMethod(), 0);

    // The artist whose only track has a title full of pattern characters.
    const e2e::HardCase& hard = world->collection.hardCases().at(1);
    platform::TreeViewControl& tree = *window->tvwMP3Browser;
    platform::Node* artist = nullptr;
    for (std::int32_t at = 1; at <= tree.Nodes().Count() && artist == nullptr; ++at)
        if (tree.Nodes().Item(at)->Text() == hard.artist)
            artist = tree.Nodes().Item(at);
    ASSERT_NE(artist, nullptr);
    artist->EnsureVisible();
    const QModelIndexList found = tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, hard.artist, 1,
                                                      Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(found.first()).center());

    platform::ListViewControl& list = *window->lvwMP3Files[0];
    EXPECT_TRUE(platform::testing::eventually([&list] { return list.ListItems().Count() > 0; }));
    ASSERT_EQ(list.ListItems().Count(), 1);
    EXPECT_EQ(list.ListItems().Item(1)->Text(), hard.title);
    EXPECT_EQ(list.ListItems().Item(1)->Tag(), QDir(world->collection.folder()).filePath(hard.path));
    screen(mainWindow(), u"09-browser-window"_s);
    clickToolButton(u"B2"_s);
}

TEST_F(Walk, ASearchByATitleFullOfPatternCharactersFindsThatTrackAlone)
{
    auto* window = openedByClick<frmMP3Search>([] { clickToolButton(u"B6"_s); });
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(focusMainWindow());
    // A new search window opens at its own size, with room for the rows it finds.
    EXPECT_GT(window->lvwMP3Search->height(), 100) << window->height();

    // "[", "#", "%" and "_" are what a pattern would take for wildcards.
    const e2e::HardCase& hard = world->collection.hardCases().at(1);
    retype(*window->txtTrack, hard.title);
    QTest::mouseClick(window->cmdSearch, Qt::LeftButton);
    platform::ListViewControl& list = *window->lvwMP3Search;
    EXPECT_TRUE(platform::testing::eventually([&list] { return list.ListItems().Count() > 0; }));
    ASSERT_EQ(list.ListItems().Count(), 1);
    EXPECT_EQ(list.ListItems().Item(1)->Tag(), QDir(world->collection.folder()).filePath(hard.path));
    EXPECT_EQ(list.ListItems().Item(1)->Text(), hard.title);
    screen(mainWindow(), u"10-search-window"_s);
    QTest::mouseClick(window->cmdClear, Qt::LeftButton);
    clickToolButton(u"B2"_s);
    EXPECT_EQ(mainWindow().mdiArea->activeSubWindow(), nullptr);
}

TEST_F(Walk, TheOptionsWindowFindsThePlayerBelowTheHomeFolder)
{
    // The user keeps the player among their own programs.
    const QString programs = QDir::home().filePath(u"Programs/Zephlo"_s);
    ASSERT_TRUE(QDir().mkpath(programs));
    const QString player = QDir(programs).filePath(u"zephlo"_s);
    ASSERT_TRUE(QFile::link(QStringLiteral(JX_ZEPHLO_PROGRAM), player));

    ModalAnswers answers;
    answers.expectDialog<frmOptions>(u"the options window"_s, [&player](frmOptions& frm) {
        ASSERT_NO_FATAL_FAILURE(showPageOf(*frm.tabOptions, *frm.cmdSearch));
        EXPECT_TRUE(frm.txtPlayerEXE->text().isEmpty()) << "nothing registers the player on Linux";
        QTest::mouseClick(frm.cmdSearch, Qt::LeftButton);
        EXPECT_EQ(frm.txtPlayerEXE->text(), player);
        screen(frm, u"11-options-window-player"_s);
        QTest::mouseClick(frm.cmdOK, Qt::LeftButton);
    });
    clickToolButton(u"B7"_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
    EXPECT_EQ(clsProfile().GetINIString(QString(), u"Options"_s, u"PlayerEXE"_s), player);
}

TEST_F(Walk, TheOptionsWindowFromTheToolbarTurnsOffTheWindowBar)
{
    ModalAnswers answers;
    answers.expectDialog<frmOptions>(u"the options window"_s, [](frmOptions& frm) {
        ASSERT_NO_FATAL_FAILURE(showPageOf(*frm.tabOptions, *frm.chkWindowBar));
        ASSERT_TRUE(frm.chkWindowBar->isChecked());
        QTest::mouseClick(frm.chkWindowBar, Qt::LeftButton);
        EXPECT_FALSE(frm.chkWindowBar->isChecked());
        screen(frm, u"12-options-window-bars"_s);
        QTest::mouseClick(frm.cmdOK, Qt::LeftButton);
    });
    clickToolButton(u"B7"_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
    EXPECT_EQ(clsProfile().GetINIString(QString(), u"Options"_s, u"WindowBar"_s), u"0"_s);
}

TEST_F(Walk, TheToolbarDrivesThePlayerAndTheStatusBarFollows)
{
    // The user's player already holds three of the hard-named tracks, queued with another MPD
    // client, and plays the first over and over so that nothing moves on by itself.
    platform::testing::MpdDirect mpd(world->mpd.socketPath());
    const QString music = world->collection.folder();
    for (const QString& command : {u"repeat"_s, u"single"_s})
        ASSERT_TRUE(mpd.run(command, {u"1"_s})) << command.toStdString();
    for (int i = 0; i < 3; ++i) {
        const QString uri = u"file://"_s + QDir(music).filePath(world->collection.hardCases().at(i).path);
        ASSERT_TRUE(mpd.run(u"add"_s, {uri})) << uri.toStdString();
    }
    ASSERT_TRUE(mpd.run(u"play"_s, {u"0"_s}));
    const auto song = [](int i) -> QString {
        const e2e::HardCase& hard = world->collection.hardCases().at(i);
        return QString::number(i + 1) + u". "_s + hard.artist + u" - "_s + hard.title;
    };
    const auto panel = [] { return statusPanel(u"Zephlo"_s); };
    EXPECT_TRUE(platform::testing::eventually([&] { return panel() == song(0) + u" [Playing]"_s; }))
        << panel().toStdString();

    // The toolbar's buttons, each with what the status bar's player panel then shows.
    const struct {
        const char* button;
        QString shown;
    } steps[] = {
        {"Pause", song(0) + u" [Paused]"_s},
        {"Next", song(1) + u" [Playing]"_s},
        {"Previous", song(0) + u" [Playing]"_s},
        {"Stop", song(0) + u" [Stopped]"_s},
    };
    const QMap<QString, QString> keys = {
        {u"Pause"_s, u"B10"_s}, {u"Stop"_s, u"B11"_s}, {u"Previous"_s, u"B12"_s}, {u"Next"_s, u"B13"_s}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        clickToolButton(keys.value(QString::fromLatin1(step.button)));
        EXPECT_TRUE(platform::testing::eventually([&] { return panel() == step.shown; })) << panel().toStdString();
    }
    screen(mainWindow(), u"13-main-window-player-stopped"_s);
}

TEST_F(Walk, APlaylistOfTheCollectionIsOpenedPlayedAndSavedUnderANewName)
{
    // A playlist of the collection whose tracks are all there (UTF-8: its lines read as they are).
    QString playlist;
    QStringList tracks;
    for (const QString& file : world->collection.musicFiles()) {
        const QStringList entries = playlistEntries(file);
        if (file.endsWith(u".m3u"_s) && !entries.isEmpty()
            && std::all_of(entries.begin(), entries.end(), [](const QString& entry) { return QFile::exists(entry); })) {
            playlist = file;
            tracks = entries;
            break;
        }
    }
    ASSERT_FALSE(playlist.isEmpty());

    ModalAnswers answers;
    answers.expectDialog<QFileDialog>(u"the open playlist dialog"_s, [&playlist](QFileDialog& dialog) {
        chooseInFileDialog(dialog, playlist);
    });
    frmMP3PlayList* window = openedByClick<frmMP3PlayList>([&answers] {
        clickToolButton(u"B3"_s);
        EXPECT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
    });
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(focusMainWindow());
    EXPECT_TRUE(window->windowTitle().endsWith(playlist)) << window->windowTitle().toStdString();
    EXPECT_EQ(window->lvwMP3PlayList->ListItems().Count(), tracks.size());
    // The new window fits the main window, with its whole total time in view.
    QLabel* total = window->sbrStatusBar->panel(u"TrackTime"_s);
    QWidget* area = mainWindow().mdiArea->viewport();
    EXPECT_TRUE(total->text().startsWith(u"Total Time: "_s)) << total->text().toStdString();
    EXPECT_TRUE(area->rect().contains(QRect(total->mapTo(area, QPoint()), total->size())));
    EXPECT_GE(total->contentsRect().width(), total->fontMetrics().horizontalAdvance(total->text()));
    screen(mainWindow(), u"14-playlist-window"_s);

    // The user clicks a track, then Play All hands the whole list to the player, which starts on
    // its first track.
    platform::ListViewControl& list = *window->lvwMP3PlayList;
    const QModelIndex first = list.model()->index(0, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(first).center());
    EXPECT_TRUE(list.hasFocus());
    chooseMenu(u"Action"_s, u"Play All"_s);
    const auto panel = [] { return statusPanel(u"Zephlo"_s); };
    EXPECT_TRUE(platform::testing::eventually(
        [&] { return panel().startsWith(u"1. "_s) && panel().endsWith(u"[Playing]"_s); }))
        << panel().toStdString();

    const QString saved = QDir(world->collection.folder()).filePath(u"Playlists/Walk's Mix [1].m3u"_s);
    answers.expectDialog<QFileDialog>(u"the save playlist dialog"_s, [&saved](QFileDialog& dialog) {
        chooseInFileDialog(dialog, saved);
    });
    chooseMenu(u"File"_s, u"Save Playlist As ..."_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
    EXPECT_EQ(playlistEntries(saved), tracks);
    EXPECT_TRUE(window->windowTitle().endsWith(saved)) << window->windowTitle().toStdString();
    EXPECT_TRUE(catalogue().value(saved).playlist);
}

TEST_F(Walk, TheTagDialogChangesOneTrackAndThenEveryTrackOfThePlaylist)
{
    frmMP3PlayList* window = activePlaylistWindow();
    ASSERT_NE(window, nullptr);
    platform::ListViewControl& list = *window->lvwMP3PlayList;
    const qsizetype rows = list.ListItems().Count();
    const QString second = list.ListItems().Item(2)->Tag();
    const QString others = list.ListItems().Item(3)->Tag();
    const QString otherTitle = titleAndYearOnDisk(others).first;

    // One track: its title and year.
    const QModelIndex row = list.model()->index(1, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(row).center());
    ModalAnswers answers;
    answers.expectDialog<frmTag>(u"the tag dialog"_s, [](frmTag& frm) {
        retype(*frm.txtTrack, u"Walked Title"_s);
        retype(*frm.txtYear, u"1999"_s);
        screen(frm, u"15-tag-dialog"_s);
        QTest::mouseClick(frm.cmdOK, Qt::LeftButton);
    });
    chooseMenu(u"Action"_s, u"Properties"_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
    EXPECT_EQ(titleAndYearOnDisk(second), qMakePair(u"Walked Title"_s, u"1999"_s));
    EXPECT_EQ(catalogue().value(second).title, u"Walked Title"_s);
    EXPECT_EQ(list.ListItems().Item(2)->Text(), u"Walked Title"_s);
    EXPECT_EQ(titleAndYearOnDisk(others).first, otherTitle) << "the other tracks are left alone";

    // Every track: the year they share from now on; each keeps its own title.
    chooseMenu(u"Action"_s, u"Select All"_s);
    answers.expectDialog<frmTag>(u"the tag dialog over many tracks"_s, [](frmTag& frm) {
        EXPECT_TRUE(frm.txtTrack->text().isEmpty()) << "the titles differ";
        retype(*frm.txtYear, u"2026"_s);
        QTest::mouseClick(frm.cmdOK, Qt::LeftButton);
    });
    chooseMenu(u"Action"_s, u"Properties"_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
    for (std::int32_t at = 1; at <= rows; ++at)
        EXPECT_EQ(titleAndYearOnDisk(list.ListItems().Item(at)->Tag()).second, u"2026"_s) << at;
    EXPECT_EQ(titleAndYearOnDisk(second).first, u"Walked Title"_s);
    EXPECT_EQ(titleAndYearOnDisk(others).first, otherTitle);
}

TEST_F(Walk, TheMultipleTagToolRenamesATrackFromItsTagsAndMovesItIntoItsArtistsFolder)
{
    frmMP3PlayList* window = activePlaylistWindow();
    ASSERT_NE(window, nullptr);
    platform::ListViewControl& list = *window->lvwMP3PlayList;
    const QString before = list.ListItems().Item(2)->Tag();
    const QString artist = catalogue().value(before).artist;
    const QString folder = QFileInfo(before).path();
    const QString renamed = folder + u'/' + artist + u" - Walked Title.mp3"_s;
    const QString moved = folder + u'/' + artist + u'/' + artist + u" - Walked Title.mp3"_s;

    // The second track alone.
    const QModelIndex row = list.model()->index(1, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(row).center());
    ModalAnswers answers;
    answers.expectDialog<frmTagMulti>(u"the multiple tag tool"_s, [&](frmTagMulti& frm) {
        EXPECT_EQ(frm.lvwMP3TagMulti->ListItems().Count(), 1);
        ASSERT_NO_FATAL_FAILURE(showPageOf(*frm.tabTagMulti, *frm.cmdGoFilenameFromTag));
        retype(*frm.txtFileFormat, u"[Artist] - [Track].mp3"_s);
        screen(frm, u"16-multiple-tag-tool"_s);
        QTest::mouseClick(frm.cmdGoFilenameFromTag, Qt::LeftButton);
        EXPECT_TRUE(QFile::exists(renamed)) << renamed.toStdString();

        ASSERT_NO_FATAL_FAILURE(showPageOf(*frm.tabTagMulti, *frm.cmdGoCreateFolder));
        QTest::mouseClick(frm.cmdFolderStructureClear, Qt::LeftButton);
        QTest::mouseClick(frm.cmdFolderStructure.at(0), Qt::LeftButton);
        QTest::mouseClick(frm.cmdGoCreateFolder, Qt::LeftButton);
        for (QPushButton* close : frm.cmdClose)
            if (close->isVisible()) {
                QTest::mouseClick(close, Qt::LeftButton);
                break;
            }
    });
    chooseMenu(u"Action"_s, u"Properties (Advanced)"_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();

    EXPECT_FALSE(QFile::exists(before));
    EXPECT_FALSE(QFile::exists(renamed));
    EXPECT_TRUE(QFile::exists(moved)) << moved.toStdString();
    const QMap<QString, CatalogueRow> rows = catalogue();
    EXPECT_FALSE(rows.contains(before));
    EXPECT_EQ(rows.value(moved).title, u"Walked Title"_s);
    EXPECT_EQ(list.ListItems().Item(2)->Tag(), moved) << "the playlist follows the file";
}

TEST_F(Walk, ABrowserWindowShowsTracksByAlbumGenreFolderAndPlaylist)
{
    frmMP3Browser* window = openBrowser();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(focusMainWindow());
    const auto sorted = [](QStringList paths) {
        paths.sort();
        return paths;
    };

    // My Database, by album: the hand-made files share one album, by several artists.
    ASSERT_NO_FATAL_FAILURE(clickMethod(*window, 0));
    platform::TreeViewControl& tree = *window->tvwMP3Browser;
    platform::ListViewControl& tracks = *window->lvwMP3Files[0];
    const QStringList album = cataloguePaths([](const CatalogueRow& row) { return row.album == u"Hard Cases"_s; });
    ASSERT_GT(album.size(), 1);
    ASSERT_NO_FATAL_FAILURE(clickNode(tree, nodeTexted(tree, u"Albums"_s, u"Hard Cases :- Various Artists"_s)));
    EXPECT_TRUE(platform::testing::eventually([&] { return sorted(listedPaths(tracks)) == album; }))
        << listedPaths(tracks).join(u'\n').toStdString();
    screen(mainWindow(), u"17-browser-by-album"_s);

    // By genre.
    const QStringList rock = cataloguePaths([](const CatalogueRow& row) { return row.genre == u"Rock"_s; });
    ASSERT_GT(rock.size(), album.size());
    ASSERT_NO_FATAL_FAILURE(clickNode(tree, nodeTexted(tree, u"Genres"_s, u"Rock"_s)));
    EXPECT_TRUE(platform::testing::eventually([&] { return sorted(listedPaths(tracks)) == rock; }))
        << listedPaths(tracks).size() << " of " << rock.size();
    screen(mainWindow(), u"18-browser-by-genre"_s);

    // My Computer: the hand-made files' folder shows its own files, not its subfolder's.
    ASSERT_NO_FATAL_FAILURE(clickMethod(*window, 1));
    const QDir folder(QDir(world->collection.folder()).filePath(u"Hard Cases"_s));
    QStringList files;
    for (const QString& name : folder.entryList({u"*.mp3"_s, u"*.m3u"_s}, QDir::Files))
        files.append(folder.filePath(name));
    ASSERT_GT(files.size(), 1);
    platform::FolderTreeControl& folders = *window->tvwDirBrowser;
    // The user opens the folders down to it and clicks it.
    folders.setSelectedFolder(folder.path());
    folders.scrollTo(folders.currentIndex());
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, folders.visualRect(folders.currentIndex()).center());
    platform::ListViewControl& folderTracks = *window->lvwMP3Files[1];
    EXPECT_TRUE(platform::testing::eventually([&] { return sorted(listedPaths(folderTracks)) == sorted(files); }))
        << listedPaths(folderTracks).join(u'\n').toStdString();
    screen(mainWindow(), u"19-browser-my-computer"_s);

    // My Playlists: the playlist saved earlier shows a row for each of its lines.
    ASSERT_NO_FATAL_FAILURE(clickMethod(*window, 2));
    const QString saved = QDir(world->collection.folder()).filePath(u"Playlists/Walk's Mix [1].m3u"_s);
    platform::TreeViewControl& playlists = *window->tvwPlaylistBrowser;
    platform::Node* playlist = nullptr;
    for (std::int32_t at = 1; at <= playlists.Nodes().Count() && playlist == nullptr; ++at)
        if (playlists.Nodes().Item(at)->Key() == u"pl|"_s + saved)
            playlist = playlists.Nodes().Item(at);
    ASSERT_NO_FATAL_FAILURE(clickNode(playlists, playlist));
    platform::ListViewControl& playlistTracks = *window->lvwMP3Files[2];
    const qsizetype lines = playlistEntries(saved).size();
    EXPECT_TRUE(platform::testing::eventually([&] { return playlistTracks.ListItems().Count() == lines; }))
        << playlistTracks.ListItems().Count() << " of " << lines;
    screen(mainWindow(), u"20-browser-my-playlists"_s);
}

TEST_F(Walk, APlaylistMadeByDraggingTracksFromTheBrowserIsSaved)
{
    QMdiSubWindow* active = mainWindow().mdiArea->activeSubWindow();
    ASSERT_NE(active, nullptr);
    auto* window = qobject_cast<frmMP3Browser*>(active->widget());
    ASSERT_NE(window, nullptr);

    // The genre's tracks again; the browser's own playlist pane below them is empty.
    ASSERT_NO_FATAL_FAILURE(clickMethod(*window, 0));
    platform::ListViewControl& tracks = *window->lvwMP3Files[0];
    ASSERT_GT(tracks.ListItems().Count(), 2);
    platform::ListViewControl& pane = *window->lvwMP3PlayList;
    ASSERT_TRUE(pane.isVisible());
    ASSERT_EQ(pane.ListItems().Count(), 0);

    // The user picks the first two tracks, a click and a shift-click, and drags them down.
    const QPoint first = tracks.visualRect(tracks.model()->index(0, 0)).center();
    const QPoint second = tracks.visualRect(tracks.model()->index(1, 0)).center();
    QTest::mouseClick(tracks.viewport(), Qt::LeftButton, {}, first);
    QTest::mouseClick(tracks.viewport(), Qt::LeftButton, Qt::ShiftModifier, second);
    const QStringList dragged = {tracks.ListItems().Item(1)->Tag(), tracks.ListItems().Item(2)->Tag()};
    ASSERT_NO_FATAL_FAILURE(dragRows(tracks, first, pane));
    ASSERT_TRUE(platform::testing::eventually([&] { return listedPaths(pane) == dragged; }))
        << listedPaths(pane).join(u'\n').toStdString();
    screen(mainWindow(), u"21-playlist-dragged-into-the-browser"_s);

    // Saved from the File menu under a name of the user's.
    const QString saved = QDir(world->collection.folder()).filePath(u"Playlists/Dragged.m3u"_s);
    ModalAnswers answers;
    answers.expectDialog<QFileDialog>(u"the save playlist dialog"_s, [&saved](QFileDialog& dialog) {
        chooseInFileDialog(dialog, saved);
    });
    chooseMenu(u"File"_s, u"Save Playlist As ..."_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
    EXPECT_EQ(playlistEntries(saved), dragged);
    EXPECT_TRUE(catalogue().value(saved).playlist);

    // The user moves the browser window aside and closes it.
    QWidget* frame = platform::formFrame(window);
    frame->move(frame->x() + 24, frame->y() + 16);
    world->browserPlace = platform::formGeometry(window);
    clickToolButton(u"B2"_s);
    EXPECT_EQ(openBrowsers().size(), 0);
}

TEST_F(Walk, TheHelpMenusAboutWindowNamesTheProgram)
{
    ModalAnswers answers;
    answers.expectDialog<frmAbout>(u"the about window"_s, [](frmAbout& frm) {
        EXPECT_EQ(frm.lblAppName->text(), u"Jubilox"_s);
        screen(frm, u"22-about-window"_s);
        // Linux registers no system information program: the button says so.
        QTest::mouseClick(frm.cmdSysInfo, Qt::LeftButton);
        QTest::mouseClick(frm.cmdOK, Qt::LeftButton);
    });
    answers.expectBox(u"Microsoft information application not found!"_s, QMessageBox::Ok);
    chooseMenu(u"Help"_s, u"About Jubilox..."_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
}

TEST_F(Walk, ASecondCopyStartedMeanwhileBringsTheRunningOneBackAndEnds)
{
    mainWindow().showMinimized();
    ASSERT_TRUE(platform::testing::eventually([] { return mainWindow().isMinimized(); }));

    // The program as the desktop starts it, over the same program folder.
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"JUBILOX_HOME"_s, world->home.path());
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(JX_PROGRAM_DIR "/jubilox"), {u"/-Splash"_s});
    ASSERT_TRUE(second.waitForStarted());
    // The running copy answers the second one from this event loop.
    EXPECT_TRUE(platform::testing::eventually([&second] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(platform::testing::eventually([] { return !mainWindow().isMinimized(); }));
    screen(mainWindow(), u"23-main-window-brought-back"_s);
}

TEST_F(Walk, TheProgramClosedAndStartedAgainComesBackAsItWasLeft)
{
    const qsizetype rowsBefore = catalogue().size();
    const QString totalBefore = statusPanel(u"TotalTracks"_s);
    // The user makes the window smaller and moves it before closing the program; the display,
    // which runs no window manager, puts it there as asked.
    world->mainWindowPlace = QRect(120, 90, 800, 600);
    mainWindow().setGeometry(world->mainWindowPlace);
    ASSERT_TRUE(platform::testing::eventually([] { return mainWindow().geometry() == world->mainWindowPlace; }));
    clickToolButton(u"B14"_s);
    ASSERT_TRUE(platform::testing::eventually([] { return modMain::frmMDIMain.isNull(); }));
    shelltest::endProgramRun();

    // A second start asks nothing: any modal window fails the step.
    ModalAnswers answers;
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    ASSERT_TRUE(answers.waitAllAnswered());
    EXPECT_TRUE(platform::testing::eventually([] { return mainWindow().geometry() == world->mainWindowPlace; }));
    EXPECT_TRUE(mainWindow().tlbToolBar->isVisible());
    EXPECT_FALSE(mainWindow().tlbWindowBar->isVisible());
    EXPECT_EQ(catalogue().size(), rowsBefore);
    EXPECT_EQ(statusPanel(u"TotalTracks"_s), totalBefore);
    // The settings open a browser window at start-up, where the user left the last one, on the
    // method they name for new browsers: My Computer.
    const QList<frmMP3Browser*> browsers = openBrowsers();
    ASSERT_EQ(browsers.size(), 1);
    EXPECT_EQ(platform::formGeometry(browsers.first()), world->browserPlace);
    EXPECT_EQ(browsers.first()->BrowseMethod(), 1);
    screen(mainWindow(), u"24-main-window-started-again"_s);

    // The options window shows the settings the first run made.
    answers.expectDialog<frmOptions>(u"the options window"_s, [this](frmOptions& frm) {
        ASSERT_EQ(frm.lstJukeboxFolders->count(), 1);
        EXPECT_TRUE(frm.lstJukeboxFolders->item(0)->text().startsWith(world->collection.folder()));
        EXPECT_FALSE(frm.chkWindowBar->isChecked());
        QTest::mouseClick(frm.cmdOK, Qt::LeftButton);
    });
    chooseMenu(u"Tools"_s, u"Options"_s);
    ASSERT_TRUE(answers.waitAllAnswered()) << answers.pending().toStdString();
}

} // namespace
