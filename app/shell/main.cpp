#include "app/shell/ProgramHooks.h"
#include "app/shell/modMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ProgramHooks::Install();
    switch (modMain::Main()) {
    case modMain::StartResult::kRunning: return application.exec();
    case modMain::StartResult::kDuplicate: return 0;
    case modMain::StartResult::kFailed: break;
    }
    return 1;
}
