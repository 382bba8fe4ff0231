#include "app/shell/modMain.h"

#include "app/library/catalogue/CatalogueFile.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/StartupRecovery.h"
#include "app/shell/frmArt.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modOptions.h"
#include "common/clsAPIShell.h"
#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsForms.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsObject.h"
#include "common/clsProfile.h"
#include "common/clsResource.h"
#include "common/clsToolBar.h"
#include "dialogs/splash/clsSplash.h"
#include "ledra/clsLedraAdmin.h"
#include "mp3/clsMP3Tag.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/files/AppFolder.h"
#include "platform/files/FolderLock.h"
#include "platform/system/AbandonedWindows.h"
#include "platform/system/AppInstance.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/WindowHandle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QToolBar>

#include <exception>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modMain {

QString cINIFile;
QString cDBFile;
platform::Database dbCatalogue;
QPointer<::frmMDIMain> frmMDIMain;
QPointer<::frmArt> frmArt;

namespace {

const QString kSource = u"Jubilox"_s;
const QString kOptions = u"Options"_s;
const QString kCatalogueFile = u"Jubilox.ledra"_s;
constexpr std::int16_t kTitleString = 20;
constexpr std::int16_t kSettingsFileString = 200;
// Colours as 0x00BBGGRR: pure red and pure blue.
constexpr std::int32_t kSplashTitleColour = 0x0000FF;
constexpr std::int32_t kSplashLabelColour = 0xFF0000;
constexpr std::int16_t kMainToolBar = 1;

// Start-up ends with this when it cannot go on; the text tells the user why.
struct StartFailure {
    QString message;
};

// What makes this copy the one that runs on its data folder: the folder's lock, held for the
// whole run, and the socket through which later copies ask it for its window.
struct RunningCopy {
    platform::FolderLock lock;
    std::unique_ptr<platform::AppInstance> instance;
};

std::optional<RunningCopy>& runningCopy()
{
    static std::optional<RunningCopy> copy;
    return copy;
}

// Copies that share the data folder would share its settings and catalogue: those are what
// one running copy must own alone. The folder as resolved, so that a copy that reaches it
// through a link or another spelling asks the same copy.
QString instanceKey(const QString& folder)
{
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return u"Jubilox|"_s + (resolved.isEmpty() ? folder : resolved);
}

void openCatalogue(const QString& folder)
{
    cDBFile = clsFile().FullPath(folder, kCatalogueFile);
    CatalogueFile::Renewal renewal;
    try {
        renewal = CatalogueFile::renewIfDamaged(cDBFile, platform::programFilePath(kCatalogueFile));
        dbCatalogue = platform::DBEngine().OpenDatabase(cDBFile);
    } catch (const platform::RuntimeError& error) {
        // The catalogue ships with the program: nothing here makes a new one.
        const QString cannotStart = u"\r"_s + ProgramTitle() + u" cannot start without it."_s;
        if (error.number() == platform::DbError::kFileNotFound)
            throw StartFailure{u"The catalogue "_s + cDBFile + u" could not be found!"_s + cannotStart};
        // A full disk is told as such, not as a fault of the catalogue or of another file.
        const QString why =
            error.number() == platform::kErrDiskFull ? u"The disk that holds it is full."_s : error.description();
        throw StartFailure{u"The catalogue "_s + cDBFile + u" could not be opened!\r"_s + why + cannotStart};
    }
    if (!renewal.keptAs.isEmpty())
        clsMessage().MsgWarning(CatalogueFile::keptAsideNotice(cDBFile, renewal));
    // A catalogue made before an index joined the design gets it now. One that cannot take it
    // (a read-only file) works as it is, only slower.
    try {
        AddMissingMP3FilesIndexes(dbCatalogue);
    } catch (const platform::RuntimeError&) {
    }
}

// Why this copy cannot have the data folder: another copy holds it, or the lock file is in a
// state the user must put right, which the text names.
QString lockRefusal(const platform::FolderLock& lock, const QString& folder)
{
    if (lock.failure() == platform::FolderLock::Failure::kHeldElsewhere)
        return u"Another copy of "_s + ProgramTitle() + u" is using the data folder "_s + folder + u"!\r"_s + ProgramTitle()
               + u" cannot start while it runs."_s;
    QString text = u"The lock file "_s + platform::FolderLock::lockFile(folder)
                   + u" of the data folder could not be used: "_s + lock.reason() + u"!"_s;
    switch (lock.found()) {
    case platform::FolderLock::Found::kNothing: break;
    case platform::FolderLock::Found::kOwnFile: text += u"\rIt must be made writable for you, or removed."_s; break;
    case platform::FolderLock::Found::kNotAFile: text += u"\rIt must be removed."_s; break;
    case platform::FolderLock::Found::kAnotherUsers:
        text += u"\rIt belongs to another user: it must be removed, or given back to you."_s;
        break;
    }
    return text + u"\r"_s + ProgramTitle() + u" cannot start until it can lock its data folder."_s;
}

// The start from the main window's load on; it ends with the main window running.
void startMainWindow(const QString& folder)
{
    const clsMouse mouse;
    frmMDIMain = new ::frmMDIMain;
    frmMDIMain->MDIForm_Load();
    clsForms().LoadForm(frmMDIMain, clsForms::kModeLoading, kTrue);
    mouse.HourGlassOn(kTrue);

    // The program never runs inside a development environment: the command line alone decides.
    const bool splash = !IsSplashSuppressed(QCoreApplication::arguments().mid(1));
    if (splash)
        clsSplash().ShowSplashForm(platform::windowHandle(frmMDIMain), kSplashTitleColour, kSplashLabelColour);

    frmMDIMain->tlbControlBar->setVisible(modOptions::IsOptionOn(kOptions, u"ControlBar"_s));
    frmMDIMain->sbrStatusBar->setVisible(modOptions::IsOptionOn(kOptions, u"StatusBar"_s));
    frmMDIMain->tlbWindowBar->setVisible(modOptions::IsOptionOn(kOptions, u"WindowBar"_s));

    frmArt = new ::frmArt;
    clsToolBar().InitTBar(platform::programFilePath(u"Glyphon.dll"_s), kMainToolBar, frmMDIMain->tlbToolBar,
                          frmArt->ilsToolBar, nullptr, kTrue,
                          platform::toFlag(modOptions::IsOptionOn(kOptions, u"ToolBarText"_s)), kFalse);
    frmMDIMain->tlbToolBar->setVisible(modOptions::IsOptionOn(kOptions, u"ToolBar"_s));
    clsObject().SetObjEnabled(frmMDIMain->tlbToolBar, kFalse);

    frmMDIMain->show();
    platform::yieldToEventLoop();
    frmMDIMain->sbrStatusBar->panel(u"Message"_s)->setText(u"Please Wait: Initializing System!"_s);

    openCatalogue(folder);
    modWorkFiles::SetWorkFileNames();
    StartupRecovery::Run(dbCatalogue);
    clsMP3Tag().FillMP3GenreCollection(modWorkFiles::cGenreFile);

    frmMDIMain->sbrStatusBar->panel(u"Message"_s)->clear();
    mouse.HourGlassOff();
    if (splash)
        clsSplash().KillSplashForm();

    ShellHooks& hooks = shellHooks();
    if (platform::isSet(modOptions::CheckAppInitialised())) {
        if (modOptions::IsOptionOn(kOptions, u"PlaylistLoad"_s))
            hooks.OpenMP3Playlist(clsProfile().GetINIString(QString(), kOptions, u"PlaylistFile"_s), kFalse);
        if (modOptions::IsOptionOn(kOptions, u"BrowserStartup"_s))
            hooks.OpenMP3Browser();
    }
    hooks.ShowTotalTracks();

    clsObject().SetObjEnabled(frmMDIMain->tlbToolBar, kTrue);
    frmMDIMain->tmrTimer->start();
    hooks.UpdatePlayerStatus(kTrue);
}

// Leaves nothing of a start that failed part-way: no splash, no busy pointer, no main window
// (its unload closes what start-up opened), no claim to be the running copy.
void endFailedStart(const QString& message)
{
    clsSplash().KillSplashForm();
    if (frmMDIMain)
        frmMDIMain->close();
    EndProgram();
    // Nothing but start-up holds the busy pointer yet.
    while (clsMouse::busyLevel() > 0)
        clsMouse().HourGlassOff();
    clsMessage().MsgError(message);
}

} // namespace

StartResult Main()
{
    const clsApp app;
    const clsFile file;
    const QString folder = platform::applicationFolder();
    app.LetAppPath(folder);
    clsResource().SetResFile(platform::programFilePath(u"resource.dll"_s));
    app.LoadAppStrings();

    // One copy works on a data folder at a time: what it does and what the start-up recovery
    // finishes would otherwise meet another copy's work under way. A later copy hands over to
    // the one that runs; one that cannot reach it (another login's runtime folder) is told so
    // and ends, having touched nothing.
    platform::FolderLock lock(folder);
    // Only the copy that holds the folder answers later copies: one that cannot reach the
    // running copy (busy, its socket's queue full) must not take its socket away.
    auto instance = std::make_unique<platform::AppInstance>(
        instanceKey(folder), lock.held() ? platform::AppInstance::Role::kHoldsDataFolder
                                         : platform::AppInstance::Role::kAsksOnly);
    if (platform::isSet(clsAPIShell().IsMeRunning(app.appString(kTitleString, kTrue), instance.get(), kFalse)))
        return StartResult::kDuplicate;
    if (!lock.held()) {
        clsMessage().MsgError(lockRefusal(lock, folder));
        return StartResult::kFailed;
    }
    runningCopy().emplace(RunningCopy{std::move(lock), std::move(instance)});
    // The player's window files, when a kill left them, would stay for ever. Only the copy
    // that runs takes them away: a start that is refused touches nothing.
    platform::removeAbandonedWindows();
    // A first start makes the user's folder, with the empty catalogue the program ships.
    platform::provideApplicationFile(kCatalogueFile);

    cINIFile = file.FullPath(folder, app.appString(kSettingsFileString, kTrue));
    app.SetAppString(kSettingsFileString, cINIFile);
    try {
        modOptions::SetDefaultOptions();
        startMainWindow(folder);
        return StartResult::kRunning;
    } catch (const StartFailure& failure) {
        endFailedStart(failure.message);
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        const platform::ErrorInfo& error = platform::CurrentError::get();
        endFailedStart(ProgramTitle() + u" could not start!\rError "_s + QString::number(error.number) + u": "_s
                       + error.description);
    }
    return StartResult::kFailed;
}

bool IsSplashSuppressed(const QStringList& arguments)
{
    return arguments.join(u' ').contains(u"/-Splash"_s, Qt::CaseInsensitive);
}

QString ProgramTitle() { return clsApp().appString(kTitleString); }

std::int32_t MainWindowHandle() { return platform::windowHandle(frmMDIMain.data()); }

platform::Flag CompactLedra()
{
    try {
        const clsLedraAdmin admin;
        std::optional<std::uint64_t> content;
        if (platform::isSet(admin.IsDBOpen(dbCatalogue))) {
            // Compacted again, a catalogue that nothing changed since its last compaction
            // would be copied page for page: refreshes that find nothing new leave it.
            if (dbCatalogue.Name() == cDBFile && dbCatalogue.isAsCompacted() && QFileInfo::exists(cDBFile))
                return kTrue;
            content = dbCatalogue.contentVersion();
            dbCatalogue.Close();
        }
        admin.DBCompact(cDBFile);
        // Until the catalogue is open again it is Nothing: no caller can take it for open.
        dbCatalogue = {};
        dbCatalogue = platform::DBEngine().OpenDatabase(cDBFile);
        // The rows are those it had: what was worked out from them still holds.
        if (content)
            dbCatalogue.keepContentVersion(*content);
        return kTrue;
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"CompactLedra"_s);
        return kFalse;
    }
}

void EndProgram()
{
    delete frmArt;
    runningCopy().reset();
    QCoreApplication::quit();
}

} // namespace modMain
