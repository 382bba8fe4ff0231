#pragma once

#include "platform/core/Flags.h"
#include "platform/db/Database.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>

class frmArt;
class frmMDIMain;

// The program's start and end, and the state every part of it shares while it runs.
namespace modMain {

// The settings file: the application folder joined with the file name of application string 200.
extern QString cINIFile;
// The catalogue "Jubilox.ledra" in the application folder.
extern QString cDBFile;
// The catalogue, open while the program runs; Nothing while it cannot be.
extern platform::Database dbCatalogue;
// The main window, from its load to its unload.
extern QPointer<::frmMDIMain> frmMDIMain;
// The never-shown form that holds the main toolbar's pictures.
extern QPointer<::frmArt> frmArt;

enum class StartResult {
    kRunning,   // the main window is up: the event loop drives the program from here
    kDuplicate, // another copy runs and was brought to the front; this one ends
    kFailed,    // start-up could not finish; the user was told why
};

// Starts the program: settings, main window, catalogue, first-run check, start-up windows.
StartResult Main();

// Whether the command line asks for no splash screen ("/-Splash" anywhere, any letter case).
bool IsSplashSuppressed(const QStringList& arguments);

// The program's name, as its main window shows it while no document is open.
QString ProgramTitle();

// The main window's handle: the owner of the progress dialogs and wait boxes of long work.
// 0 while there is no main window.
std::int32_t MainWindowHandle();

// Runs command nCommand (1 to 14 and 30 to 33; any other number runs nothing) with the status
// timer, the shell's busy flag, off; the timer is on again when the command ends, also when it
// failed (the failure is reported) and also when a command chosen from its popup menu ran
// inside it. Command 14 ends the program.
void ExecuteCommand(std::int16_t nCommand);

// Closes, compacts and reopens the catalogue. True when it is open again; otherwise the failure
// was reported and dbCatalogue is Nothing, so nothing goes on using it as if it were open.
platform::Flag CompactLedra();

// Ends the program once the main window has gone: unloads the never-shown form, gives up the
// claim to be the running copy and leaves the event loop.
void EndProgram();

} // namespace modMain
