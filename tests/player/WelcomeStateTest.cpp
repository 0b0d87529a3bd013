/*
 * Checks the player window's welcome state through a Flash control that records each call as text.
 * CloseFlash loads welcome.swf from the media folder under AppDir into level 0 and right after
 * sets zirk!version to the version string, leaving the plain window title. Closing the window
 * deletes the .tmp work files in app/Backup and keeps the two original movie copies.
 */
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
    // Reference taken before the control is moved into the window, so its recorded calls can still
    // be read.
    test::RecordingFlashControl& recorded = *control;
    PlayerWindow window(std::move(control));
    window.CloseFlash();
    EXPECT_EQ(recorded.calls,
        (QStringList { QStringLiteral("LoadMovie(0,%1media/welcome.swf)").arg(AppDir),
            QStringLiteral("SetVariable(_level0.zirk!version,Version 1.0 Build #68)") }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vantor"));
}

TEST_F(WelcomeStateTest, ClosingTheWindowRemovesWorkFilesAndKeepsBackupCopies)
{
    // Both .tmp names, one of them ending in ".TMP.tmp", are expected to go; the two names with
    // "original" in them and a .swf ending are expected to stay.
    const QStringList names { QStringLiteral("#m#a!header_1F.tmp"), QStringLiteral("#m#b!header_2A.TMP.tmp"),
        QStringLiteral("#m#a!compressed_original_3B.swf"), QStringLiteral("#m#a!uncompressedoriginal_4C.swf") };
    for (const QString& name : names)
        writeFile(QStringLiteral("app/Backup/") + name, QByteArray("x"));

    PlayerWindow window(std::make_unique<test::RecordingFlashControl>());
    window.show();
    window.close();
    EXPECT_EQ(backupFiles(),
        (QStringList { QStringLiteral("#m#a!compressed_original_3B.swf"), QStringLiteral("#m#a!uncompressedoriginal_4C.swf") }));
}
