/*
 * Starts the program through Main with fake services that do nothing harmful, then checks the
 * folders it derives and that the window opens visible, in its ready state, with no movie.
 */
#include "platform/ProgramFolder.h"
#include "player/startup/Main.h"
#include "player/window/ControlBar.h"
#include "player/window/frmPlayer.h"
#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(Main, FindsTheProgramFolderAndOpensTheWelcomeStateWithoutAMovie)
{
    const auto player = Main({ QStringLiteral("vantor") }, platform::test::harmlessServices().services);
    EXPECT_EQ(player->AppDir, platform::programFolder() + QLatin1Char('/'));
    EXPECT_EQ(player->BackupDir, player->AppDir + QStringLiteral("Backup/"));
    // Catches a doubled slash should the program folder already end in one.
    EXPECT_FALSE(player->AppDir.endsWith(QStringLiteral("//")));
    EXPECT_EQ(player->window().controlBar().status(), QStringLiteral("Готово"));
    EXPECT_TRUE(player->window().isVisible());
}
