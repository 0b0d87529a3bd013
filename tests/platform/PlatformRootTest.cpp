/*
 * Checks how platformRoot chooses and creates its folder from VANTOR_PLATFORM_ROOT, XDG_DATA_HOME
 * and HOME, and that GetSystemDirectory is its existing "system" subfolder. Each case sets the
 * three variables through ScopedEnvironment for the test's duration, with "@" standing for a fresh
 * temporary folder. The cases show that a non-empty root variable wins, trailing slashes are
 * dropped and missing nested folders are created. An empty root counts as unset, and a relative
 * XDG_DATA_HOME falls back to HOME/.local/share.
 */
#include "platform/PlatformRoot.h"
#include "platform/SystemFolder.h"
#include "tests/platform/PlatformTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::ScopedEnvironment;

// "@" in a case stands for a fresh temporary folder.
struct RootCase {
    const char* name;
    // nullopt removes the variable; an empty string sets it to empty.
    std::optional<QString> platformRootVariable;
    std::optional<QString> xdgDataHome;
    QString home;
    QString expected;
};

class PlatformRootTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(PlatformRootTest, FollowsTheEnvironmentAndCreatesTheFolder)
{
    const RootCase& c = GetParam();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // Replaces every '@' with the temporary path. nullopt passes through unchanged, so
    // ScopedEnvironment removes that variable.
    const auto resolve = [&](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text)
            return std::nullopt;
        return QString(*text).replace(QLatin1Char('@'), temporary.path());
    };

    const ScopedEnvironment root("VANTOR_PLATFORM_ROOT", resolve(c.platformRootVariable));
    const ScopedEnvironment xdg("XDG_DATA_HOME", resolve(c.xdgDataHome));
    const ScopedEnvironment home("HOME", resolve(c.home));

    // expected is a plain QString, so resolve always returns a value here.
    const QString expected = *resolve(c.expected);
    EXPECT_EQ(platformRoot(), expected);
    // The folder must exist on disk, not merely be named.
    EXPECT_TRUE(QFileInfo(expected).isDir());

    // The system folder is derived from the root and created as well.
    EXPECT_EQ(GetSystemDirectory(), expected + QStringLiteral("/system"));
    EXPECT_TRUE(QFileInfo(expected + QStringLiteral("/system")).isDir());
}

INSTANTIATE_TEST_SUITE_P(
    Environments, PlatformRootTest,
    ::testing::Values(
        RootCase{"ExplicitRootWinsOverXdg", QStringLiteral("@/given"), QStringLiteral("@/data"),
                 QStringLiteral("@/home"), QStringLiteral("@/given")},
        RootCase{"TrailingSlashesDropped", QStringLiteral("@/given//"), std::nullopt,
                 QStringLiteral("@/home"), QStringLiteral("@/given")},
        RootCase{"NestedMissingFoldersCreated", QStringLiteral("@/a/b/c"), std::nullopt,
                 QStringLiteral("@/home"), QStringLiteral("@/a/b/c")},
        RootCase{"EmptyRootMeansUnset", QStringLiteral(""), QStringLiteral("@/data"),
                 QStringLiteral("@/home"), QStringLiteral("@/data/vantor-platform")},
        RootCase{"XdgDataHome", std::nullopt, QStringLiteral("@/data"), QStringLiteral("@/home"),
                 QStringLiteral("@/data/vantor-platform")},
        RootCase{"XdgDefault", std::nullopt, std::nullopt, QStringLiteral("@/home"),
                 QStringLiteral("@/home/.local/share/vantor-platform")},
        RootCase{"RelativeXdgIgnored", std::nullopt, QStringLiteral("relative/data"),
                 QStringLiteral("@/home"), QStringLiteral("@/home/.local/share/vantor-platform")}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
