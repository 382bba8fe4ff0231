#include "app/shell/modZephloLink.h"

#include "app/library/PathListFile.h"
#include "app/library/TrackListExport.h"
#include "app/library/frmMP3PlayList.h"
#include "app/library/modMP3Playlist.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "common/clsDateTime.h"
#include "common/clsDelay.h"
#include "common/clsFile.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsProfile.h"
#include "ledra/clsLedraRecordSet.h"
#include "platform/core/CurrentError.h"
#include "platform/core/TextCodec.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/FormsCollection.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/clsFileDialog.h"
#include "zephlo/PlayerProblem.h"
#include "zephlo/ZephloProtocol.h"
#include "zephlo/clsZephlo.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <QSlider>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::Flag;
using platform::isSet;
using platform::kFalse;
using platform::kTrue;

namespace modZephloLink {

namespace {

const clsZephlo player;
const QString kSource = u"Jubilox"_s;
const QString kOptions = u"Options"_s;
constexpr int kStartTries = 20;
// A player just started registers its window within this time, or is taken not to run.
constexpr int kWindowWaitMs = 10000;
// The start tries' own waits take 2 s; the rest is for the player's answers.
constexpr int kPlayWaitMs = 4000;
constexpr std::int32_t kRed = 255;
constexpr std::int32_t kRowsShownBelow = 4;
// Enough of a list file to tell whether its first line says anything.
constexpr qint64 kFirstLineBytes = 4096;

// What the last synchronisation of the player-playlist window saw.
struct SyncState {
    bool reloading = false;
    QString rowKey;
    QString currentSong;
    QString listFileTime;
    // A reload that fails on every poll is told once, until one succeeds.
    bool failureTold = false;
};

SyncState& state()
{
    static SyncState s;
    return s;
}

QString setting(const QString& cKey) { return clsProfile().GetINIString(QString(), kOptions, cKey); }

// The report takes back one level of the busy pointer: the level of a procedure that raised one,
// else one raised here for it, so that it never takes a level its caller holds.
void report(const QString& cProcedure, bool busyRaised = false)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    if (!busyRaised)
        clsMouse().HourGlassOn(kFalse);
    clsMessage().MsgSysError(cProcedure);
}

// Shows the busy pointer over the windows, which keep painting and answering, for as long as
// it lives.
class BusyPointer {
public:
    BusyPointer() { clsMouse().HourGlassOn(kFalse); }
    ~BusyPointer() { clsMouse().HourGlassOff(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The window of a player started a moment ago may not exist yet; what is sent before it
// does reaches nothing.
void waitForPlayerWindow()
{
    const BusyPointer busy;
    QElapsedTimer waited;
    waited.start();
    const clsDelay delay;
    while (player.GetZephloHandle() == 0 && waited.elapsed() < kWindowWaitMs)
        delay.Delay(0.1, kTrue, kFalse);
}

// Asks the player to play until it does, kStartTries times at most, within kPlayWaitMs in all
// however slowly it answers. What keeps it from playing is told.
void startPlaying()
{
    const BusyPointer busy;
    QElapsedTimer waited;
    waited.start();
    const clsDelay delay;
    bool playing = false;
    for (int pass = 1; !playing; ++pass) {
        player.ZephloStartPlay();
        delay.Delay(0.1, kTrue, kFalse);
        if (pass == kStartTries || waited.elapsed() >= kPlayWaitMs)
            break;
        playing = player.IsZephloPlaying() == u"Playing"_s;
    }
    const QString problem = PlayerProblem::in(player.GetZephloTitle());
    if (!problem.isEmpty())
        clsMessage().MsgError(QString(u"Zephlo could not play everything it was given:\r\r"_s + problem));
}

// Whether line 1 of the list file is empty, no file, or no regular one, counting as an empty
// one. Only the file's start is read: a list of a hundred thousand lines read whole would hold
// the windows.
bool firstLineIsEmpty(const QString& path)
{
    QFile file(path);
    if (!platform::FileSystem::openRegularFile(file).ok())
        return true;
    const QByteArray start = file.read(kFirstLineBytes);
    const auto end = std::find_if(start.cbegin(), start.cend(), [](char c) { return c == '\n' || c == '\r'; });
    return platform::decodeTextFile(start.first(end - start.cbegin())).isEmpty();
}

platform::ListViewControl* playerList(QWidget* frm)
{
    auto* playlist = qobject_cast<frmMP3PlayList*>(frm);
    return playlist ? playlist->lvwMP3PlayList : nullptr;
}

void reloadPlayerList()
{
    GetZephloPlaylist(kFalse);
    state().rowKey.clear();
    state().listFileTime = clsFile().GetFileDateTime(modWorkFiles::cTempM3UFile);
}

// Shows the playing row in red and up to four rows below it.
void markPlayingRow(platform::ListViewControl* lvw, const QString& cCurrentSong)
{
    SyncState& s = state();
    if (!s.rowKey.isEmpty() && cCurrentSong == s.currentSong)
        return;
    const QString key = TrackListColumns::PathListRowKey(player.GetPlaylistTrackPos());
    const std::int32_t row = lvw->ListItems().Item(key)->Index();
    const clsListView listView;
    if (!s.rowKey.isEmpty()) {
        const std::int32_t previous = lvw->ListItems().Item(s.rowKey)->Index();
        listView.ColourLVWRows(lvw, previous, previous, 0, kFalse, kFalse);
    }
    listView.ColourLVWRows(lvw, row, row, kRed, kTrue, kFalse);
    const std::int32_t count = lvw->ListItems().Count();
    lvw->ListItems().Item(row < count - kRowsShownBelow ? row + kRowsShownBelow : count)->EnsureVisible();
    s.rowKey = key;
    s.currentSong = cCurrentSong;
}

} // namespace

const clsZephlo& oZephlo = player;

void ZephloAction(Flag bAll, Flag bClear, Flag bPlay, Flag bExport)
{
    try {
        const bool running = player.GetZephloHandle() != 0;
        QString program;
        if (!running) {
            program = setting(u"PlayerEXE"_s);
            if (program.isEmpty()) {
                clsMessage().MsgError(u"Please set the location of the Zephlo player via the options screen!"_s);
                return;
            }
        }
        if (!isSet(player.LaunchZephlo(program)))
            return;
        if (!running)
            waitForPlayerWindow();
        if (isSet(bExport)) {
            // With no list to export, the list sent last must not go again.
            platform::ListViewControl* lvw = modListView::GetActiveLVW();
            if (!lvw)
                return;
            modMP3Browser::OutputLVWToM3UFile(lvw, bAll, modWorkFiles::cTempM3UFile, kTrue);
        }
        if (firstLineIsEmpty(modWorkFiles::cTempM3UFile))
            return;
        if (isSet(bClear))
            player.ZephloClearPlayList();
        player.ZephloQueueIt(modWorkFiles::cTempM3UFile);
        if (!isSet(bPlay))
            return;
        startPlaying();
    } catch (...) {
        report(u"ZephloAction"_s);
    }
}

void ZephloActionPlay(Flag bPauseIfPlaying)
{
    try {
        if (player.GetZephloHandle() == 0) {
            ZephloAction(kFalse, kTrue, kTrue, kTrue);
            return;
        }
        const QString playing = player.IsZephloPlaying();
        if (playing == u"Paused"_s || (playing == u"Playing"_s && isSet(bPauseIfPlaying)))
            player.ZephloPause();
        else
            player.ZephloPlay();
    } catch (...) {
        report(u"ZephloActionPlay"_s);
    }
}

void GetZephloPlaylist(Flag lMsg)
{
    SyncState& s = state();
    if (s.reloading)
        return;
    s.reloading = true;
    try {
        QString file = GetZephloPlaylistFile();
        player.GetCurrentSong(file);
        if (auto* lvw = playerList(GetZephloPlaylistForm()))
            modMP3Playlist::OpenPlaylist(lvw, file, kFalse, lMsg, kTrue, kFalse);
        else
            modMP3Playlist::OpenMP3Playlist(file, kFalse);
        s.failureTold = false;
    } catch (...) {
        // The poll asks again every second: a failure that stays is told once.
        if (!s.failureTold) {
            s.failureTold = true;
            report(u"GetZephloPlaylist"_s);
        }
    }
    s.reloading = false;
}

void PlayPlaylistFile(const QString& cFile)
{
    try {
        QString file = cFile;
        if (file.isEmpty()) {
            clsFileDialog().GetFileName(modMain::MainWindowHandle(), u"O"_s, setting(u"PlayListFolder"_s),
                                        u"m3u files (*.m3u)|*.m3u"_s, u"Play Playlist File..."_s, file);
            if (file.isEmpty())
                return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    } catch (...) {
    }
}

void RandomSelection(Flag bClearAndPlay)
{
    const clsMouse mouse;
    mouse.HourGlassOn(kTrue);
    platform::Recordset rs;
    try {
        rs = modMain::dbCatalogue.OpenRecordset(u"SELECT FullName FROM MP3Files WHERE Playlist = FALSE"_s,
                                                platform::DbOpen::kDynaset);
        const std::int32_t count = clsLedraRecordSet().RSCount(rs);
        if (count > 0) {
            QStringList paths;
            for (; !rs.Eof(); rs.MoveNext())
                paths.append(rs.Fields(u"FullName"_s).Value().toString());
            // Repeated paths would leave the pick short of its number for ever.
            const qsizetype distinct = QSet<QString>(paths.cbegin(), paths.cend()).size();
            qsizetype wanted = modOptions::GetOptionInt32(kOptions, u"RandomPlay"_s);
            if (wanted <= 0)
                wanted = 100;
            wanted = std::min(wanted, distinct);
            PathListWriter list(modWorkFiles::cTempM3UFile);
            QSet<QString> chosen;
            const clsFile file;
            QRandomGenerator random = QRandomGenerator::securelySeeded();
            while (chosen.size() < wanted) {
                const QString& path = paths.at(random.bounded(paths.size()));
                if (chosen.contains(path))
                    continue;
                chosen.insert(path);
                if (isSet(file.IsExistingFile(path, kFalse)))
                    list.add(path);
            }
            list.finish();
            ZephloAction(kTrue, bClearAndPlay, bClearAndPlay, kFalse);
        }
        rs.Close();
        mouse.HourGlassOff();
    } catch (...) {
        report(u"RandomSelection"_s, true);
    }
}

QString GetZephloPlaylistFile() { return ZephloProtocol::playlistFilePath(); }

void SyncZephloPlaylist(const QString& cCurrentSong)
{
    try {
        QWidget* frm = GetZephloPlaylistForm();
        platform::ListViewControl* lvw = playerList(frm);
        if (!lvw) {
            if (modOptions::IsOptionOn(kOptions, u"ZephloPlaylist"_s) && player.GetZephloHandle() != 0)
                reloadPlayerList();
            return;
        }
        const bool changed = player.GetPlaylistTrackCount() != lvw->ListItems().Count()
                             || clsFile().GetFileDateTime(modWorkFiles::cTempM3UFile) != state().listFileTime;
        if (changed)
            reloadPlayerList();
        else
            markPlayingRow(lvw, cCurrentSong);
    } catch (...) {
    }
}

QWidget* GetZephloPlaylistForm()
{
    try {
        const platform::FormsCollection& forms = platform::loadedForms();
        for (int index = 0; index < forms.Count(); ++index) {
            auto* playlist = qobject_cast<frmMP3PlayList*>(forms.Item(index));
            if (playlist && playlist->ShowsPlayerList())
                return playlist;
        }
    } catch (...) {
    }
    return nullptr;
}

void ShowZephloTime()
{
    try {
        std::int32_t length = 0;
        std::int32_t position = 0;
        if (player.GetZephloHandle() != 0) {
            length = std::max(player.ZephloGetOutPutTime(1), 0);
            position = std::max(player.ZephloGetOutPutTime(0), 0);
        }
        frmMDIMain* frm = modMain::frmMDIMain;
        if (!frm)
            return;
        frm->sliZephlo->setValue(length > 0 ? static_cast<int>(std::floor(100.0 * position / length)) : 0);
        const clsDateTime time;
        frm->sbrTrackTime->panel(u"Time"_s)->setText(u"Time: "_s + time.ConvertSecToHMS(position, kFalse));
        frm->sbrTrackTime->panel(u"Total"_s)->setText(u"Length: "_s + time.ConvertSecToHMS(length, kFalse));
    } catch (...) {
    }
}

void InstallHooks()
{
    ShellHooks& hooks = shellHooks();
    hooks.ZephloAction = ZephloAction;
    hooks.ZephloActionPlay = ZephloActionPlay;
    hooks.GetZephloPlaylist = GetZephloPlaylist;
    hooks.PlayPlaylistFile = PlayPlaylistFile;
    hooks.RandomSelection = RandomSelection;
    hooks.GetZephloPlaylistForm = GetZephloPlaylistForm;
    hooks.SyncZephloPlaylist = SyncZephloPlaylist;
    hooks.ShowZephloTime = ShowZephloTime;
}

} // namespace modZephloLink
