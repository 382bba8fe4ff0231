/*
 * Describes the options dialog's controls and how each one is stored in the settings file: the
 * control's name, its kind, and the section and key that hold its value. Read, Write, IsOn and
 * ChoiceOf go through clsProfile and modOptions with those sections and keys, and KeyOf adds an
 * element's index to a check box key. The file also holds the browser tree's option nodes and
 * their flags, the pickers that fill text boxes, the list editors that run clsPellmar on a
 * section, and the player-program search. Each table is a function-local static, built on first
 * use and shared after that.
 */
#include "app/shell/OptionControls.h"

#include "app/shell/modOptions.h"
#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsProfile.h"
#include "dialogs/pellmar/clsPellmar.h"
#include "platform/core/Flags.h"
#include "platform/ui/clsFileDialog.h"
#include "trawlex/clsTrawlex.h"

#include <QDir>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace OptionControls {

namespace {

const QString kOptions = u"Options"_s;
// The section holding the tree's flags, used by chkNodeINI and by the tree-node functions below.
const QString kBrowserTree = u"frmMP3Browser|tvwMP3Browser"_s;
// Passed to appString for the title shown in the restart notice.
constexpr std::int16_t kTitleString = 20;

} // namespace

const QList<Control>& Controls()
{
    static const QList<Control> controls = {
        {u"txtPlayerEXE"_s, Kind::kText, kOptions, u"PlayerEXE"_s},
        {u"txtVolumeEXE"_s, Kind::kText, kOptions, u"VolumeEXE"_s},
        {u"txtPlayListFolder"_s, Kind::kText, kOptions, u"PlayListFolder"_s},
        {u"chkNodeINI"_s, Kind::kCheck, kBrowserTree, u"NodeSave"_s},
        {u"txtProgressBarThreshold"_s, Kind::kText, u"MP3Browser"_s, u"ProgressBarThreshold"_s},
        {u"chkAutoSizeCols"_s, Kind::kCheck, u"frmMP3Browser|lvwMP3Browser"_s, u"AutoSizeCols"_s},
        {u"chkBrowserStartup"_s, Kind::kCheck, kOptions, u"BrowserStartup"_s},
        {u"optMethod"_s, Kind::kChoice, kOptions, u"BrowseMethod"_s},
        {u"txtRootText"_s, Kind::kText, kOptions, u"RootText"_s},
        {u"chkPlaylistLoad"_s, Kind::kCheck, kOptions, u"PlaylistLoad"_s},
        {u"txtPlayListFile"_s, Kind::kText, kOptions, u"PlaylistFile"_s},
        {u"chkBrowserPlaylist"_s, Kind::kCheck, kOptions, u"BrowserPlaylist"_s},
        {u"txtRandom"_s, Kind::kText, kOptions, u"RandomPlay"_s},
        // The same key as the default "ToolBarText": keys match without regard to letter case.
        {u"chkToolBarText"_s, Kind::kCheck, kOptions, u"ToolbarText"_s},
        {u"chkToolBar"_s, Kind::kCheck, kOptions, u"ToolBar"_s},
        {u"chkControlBar"_s, Kind::kCheck, kOptions, u"ControlBar"_s},
        {u"chkStatusBar"_s, Kind::kCheck, kOptions, u"StatusBar"_s},
        {u"chkWindowBar"_s, Kind::kCheck, kOptions, u"WindowBar"_s},
        {u"txtVolume"_s, Kind::kText, kOptions, u"Volume"_s},
        {u"chkTrayIcon"_s, Kind::kCheck, kOptions, u"TrayIcon"_s},
        {u"optDblClick"_s, Kind::kChoice, kOptions, u"DblClick"_s},
        {u"chkZephloPlaylist"_s, Kind::kCheck, kOptions, u"ZephloPlaylist"_s},
        {u"txtFavouriteFolder"_s, Kind::kText, kOptions, u"FavouriteFolder"_s},
    };
    return controls;
}

QString KeyOf(const Control& control, std::optional<int> nIndex)
{
    // Only a check box given an index gets a suffixed key: chkNodeINI element 3 uses NodeSave3.
    // Text and choice controls ignore nIndex and keep the bare key.
    if (control.kind == Kind::kCheck && nIndex)
        return control.key + QString::number(*nIndex);
    return control.key;
}

// Reads the bare key, never an indexed one.
QString Read(const Control& control) { return clsProfile().GetINIString(QString(), control.section, control.key); }

void Write(const Control& control, std::optional<int> nIndex, const QString& cValue)
{
    clsProfile().SetINIString(QString(), control.section, KeyOf(control, nIndex), cValue);
}

// Goes through KeyOf, so an indexed check box reads its own suffixed key.
bool IsOn(const Control& control, std::optional<int> nIndex)
{
    return modOptions::IsOptionOn(control.section, KeyOf(control, nIndex));
}

// A choice control stores one number under its bare key, such as BrowseMethod for optMethod, and
// it is read here as an int16.
std::int16_t ChoiceOf(const Control& control) { return modOptions::GetOptionInt16(control.section, control.key); }

// The value Write is given for a check box: 1 when ticked, 0 when clear.
QString CheckValue(bool bTicked) { return bTicked ? u"1"_s : u"0"_s; }

const QList<TreeNode>& TreeNodes()
{
    // Each node is a key, a caption and a parent key; the two roots have no parent. Every parent
    // comes before its children, though a child need not follow its parent directly: az1 and az2
    // belong under ar yet come after zz.
    static const QList<TreeNode> nodes = {
        {u"rt"_s, u"Browser Tree View Options"_s, {}},
        {u"ar"_s, u"Browse Artists"_s, u"rt"_s},
        {u"ar1"_s, u"Hide Album breakdown of artists"_s, u"ar"_s},
        {u"al"_s, u"Browse Albums"_s, u"rt"_s},
        {u"ge"_s, u"Browse Genres"_s, u"rt"_s},
        {u"co"_s, u"Browse Compilations"_s, u"rt"_s},
        {u"zz"_s, u"Browse All Tracks"_s, u"rt"_s},
        {u"az1"_s, u"Hide A-Z breakdown of artists"_s, u"ar"_s},
        {u"az2"_s, u"Hide A-Z folders with no tracks"_s, u"ar"_s},
        {u"ge1"_s, u"Hide Artist Breakdown of Genres"_s, u"ge"_s},
        {u"co1"_s, u"Hide Artist Breakdown of Compilations"_s, u"co"_s},
        {u"lvw"_s, u"Browser Track List View Options"_s, {}},
        {u"col2"_s, u"Show Artist"_s, u"lvw"_s},
        {u"col3"_s, u"Show Album"_s, u"lvw"_s},
        {u"col4"_s, u"Show Year"_s, u"lvw"_s},
        {u"col5"_s, u"Show Genre"_s, u"lvw"_s},
        {u"col6"_s, u"Show Comment"_s, u"lvw"_s},
        {u"col7"_s, u"Show File Name"_s, u"lvw"_s},
        {u"col8"_s, u"Show Play Length"_s, u"lvw"_s},
        {u"col9"_s, u"Show Bit Rate"_s, u"lvw"_s},
        {u"col10"_s, u"Show Frequency"_s, u"lvw"_s},
    };
    return nodes;
}

// A node's key is its flag key in the browser tree's section.
bool IsTreeTicked(const QString& cKey) { return modOptions::IsOptionOn(kBrowserTree, cKey); }

// Tree flags are written as -1 for ticked and 0 for clear, unlike CheckValue's 1.
void WriteTreeFlag(const QString& cKey, bool bTicked)
{
    clsProfile().SetINIString(QString(), kBrowserTree, cKey, bTicked ? u"-1"_s : u"0"_s);
}

bool IsTreeRoot(const QString& cKey) { return cKey == u"rt"_s || cKey == u"lvw"_s; }

// Matches col2 through col10. col10 counts as a column node, while co1 does not, since it lacks
// the l.
bool IsColumnNode(const QString& cKey) { return cKey.startsWith(u"col"_s); }

QString RestartNotice()
{
    return u"You must re-start "_s + clsApp().appString(kTitleString) + u" for these options to take effect!"_s;
}

bool& RestartNoticeShown()
{
    // One process-wide flag, handed out by reference so callers can set it once the notice has
    // been shown. It starts false, and nothing here resets it.
    static bool shown = false;
    return shown;
}

const QList<Picker>& Pickers()
{
    // Programs on this system carry no ".exe": the program pickers show every file.
    static const QString kPrograms = u"All Files (*)|*"_s;
    // Each picker gives its button, whether it picks a folder, the dialog title, the filter as
    // description|pattern, and the text box it starts from and fills.
    static const QList<Picker> pickers = {
        {u"cmdGetPlayerEXE"_s, false, u"Player EXE Location..."_s, kPrograms, u"txtPlayerEXE"_s},
        {u"cmdGetVolumeEXE"_s, false, u"Prefered Volume Control EXE Location..."_s, kPrograms, u"txtVolumeEXE"_s},
        {u"cmdGetPlaylistFile"_s, false, u"Playlist File..."_s, u"m3u files (*.m3u)|*.m3u"_s, u"txtPlayListFile"_s},
        {u"cmdGetPlayListFolder"_s, true, u"PlayList Location..."_s, {}, u"txtPlayListFolder"_s},
        {u"cmdGetFavouriteFolder"_s, true, u"Favourites Location..."_s, {}, u"txtFavouriteFolder"_s},
    };
    return pickers;
}

QString StartFolder(const Picker& picker, const QString& cBoxText)
{
    // A folder picker starts at the box's text as it stands. A file picker starts at the folder
    // part of the box's path, as taken by GetFilePath.
    return picker.folder ? cBoxText : clsFile().GetFilePath(cBoxText, kTrue);
}

QString Pick(const Picker& picker, std::int32_t hWndOwner, const QString& cBoxText)
{
    const clsFileDialog dialog;
    QString chosen;
    // For a folder, chosen holds the start folder when BrowseFolder is called, and Pick returns
    // whatever chosen holds afterwards.
    if (picker.folder) {
        chosen = StartFolder(picker, cBoxText);
        dialog.BrowseFolder(hWndOwner, picker.title, chosen, 0);
    } else {
        // For a file, chosen starts empty and is returned as it stands after GetFileName.
        dialog.GetFileName(hWndOwner, u"O"_s, StartFolder(picker, cBoxText), picker.filter, picker.title, chosen);
    }
    return chosen;
}

const QList<ListEditor>& ListEditors()
{
    // Every per-field string has one part per field, split on |. The music locations have three
    // fields (Folder, Recurse Folder?, Active?), so their widths are 50|15|15 and their lengths
    // 255|10|10. The file types have two fields.
    static const QList<ListEditor> editors = {
        {u"cmdGetJukeboxFolder"_s, u"lstJukeboxFolders"_s, u"36|40"_s, u"Music File Locations"_s,
         u"FolderLocations"_s, u"Folder|Recurse Folder?|Active?"_s, u"50|15|15"_s, u"255|10|10"_s, u"1|2|3"_s,
         u"-1|0|0"_s, u"0|0|0"_s, u";Recurse|No Recurse;Active|Not Active"_s},
        {u"cmdGetFileTypes"_s, u"lstFileTypes"_s, u"20"_s, u"Music File Types"_s, u"FileTypes"_s,
         u"File Type (Extension)|Music File or Playlist?"_s, u"20|25"_s, u"6|10"_s, u"1|2"_s, u"0|0"_s, u"0|0"_s,
         u";Music File|Playlist"_s},
    };
    return editors;
}

void EditList(const ListEditor& editor)
{
    QString settingsFile;
    // Opens the list editor on the editor's section with its field layout. The literal flags and
    // empty strings are passed as they stand.
    clsPellmar().SetPellmar(settingsFile, editor.title, editor.section, editor.fields, editor.columnWidths,
                            editor.fieldLengths, editor.compulsory, kTrue, kTrue, kTrue, QString(), editor.fileFields,
                            editor.folderFields, QString(), QString(), u"|"_s, kFalse, editor.choices, QString(),
                            kFalse, kTrue);
}

QString ListText(const ListEditor& editor)
{
    QString settingsFile;
    // Reads back the same section that EditList edits, joined into one string with the separators
    // given here.
    return clsPellmar().GetPellmar(settingsFile, editor.section, u"\r\n"_s, u"|"_s, u"\t"_s, QString());
}

QString FindPlayerProgram(std::int32_t hWndOwner, const QString& cCurrent)
{
    const clsTrawlex trawlex;
    // The home folder, not the root: a walk from "/" would go through /proc, /sys and network mounts.
    const QString found =
        trawlex.FindFile(QDir::homePath(), modOptions::PlayerProgramName(), kTrue, kTrue, kTrue, hWndOwner);
    // An empty result or a cancelled search returns cCurrent, so the box keeps its value.
    if (found.isEmpty() || trawlex.GetTrawlexCancelled() != kFalse)
        return cCurrent;
    return found;
}

} // namespace OptionControls
