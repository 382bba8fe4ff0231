#pragma once

#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsApp.h"
#include "common/clsMouse.h"
#include "mp3/modMP3.h"
#include "platform/testing/TestForm.h"

namespace shelltest {

using namespace Qt::StringLiterals;

// Ends what a run of the program left in the process (main window, busy pointer, catalogue,
// settings file name, genre table), as the end of its process would, so that a test can start
// it again.
inline void endProgramRun()
{
    if (modMain::frmMDIMain)
        modMain::frmMDIMain->close();
    platform::testing::flushDeletes();
    while (clsMouse::busyLevel() > 0)
        clsMouse().HourGlassOff();
    modMain::dbCatalogue = {};
    // Start-up makes the settings file name a full path; each start begins from the shipped one.
    clsApp().SetAppString(200, u"Jubilox.ini"_s);
    modMP3::genreTable() = {};
}

} // namespace shelltest
