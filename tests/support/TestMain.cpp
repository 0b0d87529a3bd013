// Shared entry point of the test programs: every run gets its own platform
// root (system folder and registry) in a temporary folder, so no test ever
// touches the user's real one, and Qt draws offscreen.
#include "platform/SystemFonts.h"
#include "tests/support/FakeServices.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::test {

namespace {

FakeServices* installed = nullptr;

} // namespace

FakeServices& harmlessServices()
{
    return *installed;
}

} // namespace platform::test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QTemporaryDir root;
    if (!root.isValid())
        return 3;
    setenv("VANTOR_PLATFORM_ROOT", root.path().toLocal8Bit().constData(), 1);

    QApplication app(argc, argv);
    platform::registerSystemFonts();
    platform::test::FakeServices services;
    platform::test::installed = &services;
    return RUN_ALL_TESTS();
}
