/*
 * Tests the open/save common-dialog wrapper against two in-process fakes. MessageBoxes records
 * each exclamation box and answers IDOK; FakeDialog records every FileDialogRequest and returns
 * one preset FileDialogChoice. The tests check that prepareFileNameRecord builds an OPENFILENAME
 * with NUL-terminated strings and PATH_MAX buffers, and that CD_FilterToNulls turns bars into
 * NULs. CD_ShowOpen_Save must either return the chosen path, title, flags and pattern, or clear
 * its outputs after a cancel, an error code or an overlong path, showing an error box for the last
 * two. Expected strings write each NUL as "|" and expand it through withNuls.
 */
#include "player/dialogs/modCOMDLG32.h"

#include "platform/SystemMessageBox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <climits>

using namespace vantor;

namespace {

// Expected buffers are written with "|" for each NUL character.
QString withNuls(const QString& text)
{
    // A copy is taken because replace works in place. For example, "swf|" becomes "swf" followed
    // by one NUL, four characters in all.
    return QString(text).replace(QLatin1Char('|'), QChar(u'\0'));
}

QString nuls(qsizetype count)
{
    // For example, nuls(3) is three NUL characters.
    return QString(count, QChar(u'\0'));
}

struct ShownBox {
    QWidget* owner;
    QString text;
    QString title;
};

// Notes every message box instead of showing it.
class MessageBoxes final : public platform::MessageBoxService {
public:
    const QList<ShownBox>& shown() const { return m_shown; }

    int showExclamation(QWidget* owner, const QString& text, const QString& title) override
    {
        m_shown.append({ owner, text, title });
        // Always answers IDOK, so the wrapper carries on as if the user had pressed OK.
        return platform::IDOK;
    }

private:
    QList<ShownBox> m_shown;
};

// Stands in for the user at the system's dialog.
class FakeDialog final : public platform::FileDialogService {
public:
    // The tests treat the default choice as the user cancelling.
    explicit FakeDialog(platform::FileDialogChoice answer = {})
        : m_answer(std::move(answer))
    {
    }
    const QList<platform::FileDialogRequest>& requests() const { return m_requests; }

    // Returns the same answer on every call, so the size of requests shows how many times the
    // dialog was shown.
    platform::FileDialogChoice showFileDialog(const platform::FileDialogRequest& request) override
    {
        m_requests.append(request);
        return m_answer;
    }

private:
    platform::FileDialogChoice m_answer;
    QList<platform::FileDialogRequest> m_requests;
};

// The arguments of the player's open command; the file title holds a
// leftover so that clearing it shows.
struct Outcome {
    // Every field starts non-empty (flags 4096, title "old.swf", a filter), so expectCleared can
    // see the wrapper reset each one.
    int32_t flags = 4096;
    QString fileName;
    QString fileTitle = QStringLiteral("old.swf");
    QString filter = QStringLiteral("Macromedia Flash (*.swf)|*.swf");
    bool result = false;
};

Outcome openLikeThePlayer(FakeDialog& user, MessageBoxes& boxes, QWidget* owner = nullptr)
{
    Outcome outcome;
    // flags, fileName, fileTitle and filter are written back by the wrapper; default extension
    // "swf", the title, the initial folder "/opt/vantor" and open mode are fixed.
    outcome.result = CD_ShowOpen_Save(user, boxes, owner, outcome.flags, outcome.fileName, outcome.fileTitle,
        QStringLiteral("swf"), QStringLiteral("Открыть файл Macromedia Flash..."), outcome.filter,
        QStringLiteral("/opt/vantor"), true);
    return outcome;
}

void expectCleared(const Outcome& outcome)
{
    // The failure contract: result false, flags 0 and every string output empty.
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.flags, 0);
    EXPECT_EQ(outcome.fileName, QString());
    EXPECT_EQ(outcome.fileTitle, QString());
    EXPECT_EQ(outcome.filter, QString());
}

struct FilterCase {
    const char* filter;
    const char* expected; // "|" for NUL
};

class FilterToNullsTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterToNullsTest, BarsBecomeNulsAndTwoNulsEndTheList)
{
    // Each bar becomes a NUL and two NULs end the list. An empty filter becomes a single NUL, and
    // "|" becomes three NULs.
    EXPECT_EQ(CD_FilterToNulls(QString::fromUtf8(GetParam().filter)), withNuls(QString::fromUtf8(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Filters, FilterToNullsTest,
    ::testing::Values(FilterCase { "", "|" },
        FilterCase { "Macromedia Flash (*.swf)|*.swf", "Macromedia Flash (*.swf)|*.swf||" },
        FilterCase { "A|*.a|B|*.b", "A|*.a|B|*.b||" }, FilterCase { "Movies|*.swf;*.spl", "Movies|*.swf;*.spl||" },
        FilterCase { "All files", "All files||" }, FilterCase { "|", "|||" }));

TEST(CommonDialogWrapper, RecordHasTheClassicLayout)
{
    QWidget owner;
    const platform::OPENFILENAME record = prepareFileNameRecord(&owner, 4096, QStringLiteral("start.swf"),
        QStringLiteral("swf"), QStringLiteral("Открыть"), QStringLiteral("Macromedia Flash (*.swf)|*.swf"),
        QStringLiteral("/opt/vantor"));

    // The record's size field is fixed at 76.
    EXPECT_EQ(record.lStructSize, 76u);
    EXPECT_EQ(record.hwndOwner, &owner);
    EXPECT_EQ(record.hInstance, nullptr);
    EXPECT_EQ(record.lpstrFilter, withNuls(QStringLiteral("Macromedia Flash (*.swf)|*.swf||")));
    EXPECT_EQ(record.lpstrCustomFilter, nuls(PATH_MAX));
    EXPECT_EQ(record.nMaxCustFilter, unsigned(PATH_MAX));
    EXPECT_EQ(record.nFilterIndex, 1u);
    // The initial name is padded with NULs to PATH_MAX: "start.swf" has 9 characters, so PATH_MAX
    // - 9 NULs follow it.
    EXPECT_EQ(record.lpstrFile, QStringLiteral("start.swf") + nuls(PATH_MAX - 9));
    EXPECT_EQ(record.nMaxFile, unsigned(PATH_MAX));
    EXPECT_EQ(record.lpstrFileTitle, nuls(PATH_MAX));
    EXPECT_EQ(record.nMaxFileTitle, unsigned(PATH_MAX));
    // Initial folder, title and default extension each gain one terminating NUL.
    EXPECT_EQ(record.lpstrInitialDir, withNuls(QStringLiteral("/opt/vantor|")));
    EXPECT_EQ(record.lpstrTitle, withNuls(QStringLiteral("Открыть|")));
    EXPECT_EQ(record.Flags, 4096u);
    EXPECT_EQ(record.nFileOffset, 0);
    EXPECT_EQ(record.nFileExtension, 0);
    EXPECT_EQ(record.lpstrDefExt, withNuls(QStringLiteral("swf|")));
    EXPECT_EQ(record.lCustData, 0);
    EXPECT_EQ(record.lpfnHook, nullptr);
    EXPECT_EQ(record.lpTemplateName, QString());
}

struct TerminationCase {
    const char* name;
    const char* text; // "|" for NUL, as given for title, extension and folder
    const char* title;
    const char* defaultExtension;
    const char* folder;
};

class NulTerminationTest : public ::testing::TestWithParam<TerminationCase> {};

TEST_P(NulTerminationTest, OneNulEndsEachString)
{
    const QString text = withNuls(QString::fromUtf8(GetParam().text));
    const platform::OPENFILENAME record
        = prepareFileNameRecord(nullptr, 0, {}, text, text, {}, text.isEmpty() ? QStringLiteral("/films") : text);
    EXPECT_EQ(record.lpstrTitle, withNuls(QString::fromUtf8(GetParam().title)));
    EXPECT_EQ(record.lpstrDefExt, withNuls(QString::fromUtf8(GetParam().defaultExtension)));
    EXPECT_EQ(record.lpstrInitialDir, withNuls(QString::fromUtf8(GetParam().folder)));
}

// Plain text gains one NUL, a text already ending in a NUL keeps just that one, and an empty text
// becomes a lone NUL.
INSTANTIATE_TEST_SUITE_P(Strings, NulTerminationTest,
    ::testing::Values(TerminationCase { "Plain", "swf", "swf|", "swf|", "swf|" },
        TerminationCase { "AlreadyTerminated", "swf|", "swf|", "swf|", "swf|" },
        // Only the last character counts: an inner NUL is no terminator.
        TerminationCase { "InnerNul", "s|f", "s|f|", "s|f|", "s|f|" },
        TerminationCase { "Empty", "", "|", "|", "/films|" }, TerminationCase { "OnlyANul", "|", "|", "|", "|" }),
    [](const ::testing::TestParamInfo<TerminationCase>& info) { return std::string(info.param.name); });

TEST(CommonDialogWrapper, LongInitialNameIsPassedWhole)
{
    // A name of PATH_MAX + 40 characters is kept whole and unpadded, while nMaxFile stays at
    // PATH_MAX.
    const QString name = QLatin1Char('/') + QString(PATH_MAX + 39, QLatin1Char('m'));
    const platform::OPENFILENAME record = prepareFileNameRecord(nullptr, 0, name, {}, {}, {}, {});
    EXPECT_EQ(record.lpstrFile, name);
    EXPECT_EQ(record.nMaxFile, unsigned(PATH_MAX));
}

TEST(CommonDialogWrapper, EmptyInitialFolderIsTheCurrentFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    MessageBoxes boxes;
    FakeDialog user;
    Outcome outcome;
    CD_ShowOpen_Save(user, boxes, nullptr, outcome.flags, outcome.fileName, outcome.fileTitle, {}, {}, outcome.filter, {}, true);
    // The previous current folder is restored right after the call and before any assertion, so a
    // failing assertion cannot leave it changed.
    QDir::setCurrent(previous);

    ASSERT_EQ(user.requests().size(), 1);
    // QDir equality compares canonical paths, so a trailing slash or a symlinked temporary folder
    // still matches.
    EXPECT_EQ(QDir(user.requests().front().folder), QDir(folder.path()));
}

TEST(CommonDialogWrapper, CancelClearsTheResultsAndShowsNothing)
{
    MessageBoxes boxes;
    FakeDialog user;
    QWidget owner;
    const Outcome outcome = openLikeThePlayer(user, boxes, &owner);

    expectCleared(outcome);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The dialog the user saw was the player's.
    ASSERT_EQ(user.requests().size(), 1);
    const platform::FileDialogRequest& request = user.requests().front();
    // Each request field mirrors an argument of the call, and the filter string is split into its
    // description and its pattern.
    EXPECT_EQ(request.mode, platform::FileDialogMode::Open);
    EXPECT_EQ(request.owner, &owner);
    EXPECT_EQ(request.title, QStringLiteral("Открыть файл Macromedia Flash..."));
    EXPECT_EQ(request.folder, QStringLiteral("/opt/vantor"));
    ASSERT_EQ(request.filters.size(), 1);
    EXPECT_EQ(request.filters.front().description, QStringLiteral("Macromedia Flash (*.swf)"));
    EXPECT_EQ(request.filters.front().pattern, QStringLiteral("*.swf"));
    EXPECT_TRUE(request.mustExist);
    EXPECT_EQ(request.defaultExtension, QStringLiteral("swf"));
}

struct ChoiceCase {
    const char* name;
    bool openMode;
    int32_t flags;
    const char* filter;
    const char* chosenPath;
    qsizetype chosenFilter;
    platform::FileDialogMode mode;
    int32_t returnedFlags;
    const char* fileTitle;
    const char* returnedFilter;
};

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, ReturnsPathTitleFlagsAndPattern)
{
    const ChoiceCase& c = GetParam();
    MessageBoxes boxes;
    // The choice holds the path and a zero-based filter index; NoFilter passes -1.
    FakeDialog user({ QString::fromUtf8(c.chosenPath), c.chosenFilter });
    int32_t flags = c.flags;
    QString fileName;
    // Starts as "stale" to show it is replaced by the chosen file's name, for example
    // "/films/notes.b" gives "notes.b".
    QString fileTitle = QStringLiteral("stale");
    QString filter = QString::fromUtf8(c.filter);

    EXPECT_TRUE(CD_ShowOpen_Save(user, boxes, nullptr, flags, fileName, fileTitle, QStringLiteral("swf"), QStringLiteral("Title"),
        filter, QStringLiteral("/films"), c.openMode));
    EXPECT_EQ(fileName, QString::fromUtf8(c.chosenPath));
    EXPECT_EQ(fileTitle, QString::fromUtf8(c.fileTitle));
    EXPECT_EQ(flags, c.returnedFlags);
    // Returns the pattern of the chosen entry: index 1 in "A|*.a|B|*.b;*.c" gives "*.b;*.c".
    EXPECT_EQ(filter, QString::fromUtf8(c.returnedFilter));
    ASSERT_EQ(user.requests().size(), 1);
    EXPECT_EQ(user.requests().front().mode, c.mode);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceTest,
    ::testing::Values(ChoiceCase { "OpenMovie", true, 4096, "Macromedia Flash (*.swf)|*.swf", "/films/Мой фильм.swf", 0,
                          platform::FileDialogMode::Open, 4096, "Мой фильм.swf", "*.swf" },
        // The save dialog; the system reports the other extension in the flags.
        ChoiceCase { "SaveWithSecondFilter", false, 2, "A|*.a|B|*.b;*.c", "/films/notes.b", 1,
            platform::FileDialogMode::Save, 2 | 0x400, "notes.b", "*.b;*.c" },
        // Without a filter list the custom filter stays empty.
        ChoiceCase { "NoFilter", true, 0, "", "/films/movie.swf", -1, platform::FileDialogMode::Open, 0, "movie.swf",
            "" }),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

QString extendedErrorText(const char* functionName, const QString& number, const QString& description)
{
    // Lines are separated by "\r", and "\r\r" leaves a blank line after the heading.
    return QStringLiteral("COMDLG32.DLL encountered the following error while calling the '")
        + QString::fromUtf8(functionName) + QStringLiteral("' function:\r\rError Number = ") + number
        + QStringLiteral("\rError Description = ") + description;
}

struct ErrorCase {
    const char* name;
    uint32_t code;
    QString description;
};

class ExtendedErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExtendedErrorTest, ShowsCodeAndDescriptionThenClearsTheResults)
{
    const ErrorCase& c = GetParam();
    MessageBoxes boxes;
    // The third field of the choice is an error code. The wrapper shows its description, or
    // "Unknown Error" for codes with none (13 and 65536 here), and then clears the outputs.
    FakeDialog user({ QStringLiteral("/films/movie.swf"), 0, c.code });
    const Outcome outcome = openLikeThePlayer(user, boxes);

    expectCleared(outcome);
    ASSERT_EQ(boxes.shown().size(), 1);
    const ShownBox& box = boxes.shown().front();
    EXPECT_EQ(box.title, QStringLiteral("  Common Dialog Error"));
    // The open mode is reported under the name DLG_GetOpenFileName, and the box has no owner
    // because none was passed.
    EXPECT_EQ(box.text, extendedErrorText("DLG_GetOpenFileName", QString::number(c.code), c.description));
    EXPECT_EQ(box.owner, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Codes, ExtendedErrorTest,
    ::testing::Values(
        ErrorCase { "StructSize", 1,
            QStringLiteral("The lStructSize member of the initialization structure for the corresponding common dialog "
                           "box is invalid.") },
        ErrorCase { "NoInstance", 4,
            QStringLiteral("The ENABLETEMPLATE flag was set in the Flags member of the initialization structure for the "
                           "corresponding common dialog box, but a corresponding instance handle was not provide.") },
        ErrorCase { "NoHook", 11,
            QStringLiteral("The ENABLEHOOK flag was set in the Flags member of the initialization structure for the "
                           "corresponding common dialog box, but a pointer to a corresponding hook procedure was not "
                           "provided.") },
        ErrorCase { "InitDevMode", 4101,
            QStringLiteral("The printer driver failed to initialize a DEVMODE structure.\rThis error code applies only "
                           "to printer drivers written for Windows versions 3.0 and later.") },
        ErrorCase { "DefaultDifferent", 4108,
            QStringLiteral("You called the DLG_PrintDialog function with the DN_DEFAULTPRN flag specified in the "
                           "wDefault member of the DEVNAMES structure, but the printer described by the other "
                           "structure members did not match the current default printer.\r\rThis error occurs when "
                           "the DEVNAMES structure is stored and the user changes the default printer by using the "
                           "Control Panel.") },
        ErrorCase { "SizeMinMax", 8194,
            QStringLiteral("The size specified in the nSizeMax member of the CHOOSEFONT structure is less than the size "
                           "specified in the nSizeMin member.") },
        ErrorCase { "InvalidFileName", 12290, QStringLiteral("A filename is invalid.") },
        ErrorCase { "DialogFailure", 65535,
            QStringLiteral("The dialog box could not be created.\rThe common dialog box function\u2019s call to the "
                           "DialogBox function failed. For example, this error occurs if the common dialog box call "
                           "specifies an invalid window handle.") },
        ErrorCase { "Unknown", 13, QStringLiteral("Unknown Error") },
        ErrorCase { "UnknownLarge", 65536, QStringLiteral("Unknown Error") }),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(CommonDialogWrapper, PathsUpToTheSystemLimitAreTaken)
{
    MessageBoxes boxes;
    // Longer than the 260 characters of the classic buffer, and the longest
    // path the system opens.
    for (const qsizetype length : { qsizetype(300), qsizetype(PATH_MAX - 1) }) {
        // The path is exactly length characters long, a slash plus length - 1 letters; PATH_MAX -
        // 1 is the longest that is accepted.
        const QString path = QLatin1Char('/') + QString(length - 1, QLatin1Char('m'));
        FakeDialog user({ path, 0 });
        const Outcome outcome = openLikeThePlayer(user, boxes);
        EXPECT_TRUE(outcome.result) << length;
        EXPECT_EQ(outcome.fileName, path) << length;
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST(CommonDialogWrapper, PathTooLongForTheBufferIsReported)
{
    MessageBoxes boxes;
    // One character more than PATH_MAX is reported as error 12291, with the outputs cleared.
    FakeDialog user({ QLatin1Char('/') + QString(PATH_MAX, QLatin1Char('m')), 0 });
    const Outcome outcome = openLikeThePlayer(user, boxes);

    expectCleared(outcome);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().front().text,
        QStringLiteral("COMDLG32.DLL encountered the following error while calling the 'DLG_GetOpenFileName' "
                       "function:\r\rError Number = 12291\rError Description = The buffer pointed to by the "
                       "lpstrFile member of the OPENFILENAME structure is too small for the filename specified by "
                       "the user."));
    EXPECT_EQ(boxes.shown().front().title, QStringLiteral("  Common Dialog Error"));
}

TEST(CommonDialogWrapper, ExtendedErrorCheckReportsOnlyWhenAsked)
{
    MessageBoxes boxes;
    FakeDialog user;
    platform::OPENFILENAME wrongSize;
    // A default-built record fails here, leaving error number 1 pending for the checks below.
    ASSERT_FALSE(platform::GetSaveFileName(user, &wrongSize));

    // A pending error makes the check return true even when no box is asked for.
    EXPECT_TRUE(CD_ReportExtendedError(boxes, false, QStringLiteral("DLG_GetSaveFileName")));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(CD_ReportExtendedError(boxes, true, QStringLiteral("DLG_GetSaveFileName")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().front().text.startsWith(
        QStringLiteral("COMDLG32.DLL encountered the following error while calling the 'DLG_GetSaveFileName' "
                       "function:\r\rError Number = 1\r")));

    // A cancel leaves no error to report.
    platform::OPENFILENAME record = prepareFileNameRecord(nullptr, 0, {}, {}, {}, {}, {});
    // A prepared record with the fake's default answer counts as a cancel: the check returns false
    // and no second box appears.
    ASSERT_FALSE(platform::GetOpenFileName(user, &record));
    EXPECT_FALSE(CD_ReportExtendedError(boxes, true, QStringLiteral("DLG_GetOpenFileName")));
    EXPECT_EQ(boxes.shown().size(), 1);
}

} // namespace
