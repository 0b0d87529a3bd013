#include "player/startup/ProcessState.h"
#include "player/window/frmPlayer.h"
#include "tests/player/support/PlayerFixture.h"
#include "tests/player/support/RecordingFlashControl.h"

using namespace vantor;

namespace {
class WelcomeStateTest : public test::PlayerFixture { };
}

TEST_F(WelcomeStateTest, CloseFlashSendsTheVersionRightAfterLoadingTheWelcomeMovie)
{
    auto control = std::make_unique<test::RecordingFlashControl>();
    test::RecordingFlashControl& recorded = *control;
    PlayerWindow window(std::move(control));
    window.CloseFlash();
    EXPECT_EQ(recorded.calls,
        (QStringList { QStringLiteral("LoadMovie(0,%1media/welcome.swf)").arg(AppDir),
            QStringLiteral("SetVariable(_level0.zirk!version,Version 1.0 Build #68)") }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vantor"));
}
