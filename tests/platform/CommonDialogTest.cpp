#include "platform/CommonDialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// Filter lists and buffers are written with "|" for each NUL character.
QString withNuls(const QString& text)
{
    return QString(text).replace(QLatin1Char('|'), QChar(u'\0'));
}

QString padded(const QString& text, qsizetype length)
{
    return text + QString(length - text.size(), QChar(u'\0'));
}

// A record as the player fills it: 260-character buffers and the first of
// two filters preselected.
OPENFILENAME classicRecord()
{
    OPENFILENAME record;
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400;
    record.lpstrFilter = withNuls(QStringLiteral("Movies|*.swf|All files|*.*||"));
    record.lpstrCustomFilter = padded({}, 260);
    record.nMaxCustFilter = 260;
    record.nFilterIndex = 1;
    record.lpstrFile = padded({}, 260);
    record.nMaxFile = 260;
    record.lpstrFileTitle = padded({}, 260);
    record.nMaxFileTitle = 260;
    record.lpstrInitialDir = withNuls(QStringLiteral("/films|"));
    record.lpstrTitle = withNuls(QStringLiteral("Pick a movie|"));
    record.lpstrDefExt = withNuls(QStringLiteral("swf|"));
    return record;
}

// Stands in for the user: notes every dialog asked for and gives answer.
class FakeDialog final : public FileDialogService {
public:
    explicit FakeDialog(FileDialogChoice answer = {})
        : m_answer(std::move(answer))
    {
    }
    const QList<FileDialogRequest>& requests() const { return m_requests; }

    FileDialogChoice showFileDialog(const FileDialogRequest& request) override
    {
        m_requests.append(request);
        return m_answer;
    }

private:
    FileDialogChoice m_answer;
    QList<FileDialogRequest> m_requests;
};

void expectUnchanged(const OPENFILENAME& record, const OPENFILENAME& before)
{
    EXPECT_EQ(record.lpstrFile, before.lpstrFile);
    EXPECT_EQ(record.lpstrFileTitle, before.lpstrFileTitle);
    EXPECT_EQ(record.lpstrCustomFilter, before.lpstrCustomFilter);
    EXPECT_EQ(record.nFilterIndex, before.nFilterIndex);
    EXPECT_EQ(record.Flags, before.Flags);
    EXPECT_EQ(record.nFileOffset, before.nFileOffset);
    EXPECT_EQ(record.nFileExtension, before.nFileExtension);
}

TEST(CommonDialogRecord, OnlyTheClassicRecordSizeIsAccepted)
{
    FakeDialog user({ QStringLiteral("/films/movie.swf"), 0 });
    for (const uint32_t size : { 0u, 75u, 77u, 88u }) {
        SCOPED_TRACE(size);
        OPENFILENAME record = classicRecord();
        record.lStructSize = size;
        const OPENFILENAME before = record;
        EXPECT_FALSE(GetOpenFileName(user, &record));
        EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
        EXPECT_FALSE(GetSaveFileName(user, &record));
        EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
        expectUnchanged(record, before);
    }
    EXPECT_FALSE(GetOpenFileName(user, nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    EXPECT_TRUE(user.requests().isEmpty());
}

TEST(CommonDialogRecord, CancelLeavesTheRecordAndClearsTheLastError)
{
    FakeDialog user;
    OPENFILENAME wrongSize = classicRecord();
    wrongSize.lStructSize = 0;
    GetOpenFileName(user, &wrongSize);
    ASSERT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);

    OPENFILENAME record = classicRecord();
    const OPENFILENAME before = record;
    EXPECT_FALSE(GetOpenFileName(user, &record));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(user.requests().size(), 1);
    expectUnchanged(record, before);
}

TEST(CommonDialogRecord, DialogFailureIsTheExtendedError)
{
    FakeDialog user({ QStringLiteral("/films/movie.swf"), 0, CDERR_DIALOGFAILURE });
    OPENFILENAME record = classicRecord();
    const OPENFILENAME before = record;
    EXPECT_FALSE(GetSaveFileName(user, &record));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);
    expectUnchanged(record, before);
}

TEST(CommonDialogRecord, WritesTheChoiceBackInTheBuffers)
{
    FakeDialog user({ QStringLiteral("/home/ann/films/movie.swf"), 1 });
    OPENFILENAME record = classicRecord();
    record.Flags = OFN_FILEMUSTEXIST;

    ASSERT_TRUE(GetOpenFileName(user, &record));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(record.lpstrFile, padded(QStringLiteral("/home/ann/films/movie.swf"), 260));
    EXPECT_EQ(record.lpstrFileTitle, padded(QStringLiteral("movie.swf"), 260));
    EXPECT_EQ(record.nFileOffset, 16);
    EXPECT_EQ(record.nFileExtension, 22);
    EXPECT_EQ(record.nFilterIndex, 2u);
    // No display text of its own, then the pattern of the filter in use.
    EXPECT_EQ(record.lpstrCustomFilter, padded(withNuls(QStringLiteral("|*.*|")), 260));
    EXPECT_EQ(record.Flags, OFN_FILEMUSTEXIST);
}

TEST(CommonDialogRecord, CustomFilterKeepsItsDisplayText)
{
    FakeDialog user({ QStringLiteral("/films/movie.swf"), 0 });
    OPENFILENAME record = classicRecord();
    record.lpstrCustomFilter = padded(withNuls(QStringLiteral("Mine|*.old|")), 40);
    record.nMaxCustFilter = 40;

    ASSERT_TRUE(GetOpenFileName(user, &record));
    EXPECT_EQ(record.lpstrCustomFilter, padded(withNuls(QStringLiteral("Mine|*.swf|")), 40));
}

struct OffsetCase {
    const char* path;
    uint16_t fileOffset;
    uint16_t extensionOffset;
};

class FileOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(FileOffsetTest, PointAtTheNameAndItsExtension)
{
    FakeDialog user({ QString::fromUtf8(GetParam().path), 0 });
    OPENFILENAME record = classicRecord();
    ASSERT_TRUE(GetOpenFileName(user, &record));
    EXPECT_EQ(record.nFileOffset, GetParam().fileOffset);
    EXPECT_EQ(record.nFileExtension, GetParam().extensionOffset);
}

INSTANTIATE_TEST_SUITE_P(Names, FileOffsetTest,
    ::testing::Values(OffsetCase { "/a/movie.swf", 3, 9 },
        // Without an extension: the position of the terminating NUL.
        OffsetCase { "/a/movie", 3, 8 },
        // A name ending in a dot has no extension offset at all.
        OffsetCase { "/a/movie.", 3, 0 },
        // A dot in a folder name is not the file's extension.
        OffsetCase { "/a.b/movie", 5, 10 }, OffsetCase { "/a/archive.tar.gz", 3, 15 },
        OffsetCase { "/movie.swf", 1, 7 }));

struct BufferCase {
    const char* name;
    uint32_t maxFile;
    qsizetype pathLength;
    bool fits;
};

class FileBufferTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(FileBufferTest, PathMustFitWithItsNul)
{
    const BufferCase& c = GetParam();
    const QString path = QLatin1Char('/') + QString(c.pathLength - 1, QLatin1Char('m'));
    FakeDialog user({ path, 0 });
    OPENFILENAME record = classicRecord();
    record.nMaxFile = c.maxFile;
    record.lpstrFile = padded({}, std::min<qsizetype>(c.maxFile, 0x10000));
    const OPENFILENAME before = record;

    if (c.fits) {
        ASSERT_TRUE(GetOpenFileName(user, &record));
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_EQ(record.lpstrFile, padded(path, std::min<qsizetype>(c.maxFile, 0x10000)));
        return;
    }
    EXPECT_FALSE(GetOpenFileName(user, &record));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // The first character tells the length needed; the rest is untouched.
    EXPECT_EQ(record.lpstrFile.size(), before.lpstrFile.size());
    ASSERT_FALSE(record.lpstrFile.isEmpty());
    EXPECT_EQ(static_cast<qsizetype>(record.lpstrFile.at(0).unicode()), std::min<qsizetype>(c.pathLength + 1, 0xFFFF));
    EXPECT_EQ(record.lpstrFile.mid(1), before.lpstrFile.mid(1));
    EXPECT_EQ(record.lpstrFileTitle, before.lpstrFileTitle);
    EXPECT_EQ(record.nFilterIndex, before.nFilterIndex);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FileBufferTest,
    ::testing::Values(BufferCase { "OneShort", 260, 259, true }, BufferCase { "Exact", 260, 260, false },
        BufferCase { "FarTooLong", 260, 1000, false }, BufferCase { "TinyBuffer", 1, 1, false },
        // Buffers count as at most 65536 characters, so 16-bit offsets reach
        // every name.
        BufferCase { "LongestPath", 100000, 65536, false }, BufferCase { "LongestFit", 100000, 65535, true }),
    [](const ::testing::TestParamInfo<BufferCase>& info) { return std::string(info.param.name); });

TEST(CommonDialogRecord, SmallTitleAndCustomFilterBuffersAreLeftAlone)
{
    FakeDialog user({ QStringLiteral("/films/movie.swf"), 0 });
    OPENFILENAME record = classicRecord();
    record.nMaxFileTitle = 9; // "movie.swf" needs ten with its NUL
    record.lpstrFileTitle = padded({}, 9);
    record.nMaxCustFilter = 0;

    ASSERT_TRUE(GetOpenFileName(user, &record));
    EXPECT_EQ(record.lpstrFile, padded(QStringLiteral("/films/movie.swf"), 260));
    EXPECT_EQ(record.lpstrFileTitle, padded({}, 9));
    EXPECT_EQ(record.lpstrCustomFilter, padded({}, 260));
    EXPECT_EQ(record.nFilterIndex, 1u);
}

struct FilterCase {
    const char* name;
    const char* list; // "|" for NUL
    QStringList expected; // display text "=" pattern
    uint32_t filterIndex;
    qsizetype selected;
};

class FilterListTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterListTest, PairsReachTheDialog)
{
    FakeDialog user;
    OPENFILENAME record = classicRecord();
    record.lpstrFilter = withNuls(QString::fromUtf8(GetParam().list));
    record.nFilterIndex = GetParam().filterIndex;
    GetOpenFileName(user, &record);

    ASSERT_EQ(user.requests().size(), 1);
    QStringList seen;
    for (const FileDialogFilter& filter : user.requests().front().filters)
        seen.append(filter.description + QLatin1Char('=') + filter.pattern);
    EXPECT_EQ(seen, GetParam().expected);
    EXPECT_EQ(user.requests().front().selectedFilter, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Lists, FilterListTest,
    ::testing::Values(FilterCase { "OnePair", "Macromedia Flash (*.swf)|*.swf||",
                          { QStringLiteral("Macromedia Flash (*.swf)=*.swf") }, 1, 0 },
        FilterCase { "TwoPairsSecondPreselected", "A|*.a|B|*.b||", { QStringLiteral("A=*.a"), QStringLiteral("B=*.b") },
            2, 1 },
        FilterCase { "SeveralPatterns", "Movies|*.swf;*.spl||", { QStringLiteral("Movies=*.swf;*.spl") }, 1, 0 },
        FilterCase { "OneNulIsNoList", "|", {}, 1, 0 }, FilterCase { "EmptyIsNoList", "", {}, 1, 0 },
        FilterCase { "EndsAtTheDoubleNul", "A|*.a||B|*.b||", { QStringLiteral("A=*.a") }, 1, 0 },
        FilterCase { "UnterminatedList", "A|*.a", { QStringLiteral("A=*.a") }, 1, 0 },
        FilterCase { "DisplayTextWithoutPattern", "A|*.a|B", { QStringLiteral("A=*.a") }, 1, 0 },
        FilterCase { "IndexZeroPicksTheFirst", "A|*.a|B|*.b||", { QStringLiteral("A=*.a"), QStringLiteral("B=*.b") },
            0, 0 },
        FilterCase { "IndexPastTheEndPicksTheFirst", "A|*.a|B|*.b||",
            { QStringLiteral("A=*.a"), QStringLiteral("B=*.b") }, 3, 0 }),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

struct ModeCase {
    const char* name;
    bool save;
    uint32_t flags;
    FileDialogMode mode;
    bool mustExist;
    bool overwritePrompt;
};

class DialogModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DialogModeTest, RecordDescribesTheDialog)
{
    const ModeCase& c = GetParam();
    FakeDialog user;
    QWidget owner;
    OPENFILENAME record = classicRecord();
    record.hwndOwner = &owner;
    record.Flags = c.flags;
    record.lpstrFile = padded(QStringLiteral("start.swf"), 260);
    if (c.save)
        GetSaveFileName(user, &record);
    else
        GetOpenFileName(user, &record);

    ASSERT_EQ(user.requests().size(), 1);
    const FileDialogRequest& request = user.requests().front();
    EXPECT_EQ(request.mode, c.mode);
    EXPECT_EQ(request.mustExist, c.mustExist);
    EXPECT_EQ(request.overwritePrompt, c.overwritePrompt);
    EXPECT_EQ(request.owner, &owner);
    EXPECT_EQ(request.title, QStringLiteral("Pick a movie"));
    EXPECT_EQ(request.folder, QStringLiteral("/films"));
    EXPECT_EQ(request.fileName, QStringLiteral("start.swf"));
    EXPECT_EQ(request.defaultExtension, QStringLiteral("swf"));
}

INSTANTIATE_TEST_SUITE_P(Modes, DialogModeTest,
    ::testing::Values(ModeCase { "Open", false, 0, FileDialogMode::Open, false, false },
        ModeCase { "OpenExisting", false, OFN_FILEMUSTEXIST, FileDialogMode::Open, true, false },
        // Overwriting is a question for the save dialog only.
        ModeCase { "OpenIgnoresOverwritePrompt", false, OFN_OVERWRITEPROMPT, FileDialogMode::Open, false, false },
        ModeCase { "Save", true, 0, FileDialogMode::Save, false, false },
        ModeCase { "SaveWithPrompt", true, OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST, FileDialogMode::Save, true,
            true }),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(CommonDialogRecord, EmptyTitleFolderAndExtensionHaveDefaults)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    FakeDialog user;
    OPENFILENAME record = classicRecord();
    record.lpstrTitle = withNuls(QStringLiteral("|"));
    record.lpstrInitialDir.clear();
    record.lpstrDefExt = withNuls(QStringLiteral("|"));
    GetOpenFileName(user, &record);
    GetSaveFileName(user, &record);
    QDir::setCurrent(previous);

    ASSERT_EQ(user.requests().size(), 2);
    EXPECT_EQ(user.requests().at(0).title, QStringLiteral("Open"));
    EXPECT_EQ(user.requests().at(1).title, QStringLiteral("Save As"));
    EXPECT_EQ(QDir(user.requests().at(0).folder), QDir(folder.path()));
    EXPECT_EQ(user.requests().at(0).defaultExtension, QString());
}

struct ExtensionCase {
    const char* name;
    const char* defaultExtension; // "|" for NUL
    const char* path;
    uint32_t flagsIn;
    uint32_t flagsOut;
};

class ExtensionDifferentTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionDifferentTest, FlagComparesWithTheDefaultExtension)
{
    const ExtensionCase& c = GetParam();
    FakeDialog user({ QString::fromUtf8(c.path), 0 });
    OPENFILENAME record = classicRecord();
    record.lpstrDefExt = withNuls(QString::fromUtf8(c.defaultExtension));
    record.Flags = c.flagsIn;
    ASSERT_TRUE(GetSaveFileName(user, &record));
    EXPECT_EQ(record.Flags, c.flagsOut);
}

INSTANTIATE_TEST_SUITE_P(Extensions, ExtensionDifferentTest,
    ::testing::Values(ExtensionCase { "Same", "swf|", "/a/m.swf", OFN_OVERWRITEPROMPT, OFN_OVERWRITEPROMPT },
        ExtensionCase { "SameInOtherCaseClearsTheFlag", "swf|", "/a/m.SWF", OFN_EXTENSIONDIFFERENT, 0 },
        ExtensionCase { "Other", "swf|", "/a/m.txt", OFN_FILEMUSTEXIST,
            OFN_FILEMUSTEXIST | OFN_EXTENSIONDIFFERENT },
        ExtensionCase { "None", "swf|", "/a/m", 0, OFN_EXTENSIONDIFFERENT },
        // Without a default extension the flag is not looked at.
        ExtensionCase { "NoDefaultKeepsTheFlag", "|", "/a/m.txt", OFN_EXTENSIONDIFFERENT, OFN_EXTENSIONDIFFERENT },
        ExtensionCase { "NoDefault", "", "/a/m.txt", 0, 0 }),
    [](const ::testing::TestParamInfo<ExtensionCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
