/*
 * Checks the movie properties dialog against a MovieInfo record and real files in a temporary
 * folder. The fixture gives each test its own folder, a Russian default locale that TearDown
 * restores, and a CurrentMovie record for the dialog to read. Most tests build an InfoDialog over
 * CurrentMovie, assign the record, call Form_Load, and compare the four changing captions through
 * textsOf and expectTexts. The last two tests drive the dialog as a user would: they send key
 * presses, and they show it modally through ShowMovieProperties with a zero-delay timer that
 * inspects and closes it from inside its event loop.
 */
#include "player/dialogs/frmInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vantor;

namespace {

// What the dialog's changing controls read.
struct Texts {
    std::string version;
    std::string size;
    std::string note;
    std::string metrix;
};

// Reads the captions in the same order as the fields of Texts, so a brace-initialised expected
// value lines up with what is shown.
Texts textsOf(const InfoDialog& dialog)
{
    return { dialog.lblVersion()->caption().toStdString(), dialog.lblSize()->caption().toStdString(),
        dialog.lblNote()->caption().toStdString(), dialog.lblMetrix()->caption().toStdString() };
}

// These are the texts a freshly built dialog shows before Form_Load. A missing file gives a
// different set, with an empty version line, so the two are not interchangeable.
const Texts DesignTexts { "Версия: -", "Размер файла: -", "Файл не сжат", "Размеры документа: -" };

// Compares field by field rather than whole structs, so a failure names the one caption that
// differs.
void expectTexts(const InfoDialog& dialog, const Texts& expected)
{
    const Texts shown = textsOf(dialog);
    EXPECT_EQ(shown.version, expected.version);
    EXPECT_EQ(shown.size, expected.size);
    EXPECT_EQ(shown.note, expected.note);
    EXPECT_EQ(shown.metrix, expected.metrix);
}

// The dialog reads only the movie record and the file system: each test gets
// a folder of its own, a Russian locale and a CurrentMovie of its own.
class InfoDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, every writeFile would fail, so the test stops
        // here.
        ASSERT_TRUE(m_dir.isValid());
        // A Russian locale makes numbers come out with a decimal comma, as in the expected texts
        // such as 39,1 Кб.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void TearDown() override
    {
        QLocale::setDefault(m_previousLocale);
    }

    // Creates name inside the test's own folder, filled with bytes copies of 'F', and returns its
    // full path. A failed open is reported but does not stop the test, so the path is returned
    // either way.
    QString writeFile(const QString& name, qsizetype bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'F'));
        return path;
    }

    // Version 6 and the 550 by 400 frame are fixed, so between cases only the path, the
    // compression flag and the two lengths vary.
    static MovieInfo movie(const QString& path, bool compressed, int64_t fileSize, int32_t declaredLength)
    {
        MovieInfo info;
        info.Path = path;
        info.Version = 6;
        info.Compressed = compressed;
        info.FileSize = fileSize;
        info.DeclaredLength = declaredLength;
        info.Width = 550;
        info.Height = 400;
        return info;
    }

    QTemporaryDir m_dir;
    MovieInfo CurrentMovie;
    // This is default-constructed before SetUp runs, so it holds the locale that was in force
    // then, which TearDown puts back.
    QLocale m_previousLocale;
};

// Sends a press and then a release straight to target. This bypasses focus, so the key reaches
// exactly that control.
void sendKey(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST_F(InfoDialogTest, StartsWithTheDesignTexts)
{
    InfoDialog dialog(CurrentMovie);
    // The object name, title and captions here are the form's design values, shown before
    // Form_Load has run.
    EXPECT_EQ(dialog.objectName().toStdString(), "frmInfo");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Свойства...");
    EXPECT_EQ(dialog.Label1()->caption().toStdString(), "Файл:");
    EXPECT_EQ(dialog.txtFileName()->text().toStdString(), " - нет -");
    EXPECT_TRUE(dialog.txtFileName()->isReadOnly());
    EXPECT_TRUE(dialog.txtFileName()->font().bold());
    EXPECT_EQ(dialog.cbClose()->text().toStdString(), "Закрыть");
    EXPECT_TRUE(dialog.cbClose()->isDefault());
    expectTexts(dialog, DesignTexts);
}

TEST_F(InfoDialogTest, ControlsSitWhereTheFormPlacesThem)
{
    InfoDialog dialog(CurrentMovie);
    // Equal minimum and maximum sizes pin the dialog at 312 by 206.
    EXPECT_EQ(dialog.minimumSize(), QSize(312, 206));
    EXPECT_EQ(dialog.maximumSize(), QSize(312, 206));

    struct Case {
        const char* name;
        QRect place;
    } fixed[] = {
        { "txtFileName", QRect(80, 24, 225, 17) },
        { "Line1", QRect(64, 8, 1, 192) },
        { "Line2", QRect(65, 8, 1, 192) },
        { "cbClose", QRect(248, 176, 57, 25) },
    };
    // Each control is looked up by object name. ASSERT ends the test on a missing one before it is
    // dereferenced.
    for (const auto& c : fixed) {
        const QWidget* control = dialog.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
    }

    // Labels size themselves to their texts; only their corner is fixed.
    CurrentMovie = movie(writeFile(QStringLiteral("movie.swf"), 64), true, 40000, 100000);
    // CurrentMovie was reassigned after the dialog was built, and the test relies on Form_Load
    // reading the record as it is now. Loading fills the labels with real texts, so they have
    // resized before their corners are checked.
    dialog.Form_Load();
    struct Corner {
        const char* name;
        QPoint corner;
    } labels[] = {
        { "Label1", QPoint(80, 8) },
        { "lblVersion", QPoint(80, 48) },
        { "lblSize", QPoint(80, 64) },
        { "lblNote", QPoint(80, 80) },
        { "lblMetrix", QPoint(80, 104) },
    };
    for (const auto& c : labels) {
        const auto* label = dialog.findChild<platform::Label*>(QLatin1String(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->pos(), c.corner) << c.name;
        // sizeHint follows the caption, so equal sizes show that the label fitted itself to its
        // text.
        EXPECT_EQ(label->size(), label->sizeHint()) << c.name;
    }
}

TEST_F(InfoDialogTest, DescribesTheCurrentMovie)
{
    // For a compressed file the size line shows the file size and, in brackets, the declared
    // length, and the note gives their ratio: 40000 of 100000 gives 39,1 Кб (97,7 Кб) and 40%. An
    // uncompressed file shows the declared length: with 300 of 1000 present it reads 1000 байт and
    // 30%. When the file is as long as declared, or longer, the design note stays.
    struct Case {
        const char* what;
        bool compressed;
        int64_t fileSize;
        int32_t declaredLength;
        Texts expected;
    } cases[] = {
        { "compressed", true, 40000, 100000,
            { "Версия: 6", "Размер файла: 39,1 Кб (97,7 Кб)", "Сжатие: 40% от оригинала", "Размеры документа: 550 x 400" } },
        { "partly present", false, 300, 1000,
            { "Версия: 6", "Размер файла: 1000 байт", "Лишь 30% файла загружено", "Размеры документа: 550 x 400" } },
        { "complete", false, 5000, 5000,
            { "Версия: 6", "Размер файла: 4,9 Кб", "Файл не сжат", "Размеры документа: 550 x 400" } },
        { "longer than declared", false, 6000, 5000,
            { "Версия: 6", "Размер файла: 4,9 Кб", "Файл не сжат", "Размеры документа: 550 x 400" } },
        // A ratio against nothing cannot be worked out; that line alone keeps
        // its design text.
        { "compressed, declared length 0", true, 40, 0,
            { "Версия: 6", "Размер файла: 40 байт (0 байт)", "Файл не сжат", "Размеры документа: 550 x 400" } },
        // A file size beyond 32 bits cannot be written as a byte count.
        { "compressed, over 2 GiB", true, 3000000000, 2000000000,
            { "Версия: 6", "Размер файла: -", "Сжатие: 150% от оригинала", "Размеры документа: 550 x 400" } },
    };
    // A single 64-byte file serves every case. The sizes shown come from the record, not from the
    // file's 64 bytes.
    const QString path = writeFile(QStringLiteral("a movie.swf"), 64);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentMovie = movie(path, c.compressed, c.fileSize, c.declaredLength);
        // Each case gets a new dialog, so no case sees texts left behind by the one before.
        InfoDialog dialog(CurrentMovie);
        dialog.Form_Load();
        EXPECT_EQ(dialog.txtFileName()->text().toStdString(), path.toStdString());
        // The full path is both the text and the tool tip of the file name box.
        EXPECT_EQ(dialog.txtFileName()->toolTip().toStdString(), path.toStdString());
        expectTexts(dialog, c.expected);
    }
}

TEST_F(InfoDialogTest, WithoutTheFileOnlyThePathIsShown)
{
    // This file existed and was then removed, so its path is well formed but leads nowhere.
    const QString deleted = writeFile(QStringLiteral("deleted.swf"), 64);
    ASSERT_TRUE(QFile::remove(deleted));
    // A folder with a movie-like name, to show that the name alone is not enough.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("folder.swf")));
    struct Case {
        const char* what;
        QString path;
    } cases[] = {
        { "deleted file", deleted },
        { "empty path", QString() },
        { "folder", m_dir.filePath(QStringLiteral("folder.swf")) },
        { "hidden file", writeFile(QStringLiteral(".hidden.swf"), 64) },
        { "7-byte file", writeFile(QStringLiteral("seven.swf"), 7) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentMovie = movie(c.path, true, 40000, 100000);
        InfoDialog dialog(CurrentMovie);
        dialog.Form_Load();
        EXPECT_EQ(dialog.txtFileName()->text().toStdString(), c.path.toStdString());
        // In every failing case the version line goes blank instead of back to its design text,
        // while the size and dimensions read '-'.
        expectTexts(dialog, { "", "Размер файла: -", "Файл не сжат", "Размеры документа: -" });
    }

    // Eight bytes are enough to be looked at.
    CurrentMovie = movie(writeFile(QStringLiteral("eight.swf"), 8), false, 8, 8);
    InfoDialog dialog(CurrentMovie);
    dialog.Form_Load();
    expectTexts(dialog, { "Версия: 6", "Размер файла: 8 байт", "Файл не сжат", "Размеры документа: 550 x 400" });
}

TEST_F(InfoDialogTest, EnterAndEscapeClose)
{
    // Each key is tried on both the read-only file name box and the default button, with a fresh
    // dialog each time.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        for (const char* focus : { "txtFileName", "cbClose" }) {
            SCOPED_TRACE(std::string(focus) + " gets key " + std::to_string(key));
            InfoDialog dialog(CurrentMovie);
            int finished = 0;
            // Counting finished signals makes a close that fires twice, or not at all, fail the
            // test.
            QObject::connect(&dialog, &QDialog::finished, [&finished] { ++finished; });
            dialog.show();
            sendKey(dialog.findChild<QWidget*>(QLatin1String(focus)), key);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(finished, 1);
        }
    }
}

TEST_F(InfoDialogTest, ShowsModallyAndLoadsAnewEachTime)
{
    QWidget owner;
    owner.show();
    const QString path = writeFile(QStringLiteral("movie.swf"), 64);

    // Runs inside the dialog's own event loop: records what it shows, then
    // presses Escape (and closes it anyway if that failed, so the test ends).
    Texts shown;
    // These are written by the timer callback and read after ShowMovieProperties returns.
    bool modal = false;
    const auto inspectAndClose = [&] {
        // The lookup finds the dialog only if ShowMovieProperties gave it the owner as parent.
        auto* dialog = owner.findChild<InfoDialog*>();
        if (!dialog) {
            ADD_FAILURE() << "the dialog is not owned by the window";
            // Closing whatever modal widget is up ends its event loop, so the failure is reported
            // instead of the test hanging.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        modal = dialog->isModal() && dialog->isVisible();
        shown = textsOf(*dialog);
        sendKey(dialog->txtFileName(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        // If Escape did not close the dialog, reject ends the modal loop so the test can go on.
        if (dialog->isVisible())
            dialog->reject();
    };

    CurrentMovie = movie(path, false, 300, 1000);
    // The test relies on ShowMovieProperties not returning until the dialog closes, so this
    // zero-delay timer fires inside the dialog's own modal loop.
    QTimer::singleShot(0, &owner, inspectAndClose);
    ShowMovieProperties(CurrentMovie, &owner);
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown.note, "Лишь 30% файла загружено");
    // No InfoDialog is left under the owner afterwards, so each showing builds a fresh one.
    EXPECT_TRUE(owner.findChildren<InfoDialog*>().isEmpty());

    // The second showing starts from the design texts again.
    ASSERT_TRUE(QFile::remove(path));
    // With the file removed, the sizes must read '-'. The note must show the design text rather
    // than the first showing's 30%, which proves that nothing carries over between showings.
    QTimer::singleShot(0, &owner, inspectAndClose);
    ShowMovieProperties(CurrentMovie, &owner);
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown.note, "Файл не сжат");
    EXPECT_EQ(shown.size, "Размер файла: -");
    EXPECT_TRUE(owner.findChildren<InfoDialog*>().isEmpty());
}
