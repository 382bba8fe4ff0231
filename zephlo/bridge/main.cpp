#include "platform/core/StopSignals.h"
#include "platform/system/AbandonedWindows.h"
#include "platform/system/WindowMessages.h"
#include "zephlo/ZephloProtocol.h"
#include "zephlo/bridge/ZephloBridge.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

// The player for the remote control: a window of class "Zephlo v1.x" that plays through MPD.
int main(int argc, char** argv)
{
    // A write on a connection that MPD or the player's end has shut then fails, and the player
    // takes it as a lost connection, where the signal would end it without a word and leave its
    // window's files.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    // Window files a player killed before left behind would stay for ever.
    platform::removeAbandonedWindows();
    // The remote control talks to the first player it finds; a second one would only be in the way.
    if (platform::findWindow(ZephloProtocol::kWindowClass, {}) != 0) {
        std::fputs("zephlo: the player runs already\n", stderr);
        return 0;
    }
    bridge::ZephloBridge player(bridge::MpdServer{}, ZephloProtocol::playlistFilePath());
    if (player.handle() == 0) {
        std::fputs("zephlo: the player's window could not register\n", stderr);
        return 1;
    }
    QObject::connect(&player, &bridge::ZephloBridge::closeRequested, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A logout or a shutdown closes the player as Close Zephlo does: its music ends, and its
    // window's files go.
    const platform::StopSignals stopSignals([&player] { player.close(); });
    return application.exec();
}
