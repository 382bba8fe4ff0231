#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

// The walk runs the program as a person meets it: on a real X display (the wrapper script
// starts a virtual one), with the program's own message boxes and dialogs, answered by clicks.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("The walk needs an X display: run it through run-under-xvfb.sh\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The user's home, music folder and running player are never the walk's: it makes its own.
    const QTemporaryDir runtime;
    const QTemporaryDir home;
    if (!runtime.isValid() || !home.isValid())
        return 1;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_MUSIC_DIR", "MPD_HOST",
                             "MPD_PORT", "JUBILOX_HOME"})
        qunsetenv(name);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
