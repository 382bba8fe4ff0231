#pragma once

#include "common/clsApp.h"
#include "platform/system/WindowMessages.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptedPresenter.h"
#include "platform/testing/TestPlayer.h"
#include "zephlo/clsZephlo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The player's messages as the tests expect them: numbers written out, not taken from the code
// under test.
inline platform::WindowMessage posted(std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                                      const QByteArray& data = {})
{
    return {false, message, wParam, lParam, data};
}

inline platform::WindowMessage sent(std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                                    const QByteArray& data = {})
{
    return {true, message, wParam, lParam, data};
}

inline platform::WindowMessage command(std::int32_t number) { return posted(0x111, number, 0); }

// A program folder for the player, the application folder with its error log, the current
// folder (which must stay empty) and the boxes shown.
class ZephloTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && programFolder.isValid());
        clsApp().LetAppPath(home.path());
        clsApp().SetAppString(210, QStringLiteral("errors.log"));
    }

    platform::testing::TestPlayer& startPlayer(platform::testing::TestPlayer::Setup setup = {})
    {
        player = std::make_unique<platform::testing::TestPlayer>(setup);
        if (setup.registerAfterMs == 0) {
            EXPECT_TRUE(player->waitRegistered());
        }
        return *player;
    }

    // Every message the player has received so far, the posted ones included: the test's own
    // sends come in behind them, and are left out.
    QList<platform::WindowMessage> received() const
    {
        constexpr std::uint32_t kMarker = 0x7FFF;
        platform::sendMessage(player->handle(), kMarker, 0, 0, 10000);
        QList<platform::WindowMessage> messages = player->messages();
        messages.removeIf([](const platform::WindowMessage& message) { return message.message == kMarker; });
        return messages;
    }

    platform::testing::ApplicationHome home;
    QTemporaryDir programFolder;
    platform::testing::ScriptedPresenter presenter;
    std::unique_ptr<platform::testing::TestPlayer> player;
    const clsZephlo zephlo{};
};
