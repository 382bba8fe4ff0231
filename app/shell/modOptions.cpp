/*
 * Fills in defaults for every settings key that reads empty, finds the player's program, runs the
 * first-run check and reads numbers from settings. Each read and write goes through a new
 * clsProfile. The player is looked for in the uninstall entry, then the enqueue command, then
 * beside the running program. CheckAppInitialised needs modMain::dbCatalogue and
 * modMain::frmMDIMain set first: it counts the catalogue's files and stops the main window's
 * timer.
 */
#include "app/shell/modOptions.h"

#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsProfile.h"
#include "common/clsRegistry.h"
#include "ledra/clsLedraSQL.h"
#include "platform/core/CurrentError.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"
#include "platform/files/RegistryStore.h"
#include "platform/ui/MessagePresenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modOptions {

namespace {

// The source name given with a recorded error and to roundedInt32.
const QString kSource = u"Jubilox"_s;
const QString kOptions = u"Options"_s;
const QString kBrowser = u"MP3Browser"_s;
const QString kPositions = u"Form Positions"_s;
const QString kBrowserTree = u"frmMP3Browser|tvwMP3Browser"_s;
// The number of the application string that names the program in the first-run questions.
constexpr std::int16_t kTitleString = 20;
// The player's program file on this system.
const QString kPlayerProgram = u"zephlo"_s;

QString setting(const QString& cSection, const QString& cKey)
{
    return clsProfile().GetINIString(QString(), cSection, cKey);
}

void writeSetting(const QString& cSection, const QString& cKey, const QString& cValue)
{
    clsProfile().SetINIString(QString(), cSection, cKey, cValue);
}

// A key that holds any text, even "0", keeps it. True when the default was written.
bool setDefault(const QString& cSection, const QString& cKey, const QString& cValue)
{
    if (!setting(cSection, cKey).isEmpty())
        return false;
    writeSetting(cSection, cKey, cValue);
    return true;
}

// A folder of the program's own, made the first time its key is written: a folder the user
// removes later is not made again.
void setDefaultFolder(const QString& cKey, const QString& cFolderName)
{
    // The folder sits in the application folder, e.g. "Playlists" there; it is made only when
    // setDefault wrote the key.
    const clsFile file;
    const QString folder = file.FullPath(clsApp().GetAppPath(), cFolderName);
    if (setDefault(kOptions, cKey, folder))
        file.CreateDir(folder);
}

// The registry value's path up to the player's program file; empty when the value does not
// name that file, since gluing the file name onto some other path makes a path to nothing.
QString playerPathIn(const QString& cValue)
{
    // The name must stand alone. It starts the value or follows a slash, quote or space, and it
    // ends the value or comes before a quote or space. So "myzephlo" or "zephlo-cli" does not
    // match.
    static const QRegularExpression fileName(u"(?:^|(?<=[/\"\\s]))"_s + kPlayerProgram + u"(?=$|[\"\\s])"_s);
    const QRegularExpressionMatch match = fileName.match(cValue);
    if (!match.hasMatch())
        return {};
    // Everything before the match, trimmed, plus the name, with every quote removed. For example,
    // "/opt/p/zephlo" --remove becomes /opt/p/zephlo.
    return QString(cValue.left(match.capturedStart()).trimmed() + kPlayerProgram).remove(u'"');
}

QString findPlayerEXE()
{
    const clsRegistry registry;
    // The uninstall entry is tried first; only when it gives no path is the enqueue command read.
    const QString uninstall = registry.GetRegValue(
        platform::kHkeyLocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zephlo"_s,
        u"UninstallString"_s);
    if (const QString path = playerPathIn(uninstall); !path.isEmpty())
        return path;
    if (const QString path = playerPathIn(registry.GetRegValue(
            platform::kHkeyClassesRoot, u"Directory\\shell\\Zephlo.Enqueue\\command"_s, QString()));
        !path.isEmpty())
        return path;
    // The last resort; empty when no runnable player is there either, which is then written as the
    // setting.
    return PlayerBesideProgram(QCoreApplication::applicationDirPath());
}

// The user's music folder, else the home folder.
QString musicFolder()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // Also falls back when the music location is reported but is not an existing folder.
    return !music.isEmpty() && QFileInfo(music).isDir() ? music : QDir::homePath();
}

bool askYesNo(const QString& cQuestion)
{
    // Yes is the default button; No and Cancel both count as declining.
    return clsMessage().MsgYesNoCancel(cQuestion, platform::MessageResult::kYes, kFalse)
           == platform::MessageResult::kYes;
}

} // namespace

void SetDefaultOptions()
{
    const clsMouse mouse;
    mouse.HourGlassOn(kTrue);
    // Written also when nothing is found, so that the next start looks again.
    if (setting(kOptions, u"PlayerEXE"_s).isEmpty())
        writeSetting(kOptions, u"PlayerEXE"_s, findPlayerEXE());
    setDefault(kOptions, u"VolumeEXE"_s, u"pavucontrol"_s);
    setDefault(kBrowser, u"ProgressBarThreshold"_s, u"200"_s);
    setDefault(u"frmMP3Browser|lvwMP3Browser"_s, u"AutoSizeCols"_s, u"1"_s);
    setDefault(kOptions, u"BrowseMethod"_s, u"1"_s);
    setDefault(kOptions, u"RootText"_s, u"My Database"_s);
    setDefault(kOptions, u"BrowserStartup"_s, u"1"_s);
    setDefault(kOptions, u"BrowserPlaylist"_s, u"1"_s);
    setDefault(kOptions, u"RandomPlay"_s, u"100"_s);
    setDefaultFolder(u"PlayListFolder"_s, u"Playlists"_s);
    for (const QString& bar : {u"ToolBar"_s, u"ToolBarText"_s, u"ControlBar"_s, u"WindowBar"_s, u"StatusBar"_s})
        setDefault(kOptions, bar, u"1"_s);
    setDefault(kOptions, u"Volume"_s, u"20"_s);
    setDefault(kOptions, u"TrayIcon"_s, u"0"_s);
    setDefaultFolder(u"FavouriteFolder"_s, u"Favourites"_s);
    setDefault(kPositions, u"MDIMainPos"_s, u"1320 855 13020 9915"_s);
    setDefault(kPositions, u"MDIMainState"_s, u"0"_s);
    setDefault(kPositions, u"MP3Browser1Pos"_s, u"135 90 12105 6345"_s);
    setDefault(kPositions, u"MP3Browser1State"_s, u"0"_s);
    setDefault(kBrowser, u"BrowserWidth"_s, u"4260"_s);
    setDefault(kBrowser, u"BrowserHeight"_s, u"3300"_s);
    setDefault(u"FolderLocations"_s, u"No"_s, u"1"_s);
    // The "No" key matches the count of numbered entries after it: 1 folder here, 2 file types
    // below.
    setDefault(u"FolderLocations"_s, u"1"_s, musicFolder() + u"|Recurse|Active"_s);
    setDefault(u"FileTypes"_s, u"No"_s, u"2"_s);
    setDefault(u"FileTypes"_s, u"1"_s, u"mp3|Music File"_s);
    setDefault(u"FileTypes"_s, u"2"_s, u"m3u|PlayList"_s);
    // The tree flags go together: once the user has set them, a missing one stays missing.
    if (setting(kBrowserTree, u"ar"_s).isEmpty()) {
        // All fourteen flags are written as "-1", which IsOptionOn reads as on.
        for (const QString& flag : {u"ar"_s, u"al"_s, u"ge"_s, u"co"_s, u"zz"_s, u"col2"_s, u"col3"_s, u"col4"_s,
                                    u"col5"_s, u"col6"_s, u"col7"_s, u"col8"_s, u"col9"_s, u"col10"_s})
            writeSetting(kBrowserTree, flag, u"-1"_s);
    }
    mouse.HourGlassOff();
}

platform::Flag CheckAppInitialised()
{
    try {
        // Any file in MP3Files means the program was set up before, so no question is asked.
        if (clsLedraSQL().SQLCount(modMain::dbCatalogue, u"MP3Files"_s, {}, {}, {}, {}, u"|"_s) != 0)
            return kTrue;
        const QString title = clsApp().appString(kTitleString);
        if (!askYesNo(title + u" has detected this is the first\r"_s + u"time you have run this application!\r"_s
                      + u"If so you should setup a few details using the\r"_s + u"options screen.\r\r"_s
                      + u"Do you wish to do this now?"_s))
            return kFalse;
        // The status timer is stopped while the options screen is open, so the player poll does
        // not run under it; it starts again when the screen returns.
        QTimer* statusTimer = modMain::frmMDIMain->tmrTimer;
        statusTimer->stop();
        shellHooks().ShowOptions();
        statusTimer->start();
        if (!askYesNo(title + u" can now search the locations\r"_s + u"you specified for your music files!\r"_s
                      + u"Do you wish to do this now?"_s))
            return kFalse;
        // Searches the locations the user just set for music files.
        shellHooks().RefreshMP3Database(kTrue);
        return kTrue;
    } catch (...) {
        // Any failure, including in the options screen or the search, is recorded and reported;
        // the false result keeps start-up from going on as if set up.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"CheckAppInitialised"_s);
        return kFalse;
    }
}

std::int32_t GetOptionInt32(const QString& cSection, const QString& cKey)
{
    // The bounds are doubles so that the leading number is clamped before it is rounded. For
    // example, 99999999999 becomes 2147483647 instead of reaching the conversion out of range.
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return platform::roundedInt32(std::clamp(platform::leadingNumber(setting(cSection, cKey)), kLowest, kHighest),
                                  kSource);
}

std::int16_t GetOptionInt16(const QString& cSection, const QString& cKey)
{
    constexpr std::int32_t kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int16_t>::max();
    // The 32-bit value is clamped again: 70000 becomes 32767, and -40000 becomes -32768.
    return static_cast<std::int16_t>(std::clamp(GetOptionInt32(cSection, cKey), kLowest, kHighest));
}

// Any nonzero number is on, so the "-1" the defaults write counts as on.
bool IsOptionOn(const QString& cSection, const QString& cKey) { return GetOptionInt16(cSection, cKey) != 0; }

QString PlayerProgramName() { return kPlayerProgram; }

QString PlayerBesideProgram(const QString& cProgramFolder)
{
    // The folder joined with the program name counts only when it is an existing regular file that
    // may be run; its absolute path is returned.
    const QFileInfo player(QDir(cProgramFolder).filePath(kPlayerProgram));
    return player.isFile() && player.isExecutable() ? player.absoluteFilePath() : QString();
}

} // namespace modOptions
