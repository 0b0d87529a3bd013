/*
 * Tests how the Linux services turn a FileDialogRequest into a Qt file dialog and read the result
 * back. configureFileDialog fills a QFileDialog from the request and fileDialogChoice reads path,
 * filter index and error from it, so the tests inspect a configured dialog without running it. The
 * fixture makes a temporary folder holding two empty files and a request with two filters whose
 * display texts differ from their patterns. A separate test calls showFileDialog from another
 * thread and expects CDERR_DIALOGFAILURE with an empty path.
 */
#include "platform/linux/LinuxServices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

// The desktop's dialog, set up but never shown.
class QtFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Opening for writing creates each file empty, so mustExist and the expected paths refer
        // to real entries; each QFile closes as it goes out of scope.
        for (const char* name : { "movie.swf", "notes.txt" }) {
            QFile file(m_folder.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    FileDialogRequest request(FileDialogMode mode) const
    {
        FileDialogRequest request;
        request.mode = mode;
        request.title = QStringLiteral("Pick a movie");
        request.folder = m_folder.path();
        // Each filter pairs a display text with a pattern list; the second separates its patterns
        // with "; ", which the dialog turns into spaces.
        request.filters = { { QStringLiteral("Macromedia Flash (*.swf)"), QStringLiteral("*.swf") },
            { QStringLiteral("Text"), QStringLiteral("*.txt; *.text") } };
        return request;
    }

    static QStringList shownFilters(const QFileDialog& dialog)
    {
        QStringList shown;
        // Reads the texts of the dialog's internal filter combo box by its object name; if the box
        // is not there the list stays empty, so the comparison fails instead of crashing.
        if (const auto* box = dialog.findChild<const QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < box->count(); ++i)
                shown.append(box->itemText(i));
        return shown;
    }

    QTemporaryDir m_folder;
};

TEST_F(QtFileDialogTest, OpenDialogShowsDisplayTextsAndAppliesPatterns)
{
    FileDialogRequest open = request(FileDialogMode::Open);
    open.selectedFilter = 1;
    open.mustExist = true;
    open.defaultExtension = QStringLiteral("swf");
    open.fileName = QStringLiteral("movie");
    QFileDialog dialog;
    configureFileDialog(dialog, open);

    // The widget-based dialog is the one with the filter combo that shownFilters reads.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pick a movie"));
    EXPECT_EQ(dialog.directory(), QDir(m_folder.path()));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("swf"));
    EXPECT_EQ(shownFilters(dialog), QStringList({ QStringLiteral("Macromedia Flash (*.swf)"), QStringLiteral("Text") }));
    // The combo shows each display text unchanged, while nameFilters append the patterns in
    // parentheses: "*.txt; *.text" becomes "Text (*.txt *.text)", and the first text keeps its own
    // "(*.swf)" and gains another.
    EXPECT_EQ(dialog.nameFilters(),
        QStringList({ QStringLiteral("Macromedia Flash (*.swf) (*.swf)"), QStringLiteral("Text (*.txt *.text)") }));

    // The typed name gets the default extension; the preselected filter is
    // the one in use.
    const FileDialogChoice choice = fileDialogChoice(dialog);
    // The typed "movie" plus default extension "swf" resolves to movie.swf in the folder; the
    // preselected filter 1 comes back as 1, and error 0 marks no failure.
    EXPECT_EQ(choice.path, m_folder.filePath(QStringLiteral("movie.swf")));
    EXPECT_EQ(choice.filter, 1);
    EXPECT_EQ(choice.error, 0u);
}

TEST_F(QtFileDialogTest, SaveDialogAsksBeforeOverwritingOnlyWhenTold)
{
    for (const bool prompt : { false, true }) {
        FileDialogRequest save = request(FileDialogMode::Save);
        save.overwritePrompt = prompt;
        QFileDialog dialog;
        configureFileDialog(dialog, save);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        // DontConfirmOverwrite is set exactly when overwritePrompt is false, for both passes of
        // the loop.
        EXPECT_EQ(dialog.testOption(QFileDialog::DontConfirmOverwrite), !prompt);
    }
}

TEST_F(QtFileDialogTest, NoFiltersMeansNoFilterInUse)
{
    FileDialogRequest open = request(FileDialogMode::Open);
    open.filters.clear();
    open.fileName = QStringLiteral("notes.txt");
    QFileDialog dialog;
    configureFileDialog(dialog, open);

    const FileDialogChoice choice = fileDialogChoice(dialog);
    EXPECT_EQ(choice.path, m_folder.filePath(QStringLiteral("notes.txt")));
    // With no filters the choice reports index -1 instead of 0.
    EXPECT_EQ(choice.filter, -1);
}

TEST(QtFileDialog, FailsOffTheApplicationThread)
{
    // Widgets belong to the application's thread: asked from another, the
    // dialog fails as the system's does when it cannot create its window.
    FileDialogChoice choice;
    std::thread other([&choice] { choice = QtFileDialog().showFileDialog(FileDialogRequest{}); });
    other.join();
    // On this failure the path stays empty, so a caller cannot mistake it for a chosen file.
    EXPECT_EQ(choice.error, CDERR_DIALOGFAILURE);
    EXPECT_TRUE(choice.path.isEmpty());
}

} // namespace
} // namespace platform
