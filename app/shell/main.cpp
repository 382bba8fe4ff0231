#include "common/clsApp.h"
#include "common/clsResource.h"
#include "platform/files/AppFolder.h"

#include <QApplication>
#include <QMainWindow>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int16_t kTitleString = 20;
constexpr std::int16_t kSettingsFileString = 200;

// Points the Common library at the program's folder and its resource library, loads the
// application strings and makes the settings file name a full path.
void loadApplicationStrings()
{
    const clsApp app;
    const QString folder = platform::applicationFolder();
    app.LetAppPath(folder);
    clsResource().SetResFile(folder + u"/resource.rcc"_s);
    app.LoadAppStrings();
    app.SetAppString(kSettingsFileString, platform::applicationFilePath(app.appString(kSettingsFileString)));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    loadApplicationStrings();
    QMainWindow window;
    window.setWindowTitle(clsApp().appString(kTitleString));
    window.resize(1024, 700);
    window.show();
    return application.exec();
}
