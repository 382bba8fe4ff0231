/*
 * Drives the options window against a settings file filled with defaults in a temporary program
 * folder, and checks what the window shows on load and which key each control writes. Each control
 * writes its key as soon as it changes, so the tests read the file straight after a keystroke or
 * click rather than after OK. File and folder pickers, the list editor and message boxes are
 * answered from scripted replies, and the fixture records each box that is asked for. The tree
 * tests rely on the window ticking its two roots again shortly after they change, by a timer that
 * stops once that is done.
 */
#include "app/shell/frmOptions.h"

#include "ShellTestSupport.h"
#include "app/shell/OptionControls.h"
#include "app/shell/modOptions.h"
#include "dialogs/pellmar/frmPellmar.h"
#include "platform/files/IniFile.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"
#include "platform/testing/ScriptedFolderDialogPresenter.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/TreeViewControl.h"
#include "trawlex/frmMessageBox.h"
#include "trawlex/modMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using platform::MessageResult::kNo;
using platform::MessageResult::kYes;

namespace {

const QString kOptions = u"Options"_s;
// The section that holds the tree's node flags, one key per node key; the NodeSave check box also
// writes here.
const QString kTree = u"frmMP3Browser|tvwMP3Browser"_s;

// The settings file of a first start, the program's folder in a temporary folder.
class OptionsWindowTest : public shelltest::ShellFixture {
protected:
    // The order matters: the base fixture prepares the temporary folder before the settings file
    // is chosen and filled. The restart-notice flag outlives a single window, so it is cleared
    // here; otherwise the column-notice test could find no box.
    void SetUp() override
    {
        ShellFixture::SetUp();
        useSettingsFile();
        modOptions::SetDefaultOptions();
        OptionControls::RestartNoticeShown() = false;
    }

    // The value as stored; nothing when the key is missing.
    std::optional<QString> stored(const QString& section, const QString& key) const
    {
        // Reads the file afresh on each call, so it sees what the window wrote a moment before. An
        // empty optional means the key is absent, which is not the same as a key present with an
        // empty value, as an emptied text box writes.
        return platform::IniFile(path(u"Jubilox.ini"_s)).value(section, key);
    }

    QStringList listLines(QListWidget* list) const
    {
        // Rows in display order with their tabs kept, so each line can be compared with the
        // record's fields joined by tabs.
        QStringList lines;
        for (int row = 0; row < list->count(); ++row)
            lines.append(list->item(row)->text());
        return lines;
    }

    QStringList boxTexts() const
    {
        // Title and text joined by a colon and a space, in the order the boxes were asked for; for
        // example a box titled Information! becomes a line starting "Information!: ".
        QStringList texts;
        for (const platform::MessageBoxRequest& box : boxes_.boxes)
            texts.append(box.title + u": "_s + box.text);
        return texts;
    }

    // Built with the fixture, before SetUp has chosen the settings file; each test calls
    // Form_Load, after writing any settings it needs, to fill the window from that file.
    frmOptions form;
};

// The element of a control array, or the control itself.
template <typename Control>
Control* control(const frmOptions& form, const QString& name, std::optional<int> index = std::nullopt)
{
    // Elements of a control array share one object name and differ by their array index. A plain
    // control carries no index, which matches the default nullopt. Null is returned when no child
    // of that name carries the index asked for.
    for (Control* found : form.findChildren<Control*>(name)) {
        if (platform::controlArrayIndex(found) == index)
            return found;
    }
    return nullptr;
}

void press(QWidget* widget, int key, const QString& text = {})
{
    // The key press is sent straight to the widget, so it needs neither focus nor a shown window.
    // The text is what a line edit inserts, so keys such as Backspace pass none.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

// The user ticks or clears a node's box, as a click on it does.
void tick(platform::TreeViewControl* tree, const QString& key, bool ticked)
{
    // The model holds only captions, so the row is found by the node's caption rather than its
    // key. The walk is depth-first and keeps the last match, so if two captions were the same, the
    // later one in walk order would be used.
    platform::Node* node = tree->Nodes().Item(key);
    QModelIndex index;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
            const QModelIndex child = tree->model()->index(row, 0, parent);
            if (child.data().toString() == node->Text())
                index = child;
            walk(child);
        }
    };
    walk({});
    // Setting the check state through the model takes the same path as a click on the box, so the
    // window's change handler runs. The call fails when no row matched, because the index is then
    // still invalid.
    ASSERT_TRUE(tree->model()->setData(index, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
}

TEST_F(OptionsWindowTest, AFreshSettingsFileShowsEveryDefaultAndOpeningWritesNothing)
{
    // The whole file text is compared before and after, so any write during loading or during the
    // delayed re-tick fails the test, even one that stores an unchanged value.
    const QString before = settingsText();
    form.Form_Load();
    EXPECT_EQ(settingsText(), before);
    // The busy cursor that loading raises must be fully released again, with its level back at
    // zero.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_EQ(form.windowTitle(), u"Options"_s);
    EXPECT_EQ(form.tabOptions->currentIndex(), 0);

    // The expected texts of a first start. The folder defaults lie under the temporary program
    // folder, so they are built with path().
    const std::pair<QLineEdit*, QString> texts[] = {
        {form.txtPlayerEXE, QString()},
        {form.txtVolumeEXE, u"pavucontrol"_s},
        {form.txtRootText, u"My Database"_s},
        {form.txtPlayListFolder, path(u"Playlists"_s)},
        {form.txtPlayListFile, QString()},
        {form.txtRandom, u"100"_s},
        {form.txtVolume, u"20"_s},
        {form.txtProgressBarThreshold, u"200"_s},
        {form.txtFavouriteFolder, path(u"Favourites"_s)},
    };
    for (const auto& [box, text] : texts)
        EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
    const std::pair<QCheckBox*, bool> checks[] = {
        {form.chkZephloPlaylist, false}, {form.chkNodeINI, false},     {form.chkAutoSizeCols, true},
        {form.chkBrowserStartup, true},  {form.chkBrowserPlaylist, true}, {form.chkPlaylistLoad, false},
        {form.chkToolBar, true},         {form.chkToolBarText, true},  {form.chkControlBar, true},
        {form.chkStatusBar, true},       {form.chkWindowBar, true},
    };
    for (const auto& [box, ticked] : checks)
        EXPECT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
    EXPECT_TRUE(form.chkToolBarText->isEnabled());
    for (QCheckBox* trayIcon : form.chkTrayIcon)
        EXPECT_FALSE(trayIcon->isChecked()) << trayIcon->text().toStdString();
    // Option arrays are zero-based here. The stored number equals the index, as the click test
    // below shows.
    EXPECT_TRUE(form.optMethod.at(1)->isChecked()) << "My Computer";
    EXPECT_TRUE(form.optDblClick.at(0)->isChecked()) << "Plays Track, with no DblClick stored";

    // The two lists, one record a line, fields at the tab stops.
    const QString music = setting(u"FolderLocations"_s, u"1"_s).section(u'|', 0, 0);
    EXPECT_EQ(listLines(form.lstJukeboxFolders), QStringList{music + u"\tRecurse\tActive"_s});
    EXPECT_EQ(listLines(form.lstFileTypes), (QStringList{u"mp3\tMusic File"_s, u"m3u\tPlayList"_s}));
    EXPECT_EQ(platform::ListControl(form.lstJukeboxFolders).tabStops(), (QList<int>{144, 160}));
    EXPECT_EQ(platform::ListControl(form.lstFileTypes).tabStops(), (QList<int>{80}));

    // The roots read no flag yet; the window ticks them again a moment after it opens.
    EXPECT_TRUE(platform::testing::eventually([&] { return form.tvwBrowse->Nodes().Item(u"lvw"_s)->Checked(); }));
    QStringList ticked;
    // Nodes are numbered from 1 in the order they were added. With the defaults every root and
    // column is ticked, and none of the hide flags such as ar1, az1 or ge1 is ticked.
    for (std::int32_t index = 1; index <= form.tvwBrowse->Nodes().Count(); ++index) {
        if (form.tvwBrowse->Nodes().Item(index)->Checked())
            ticked.append(form.tvwBrowse->Nodes().Item(index)->Key());
    }
    EXPECT_EQ(ticked, (QStringList{u"rt"_s, u"ar"_s, u"al"_s, u"ge"_s, u"co"_s, u"zz"_s, u"lvw"_s, u"col2"_s,
                                   u"col3"_s, u"col4"_s, u"col5"_s, u"col6"_s, u"col7"_s, u"col8"_s, u"col9"_s,
                                   u"col10"_s}));
    // Checked again after the delayed re-tick, which must not write to the file either.
    EXPECT_EQ(settingsText(), before);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(OptionsWindowTest, TheOptionTreeHoldsOneNodePerFlagUnderItsRoot)
{
    form.Form_Load();
    QStringList nodes;
    // Each node is written as "key < parent key: caption", with an empty parent for the two roots.
    // The expected list follows insertion order, so az1 and az2 come after zz although their
    // parent is ar.
    for (std::int32_t index = 1; index <= form.tvwBrowse->Nodes().Count(); ++index) {
        const platform::Node* node = form.tvwBrowse->Nodes().Item(index);
        nodes.append(node->Key() + u" < "_s + (node->Parent() ? node->Parent()->Key() : QString()) + u": "_s
                     + node->Text());
    }
    EXPECT_EQ(nodes, (QStringList{
                         u"rt < : Browser Tree View Options"_s,
                         u"ar < rt: Browse Artists"_s,
                         u"ar1 < ar: Hide Album breakdown of artists"_s,
                         u"al < rt: Browse Albums"_s,
                         u"ge < rt: Browse Genres"_s,
                         u"co < rt: Browse Compilations"_s,
                         u"zz < rt: Browse All Tracks"_s,
                         u"az1 < ar: Hide A-Z breakdown of artists"_s,
                         u"az2 < ar: Hide A-Z folders with no tracks"_s,
                         u"ge1 < ge: Hide Artist Breakdown of Genres"_s,
                         u"co1 < co: Hide Artist Breakdown of Compilations"_s,
                         u"lvw < : Browser Track List View Options"_s,
                         u"col2 < lvw: Show Artist"_s,
                         u"col3 < lvw: Show Album"_s,
                         u"col4 < lvw: Show Year"_s,
                         u"col5 < lvw: Show Genre"_s,
                         u"col6 < lvw: Show Comment"_s,
                         u"col7 < lvw: Show File Name"_s,
                         u"col8 < lvw: Show Play Length"_s,
                         u"col9 < lvw: Show Bit Rate"_s,
                         u"col10 < lvw: Show Frequency"_s,
                     }));
    EXPECT_TRUE(form.tvwBrowse->Checkboxes());
}

TEST_F(OptionsWindowTest, StoredValuesThatFitNoControlStillLoadAndStayAsTheyAre)
{
    // Values that no control can show exactly. BrowseMethod 7 matches no option button, ControlBar
    // 5 and TrayIcon3 -1 both read as on, and StatusBar abc reads as 0. The tree keys use 0 for
    // clear, and -1 or 1 for ticked.
    writeSettings(u"[Options]\r\nBrowseMethod=7\r\nDblClick=1\r\nToolBar=0\r\nToolBarText=1\r\nControlBar=5\r\n"
                  u"StatusBar=abc\r\nTrayIcon3=-1\r\n[frmMP3Browser|tvwMP3Browser]\r\nar=0\r\nar1=-1\r\ncol5=1\r\n"_s);
    const QString before = settingsText();
    form.Form_Load();
    for (QRadioButton* method : form.optMethod)
        EXPECT_FALSE(method->isChecked()) << "no browse method 7";
    EXPECT_TRUE(form.optDblClick.at(1)->isChecked());
    EXPECT_TRUE(form.chkControlBar->isChecked()) << "any number but 0 is on";
    EXPECT_FALSE(form.chkStatusBar->isChecked()) << "an unreadable number is 0";
    // TrayIcon3 ticks the third box: the element at(2) carries array index 3.
    EXPECT_TRUE(form.chkTrayIcon.at(2)->isChecked());
    EXPECT_TRUE(form.chkToolBarText->isChecked());
    EXPECT_FALSE(form.chkToolBarText->isEnabled()) << "the text labels go with the toolbar";
    EXPECT_FALSE(form.tvwBrowse->Nodes().Item(u"ar"_s)->Checked());
    EXPECT_TRUE(form.tvwBrowse->Nodes().Item(u"ar1"_s)->Checked());
    EXPECT_TRUE(form.tvwBrowse->Nodes().Item(u"col5"_s)->Checked());
    EXPECT_FALSE(form.tvwBrowse->Nodes().Item(u"col6"_s)->Checked());
    // Loading leaves the odd values as they are and rewrites none of them in another form.
    EXPECT_EQ(settingsText(), before);
}

TEST_F(OptionsWindowTest, EveryTextBoxWritesItsKeyAtEveryKeystrokeAlsoWhenEmptied)
{
    form.Form_Load();
    const struct {
        QLineEdit* box;
        QString section;
        QString key;
    } cases[] = {
        {form.txtPlayerEXE, kOptions, u"PlayerEXE"_s},
        {form.txtVolumeEXE, kOptions, u"VolumeEXE"_s},
        {form.txtRootText, kOptions, u"RootText"_s},
        {form.txtPlayListFolder, kOptions, u"PlayListFolder"_s},
        {form.txtPlayListFile, kOptions, u"PlaylistFile"_s},
        {form.txtRandom, kOptions, u"RandomPlay"_s},
        {form.txtVolume, kOptions, u"Volume"_s},
        {form.txtProgressBarThreshold, u"MP3Browser"_s, u"ProgressBarThreshold"_s},
        {form.txtFavouriteFolder, kOptions, u"FavouriteFolder"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        c.box->setText(u"old"_s);
        // Select-all followed by Backspace empties the box by keystroke, so the key must then be
        // present with an empty value rather than removed.
        c.box->selectAll();
        press(c.box, Qt::Key_Backspace);
        EXPECT_EQ(stored(c.section, c.key), std::optional<QString>(QString()));
        press(c.box, Qt::Key_1, u"1"_s);
        EXPECT_EQ(stored(c.section, c.key), std::optional<QString>(u"1"_s));
        press(c.box, Qt::Key_2, u"2"_s);
        EXPECT_EQ(stored(c.section, c.key), std::optional<QString>(u"12"_s));
        // No check of what is typed: the readers hold a number to its range.
        press(c.box, Qt::Key_X, u"x"_s);
        EXPECT_EQ(stored(c.section, c.key), std::optional<QString>(u"12x"_s));
    }
}

TEST_F(OptionsWindowTest, EveryCheckBoxAndOptionButtonWritesItsKeyWhenClicked)
{
    form.Form_Load();
    const struct {
        QString control;
        std::optional<int> index;
        QString section;
        QString key;
    } checks[] = {
        {u"chkZephloPlaylist"_s, {}, kOptions, u"ZephloPlaylist"_s},
        {u"chkNodeINI"_s, {}, kTree, u"NodeSave"_s},
        {u"chkAutoSizeCols"_s, {}, u"frmMP3Browser|lvwMP3Browser"_s, u"AutoSizeCols"_s},
        {u"chkBrowserStartup"_s, {}, kOptions, u"BrowserStartup"_s},
        {u"chkBrowserPlaylist"_s, {}, kOptions, u"BrowserPlaylist"_s},
        {u"chkPlaylistLoad"_s, {}, kOptions, u"PlaylistLoad"_s},
        {u"chkToolBarText"_s, {}, kOptions, u"ToolBarText"_s},
        {u"chkToolBar"_s, {}, kOptions, u"ToolBar"_s},
        {u"chkControlBar"_s, {}, kOptions, u"ControlBar"_s},
        {u"chkStatusBar"_s, {}, kOptions, u"StatusBar"_s},
        {u"chkWindowBar"_s, {}, kOptions, u"WindowBar"_s},
        {u"chkTrayIcon"_s, 1, kOptions, u"TrayIcon1"_s},
        {u"chkTrayIcon"_s, 2, kOptions, u"TrayIcon2"_s},
        {u"chkTrayIcon"_s, 3, kOptions, u"TrayIcon3"_s},
        {u"chkTrayIcon"_s, 4, kOptions, u"TrayIcon4"_s},
        {u"chkTrayIcon"_s, 5, kOptions, u"TrayIcon5"_s},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.key.toStdString());
        // A tray-icon box's array index equals the number in its key, 1 to 5.
        auto* box = control<QCheckBox>(form, c.control, c.index);
        ASSERT_NE(box, nullptr);
        // The test starts from whatever the box showed on load, so a default may be either on or
        // off. A click writes 1 for ticked and 0 for clear, not the -1 that tree nodes use.
        const bool wasTicked = box->isChecked();
        box->click();
        EXPECT_EQ(stored(c.section, c.key), std::optional<QString>(wasTicked ? u"0"_s : u"1"_s));
        box->click();
        EXPECT_EQ(stored(c.section, c.key), std::optional<QString>(wasTicked ? u"1"_s : u"0"_s));
    }

    // The stored value is the button's array index. The order reaches every index of optMethod and
    // ends on 1 and 0, the loaded defaults, while the file keeps the value of the last click.
    const struct {
        QString control;
        int index;
        QString key;
    } choices[] = {
        {u"optMethod"_s, 0, u"BrowseMethod"_s}, {u"optMethod"_s, 2, u"BrowseMethod"_s},
        {u"optMethod"_s, 1, u"BrowseMethod"_s}, {u"optDblClick"_s, 1, u"DblClick"_s},
        {u"optDblClick"_s, 0, u"DblClick"_s},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.control.toStdString() + std::to_string(c.index));
        control<QRadioButton>(form, c.control, c.index)->click();
        EXPECT_EQ(stored(kOptions, c.key), std::optional<QString>(QString::number(c.index)));
    }
    // Clicks write without asking anything: no message box is requested.
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(OptionsWindowTest, UntickingTheToolbarDisablesItsTextLabelsAndLeavesThemAsTheyWere)
{
    form.Form_Load();
    // Unticking the toolbar greys out the text-labels box without clearing it. Its stored 1
    // therefore survives, and ticking the toolbar again only enables the box once more.
    form.chkToolBar->click();
    EXPECT_FALSE(form.chkToolBarText->isEnabled());
    EXPECT_TRUE(form.chkToolBarText->isChecked());
    EXPECT_EQ(setting(kOptions, u"ToolBarText"_s), u"1"_s);
    EXPECT_EQ(setting(kOptions, u"ToolBar"_s), u"0"_s);
    form.chkToolBar->click();
    EXPECT_TRUE(form.chkToolBarText->isEnabled());
}

TEST_F(OptionsWindowTest, TickingANodeWritesItsFlagAloneAndTheRootsShowTickedAgain)
{
    form.Form_Load();
    platform::TreeViewControl* tree = form.tvwBrowse;
    // Tree flags are stored as -1 when ticked and 0 when clear.
    tick(tree, u"ar1"_s, true);
    EXPECT_EQ(setting(kTree, u"ar1"_s), u"-1"_s);
    tick(tree, u"ar"_s, false);
    EXPECT_EQ(setting(kTree, u"ar"_s), u"0"_s);
    EXPECT_TRUE(tree->Nodes().Item(u"ar1"_s)->Checked()) << "a node's tick never changes another's";
    EXPECT_EQ(setting(kTree, u"ar1"_s), u"-1"_s);

    // Unticking a root writes its 0, but the window ticks the root again soon afterwards by a
    // timer that then stops. That re-tick is not written, so the file keeps 0, and the root's
    // children keep their ticks.
    tick(tree, u"lvw"_s, false);
    EXPECT_EQ(setting(kTree, u"lvw"_s), u"0"_s);
    EXPECT_FALSE(tree->Nodes().Item(u"lvw"_s)->Checked());
    EXPECT_TRUE(platform::testing::eventually([&] { return tree->Nodes().Item(u"lvw"_s)->Checked(); }));
    EXPECT_FALSE(form.tmrTimer->isActive());
    EXPECT_EQ(setting(kTree, u"lvw"_s), u"0"_s) << "ticking the root again writes nothing";
    for (const QString& column : {u"col2"_s, u"col10"_s})
        EXPECT_TRUE(tree->Nodes().Item(column)->Checked()) << column.toStdString();
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(OptionsWindowTest, TheRestartNoticeForColumnsShowsOncePerRun)
{
    form.Form_Load();
    // The first change to a column flag raises the restart notice. The flag that records it is not
    // kept per window, so later changes show none, even in a second window.
    tick(form.tvwBrowse, u"col5"_s, false);
    EXPECT_EQ(setting(kTree, u"col5"_s), u"0"_s);
    EXPECT_EQ(boxTexts(), QStringList{u"Information!: You must re-start Jubilox for these options to take effect!"_s});
    tick(form.tvwBrowse, u"col4"_s, false);
    EXPECT_EQ(setting(kTree, u"col4"_s), u"0"_s);

    // A new window in the same run, showing that the shown-once flag outlives the first window.
    frmOptions again;
    again.Form_Load();
    tick(again.tvwBrowse, u"col6"_s, true);
    EXPECT_EQ(setting(kTree, u"col6"_s), u"-1"_s);
    EXPECT_EQ(boxes_.boxes.size(), 1) << "the notice is shown once while the program runs";
}

TEST_F(OptionsWindowTest, PickersPutTheirChoiceInTheBoxAndACancelChangesNothing)
{
    form.Form_Load();
    // Scripted presenters answer the pickers from queued replies and record each request they
    // receive.
    platform::testing::ScriptedFileDialogPresenter files;
    platform::testing::ScriptedFolderDialogPresenter folders;
    const struct {
        QPushButton* button;
        QLineEdit* box;
        QString key;
        bool folder;
        QString title;
        QStringList filters;
        QString boxText;
        QString startFolder;
    } cases[] = {
        // Programs carry no ".exe" here: the program pickers show every file.
        {form.cmdGetPlayerEXE, form.txtPlayerEXE, u"PlayerEXE"_s, false, u"Player EXE Location..."_s,
         {u"All Files (*)"_s}, u"/opt/zephlo/zephlo"_s, u"/opt/zephlo"_s},
        {form.cmdGetVolumeEXE, form.txtVolumeEXE, u"VolumeEXE"_s, false, u"Prefered Volume Control EXE Location..."_s,
         {u"All Files (*)"_s}, u"/usr/bin/pavucontrol"_s, u"/usr/bin"_s},
        {form.cmdGetPlaylistFile, form.txtPlayListFile, u"PlaylistFile"_s, false, u"Playlist File..."_s,
         {u"m3u files (*.m3u *.M3U)"_s}, u"/music/lists/road.m3u"_s, u"/music/lists"_s},
        {form.cmdGetPlayListFolder, form.txtPlayListFolder, u"PlayListFolder"_s, true, u"PlayList Location..."_s, {},
         u"/music/lists"_s, u"/music/lists"_s},
        {form.cmdGetFavouriteFolder, form.txtFavouriteFolder, u"FavouriteFolder"_s, true, u"Favourites Location..."_s,
         {}, u"/music/best"_s, u"/music/best"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        c.box->setText(c.boxText);
        const QString chosen = u"/chosen/"_s + c.key;
        // Each picker runs twice. An empty answer acts as a cancel, after which the box and its
        // stored key both still hold the box's earlier text; then a real answer replaces both.
        for (const QString& answer : {QString(), chosen}) {
            if (c.folder)
                folders.answer(answer);
            else
                files.answer(answer);
            c.button->click();
            const QString expected = answer.isEmpty() ? c.boxText : chosen;
            EXPECT_EQ(c.box->text(), expected);
            EXPECT_EQ(setting(kOptions, c.key), expected);
        }
        // The request is checked on the first, cancelled run, while the box still held its earlier
        // text. File pickers start in that text's folder, so /music/lists/road.m3u opens in
        // /music/lists. Folder pickers start in the text itself.
        if (c.folder) {
            ASSERT_EQ(folders.requests.size(), 2);
            EXPECT_EQ(folders.requests.at(0).owner, &form);
            EXPECT_EQ(folders.requests.at(0).prompt, c.title);
            EXPECT_EQ(folders.requests.at(0).folder, c.startFolder);
            folders.requests.clear();
        } else {
            ASSERT_EQ(files.requests.size(), 2);
            const platform::FileDialogRequest& request = files.requests.at(0);
            EXPECT_EQ(request.owner, &form);
            EXPECT_FALSE(request.save);
            EXPECT_EQ(request.title, c.title);
            EXPECT_EQ(request.nameFilters, c.filters);
            EXPECT_EQ(request.folder, c.startFolder);
            EXPECT_TRUE(request.proposedName.isEmpty());
            files.requests.clear();
        }
    }
}

// Both lists go through the list editor and come back as the settings file holds them.
TEST_F(OptionsWindowTest, TheListEditorRoundTripForBothLists)
{
    form.Form_Load();
    const struct {
        QPushButton* button;
        QListWidget* list;
        QString section;
        QString title;
        QStringList captions;
        int folderField; // -1: none
        QStringList record;
        QString stored;
        QString line;
    } cases[] = {
        {form.cmdGetJukeboxFolder, form.lstJukeboxFolders, u"FolderLocations"_s, u"Music File Locations"_s,
         {u"Folder"_s, u"Recurse Folder?"_s, u"Active?"_s}, 0, {u"/music/new"_s, u"No Recurse"_s, u"Not Active"_s},
         u"/music/new|No Recurse|Not Active"_s, u"/music/new\tNo Recurse\tNot Active"_s},
        {form.cmdGetFileTypes, form.lstFileTypes, u"FileTypes"_s, u"Music File Types"_s,
         {u"File Type (Extension)"_s, u"Music File or Playlist?"_s}, -1, {u"ogg"_s, u"Music File"_s},
         u"ogg|Music File"_s, u"ogg\tMusic File"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QStringList before = listLines(c.list);
        // The callback runs once the editor opens modally, so it is set before the button is
        // clicked. The modal editor holds the click until it closes, so the callback must close
        // it.
        platform::testing::whenModalShows<frmPellmar>([&](frmPellmar& editor) {
            EXPECT_EQ(editor.windowTitle(), c.title);
            QStringList captions;
            for (QLabel* caption : editor.lblField)
                captions.append(caption->text());
            EXPECT_EQ(captions, c.captions);
            for (qsizetype field = 0; field < c.captions.size(); ++field) {
                // Only the field whose number is folderField gets a folder button, and no field
                // gets a file button. The arrays are zero-based, while the failure message gives
                // the field number counted from 1.
                EXPECT_EQ(editor.cmdGetDir.at(field) != nullptr, field == c.folderField) << field + 1;
                EXPECT_EQ(editor.cmdGetFile.at(field), nullptr) << field + 1;
            }
            // The first field is typed in; each field after it is picked from its choice list by
            // its text.
            editor.txtField[0]->setText(c.record.at(0));
            for (qsizetype field = 1; field < c.record.size(); ++field) {
                ASSERT_GT(editor.cboField[field]->count(), 0) << "a choice list for field " << field + 1;
                editor.cboField[field]->setCurrentIndex(editor.cboField[field]->findText(c.record.at(field)));
            }
            editor.cmdSave->click();
            editor.cmdClose->click();
        });
        c.button->click();
        // Records are numbered from 1 within the section, so the new record goes under the key one
        // past the number of rows shown before; after one jukebox line, for example, it is key 2.
        EXPECT_EQ(setting(c.section, QString::number(before.size() + 1)), c.stored);
        EXPECT_EQ(listLines(c.list), before + QStringList{c.line});

        // Every record deleted: the list shows none, as the file holds none.
        platform::testing::whenModalShows<frmPellmar>([](frmPellmar& editor) {
            while (editor.lstPellmar->count() > 0) {
                editor.lstPellmar->setCurrentRow(0);
                editor.cmdDelete->click(); // Yes is the default answer
            }
            editor.cmdClose->click();
        });
        c.button->click();
        // With every record gone, the section's No key holds the count 0 and the list in the
        // window is empty.
        EXPECT_EQ(setting(c.section, u"No"_s), u"0"_s);
        EXPECT_EQ(listLines(c.list), QStringList());
    }
}

// "Find Zephlo" with the home folder in a temporary folder.
class FindPlayerTest : public OptionsWindowTest {
protected:
    // HOME points at a temporary folder during each test and is put back in TearDown, so the
    // search only walks files that the test made.
    void SetUp() override
    {
        OptionsWindowTest::SetUp();
        savedHome_ = qgetenv("HOME");
        qputenv("HOME", userHome_.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome_);
        OptionsWindowTest::TearDown();
    }

    // Creates any missing parent folders, leaves an empty file there and returns its full path.
    QString makeFile(const QString& folder, const QString& relative) const
    {
        const QString file = folder + u'/' + relative;
        QDir().mkpath(QFileInfo(file).path());
        QFile made(file);
        made.open(QIODevice::WriteOnly);
        return file;
    }

    QTemporaryDir userHome_;
    QByteArray savedHome_;
};

TEST_F(FindPlayerTest, FindsThePlayerBelowTheHomeFolderOrKeepsThePathThatWorkedBefore)
{
    const QString old = u"/opt/old/zephlo"_s;
    // Outside the home folder, so never found.
    makeFile(path(QString()), u"bin/zephlo"_s);
    // Names that only begin with the program's file name, or add an extension to it, must not
    // count as a find.
    makeFile(userHome_.path(), u"music/zephlo.m3u"_s);
    makeFile(userHome_.path(), u"apps/a/zephlo-notes.txt"_s);
    form.Form_Load();
    form.txtPlayerEXE->setText(old);

    // With nothing found, both the box and its key keep the earlier path.
    form.cmdSearch->click();
    EXPECT_EQ(form.txtPlayerEXE->text(), old) << "nothing found";
    EXPECT_EQ(setting(kOptions, u"PlayerEXE"_s), old);

    const QString program = makeFile(userHome_.path(), u"apps/player/bin/zephlo"_s);
    bool cancelled = false;
    // A zero-interval timer polls while the search's progress box is open. Once the box's message
    // starts with the home folder's path, it queues Yes for the confirmation and presses Cancel,
    // and it does so only once.
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        // Once the search has begun in the home folder, before it goes into the folders below.
        frmMessageBox* box = modMessageBox::MsgBox();
        if (box && box->lblMessage->text().startsWith(userHome_.path()) && !cancelled) {
            cancelled = true;
            boxes_.answer(kYes);
            box->cmdCancel->click();
        }
    });
    cancel.start();
    form.cmdSearch->click();
    cancel.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(form.txtPlayerEXE->text(), old) << "cancelled before the program was reached";
    EXPECT_EQ(setting(kOptions, u"PlayerEXE"_s), old);

    // A third search, left alone, finds the program in a subfolder and writes its full path.
    // Across all three searches only the one cancel confirmation was asked for.
    form.cmdSearch->click();
    EXPECT_EQ(form.txtPlayerEXE->text(), program);
    EXPECT_EQ(setting(kOptions, u"PlayerEXE"_s), program);
    EXPECT_EQ(boxTexts(), QStringList{u"File Search : Please wait!: Are you sure you wish to cancel?"_s});
}

TEST_F(OptionsWindowTest, OKOnlyClosesTheModalWindow)
{
    bool wasModal = false;
    QString whileOpen;
    // The hook changes a value and takes a copy of the file while the window is still open. After
    // OK the file must be the same as that copy, because OK writes nothing of its own.
    platform::testing::whenModalShows<frmOptions>([&](frmOptions& shown) {
        wasModal = shown.isModal() && shown.isVisible();
        shown.txtRandom->setText(u"25"_s);
        whileOpen = settingsText();
        shown.cmdOK->click();
    });
    ShowOptionsForm();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(setting(kOptions, u"RandomPlay"_s), u"25"_s);
    EXPECT_EQ(settingsText(), whileOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The first tray icon stands for the program: its box is named after it, not after the
// document the main window's caption names as well.
TEST_F(OptionsWindowTest, TheMainTrayIconsBoxShowsTheProgramsNameNotTheOpenDocument)
{
    makeCatalogue(1);
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    // A caption that names an open playlist after the program's name; the first tray box must
    // still read the program's name alone.
    modMain::frmMDIMain->setWindowTitle(u"Jubilox - [PlayList :- /music/Party.m3u]"_s);
    form.Form_Load();
    EXPECT_EQ(form.chkTrayIcon.at(0)->text(), u"Jubilox"_s);
}

TEST_F(OptionsWindowTest, TheFirstRunCheckOpensTheOptionsWindow)
{
    makeCatalogue(0);
    // Two answers are queued for the boxes that start-up asks with an empty catalogue. The options
    // window then opens through the ShowOptions hook, with the main window's timer held off until
    // OK closes it.
    shellHooks().ShowOptions = ShowOptionsForm;
    boxes_.answer(kYes);
    boxes_.answer(kNo);
    std::optional<bool> timerOn;
    platform::testing::whenModalShows<frmOptions>([&](frmOptions& shown) {
        // Recorded while the window is open, so the test can check afterwards that the timer was
        // off then and is running again once start-up finishes.
        timerOn = modMain::frmMDIMain->tmrTimer->isActive();
        EXPECT_EQ(shown.parentWidget(), modMain::frmMDIMain.data());
        EXPECT_TRUE(shown.isEnabled());
        shown.cmdOK->click();
    });
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    EXPECT_EQ(timerOn, std::optional<bool>(false));
    EXPECT_EQ(boxes_.boxes.size(), 2);
    EXPECT_TRUE(modMain::frmMDIMain->tmrTimer->isActive());
}

} // namespace
