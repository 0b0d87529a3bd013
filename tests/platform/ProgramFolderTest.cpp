/*
 * Checks programFolder and commandLineArguments. programFolder must be absolute, have no trailing
 * slash, match Qt's application folder and contain the running program's file.
 * commandLineArguments takes an argument list and must drop the first entry. It joins the rest
 * with single spaces and removes every double quote while keeping spaces inside arguments.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ProgramFolder, IsTheAbsoluteFolderOfTheRunningProgram)
{
    const QString folder = programFolder();
    EXPECT_TRUE(QDir::isAbsolutePath(folder));
    EXPECT_FALSE(folder.endsWith(QLatin1Char('/')));
    // Canonical paths are compared so links or different spellings of the same folder do not count
    // as a difference.
    EXPECT_EQ(QFileInfo(folder).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The folder must hold the program file itself, not just resemble its path.
    EXPECT_TRUE(QFileInfo(folder + QLatin1Char('/') + programName).isFile());
}

struct ArgumentsCase {
    const char* name;
    QStringList argv;
    QString expected;
};

class CommandLineArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineArgumentsTest, JoinsArgumentsAndDropsQuotes)
{
    // The argument list is passed in directly, so no real command line is involved.
    EXPECT_EQ(commandLineArguments(GetParam().argv), GetParam().expected);
}

// Worked cases: {"vantor", "", "x"} gives " x" because an empty argument keeps its separator. {}
// and a lone quoted program name both give an empty string.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"NoArguments", {QStringLiteral("/opt/vantor/vantor")}, QString()},
        ArgumentsCase{"EmptyArgv", {}, QString()},
        ArgumentsCase{"OneFile",
                      {QStringLiteral("vantor"), QStringLiteral("/home/a/movie.swf")},
                      QStringLiteral("/home/a/movie.swf")},
        ArgumentsCase{"SpacesInsideAnArgumentKept",
                      {QStringLiteral("vantor"), QStringLiteral("/home/a/my  movie.swf")},
                      QStringLiteral("/home/a/my  movie.swf")},
        ArgumentsCase{"QuotesRemovedEverywhere",
                      {QStringLiteral("vantor"), QStringLiteral("\"/home/a/my movie.swf\""),
                       QStringLiteral("a\"b")},
                      QStringLiteral("/home/a/my movie.swf ab")},
        ArgumentsCase{"TwoNamesBecomeOnePath",
                      {QStringLiteral("vantor"), QStringLiteral("/home/a/my"),
                       QStringLiteral("movie.swf")},
                      QStringLiteral("/home/a/my movie.swf")},
        ArgumentsCase{"EmptyArgumentsKeepTheirSeparators",
                      {QStringLiteral("vantor"), QString(), QStringLiteral("x")},
                      QStringLiteral(" x")},
        ArgumentsCase{"ProgramNameNeverIncluded",
                      {QStringLiteral("\"C:\\Program Files\\vantor.exe\"")}, QString()}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
