#include "app/shell/ProgramHooks.h"
#include "app/shell/ProgramStop.h"
#include "app/shell/modMain.h"
#include "platform/core/StopSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // A logout or a shutdown ends the program as Exit does, so that it closes its catalogue and
    // takes its instance socket away.
    const platform::StopSignals stopSignals(ProgramStop::Request);
    ProgramHooks::Install();
    switch (modMain::Main()) {
    case modMain::StartResult::kRunning: return application.exec();
    case modMain::StartResult::kDuplicate: return 0;
    case modMain::StartResult::kFailed: break;
    }
    return 1;
}
