/*
 * Exercises the player's about and options dialogs inside a Qt test fixture. Small helpers send
 * synthetic key presses and left clicks through QApplication::sendEvent. inspectThenClose queues a
 * zero-delay timer, so a check runs inside the modal loop that ShowAbout or ShowOptions blocks in.
 * The fixture can register or unregister the PNG component and can copy the logo from the source
 * tree into the application folder; TearDown always unregisters the component. The tests compare
 * label geometry, captions and fonts, pixel colours of the about surface and the options form,
 * focus order, and which keys or buttons close each dialog.
 */
#include "platform/VersionInfo.h"
#include "platform/components/ComponentObjects.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmOptions.h"
#include "tests/player/support/PlayerFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace vantor;

namespace {

void sendKey(QWidget* target, Qt::Key key)
{
    // Press and release are both sent, synchronously and with no modifiers, because Qt buttons act
    // on the Space release; the target's handlers have run before this returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void click(QWidget* widget)
{
    const QPointF at(5, 5);
    // Clicks at (5, 5) in the widget's own coordinates. The release carries no held buttons, as a
    // real release does, and a QAbstractButton emits clicked only when the release lands inside
    // it.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The logo the program installs, from the source tree.
QString sourceLogo()
{
    // __FILE__ fixes the folder at compile time, and three levels up reach the tree root, so the
    // logo is read without being installed.
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../../assets/media/logo.png");
}

// Runs `inspect` on the dialog of kind T that owner holds, from inside the
// dialog's own event loop, then closes it (so the test ends even if the
// inspection fails).
template <typename T>
void inspectThenClose(QWidget* owner, std::function<void(T&)> inspect)
{
    // With owner as the context object, the lambda is dropped if owner dies first; otherwise it
    // fires in the next event loop to run, which is the modal loop of the dialog being shown.
    // owner and inspect are captured by value because this function returns long before the timer
    // fires.
    QTimer::singleShot(0, owner, [owner, inspect] {
        auto* dialog = owner->findChild<T*>();
        if (!dialog) {
            ADD_FAILURE() << "the dialog is not owned by the window";
            // If no dialog is found, closing whatever modal widget is up ends its loop so the test
            // cannot hang.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        inspect(*dialog);
        // The inspection may already have closed the dialog (the options test presses Escape), so
        // it is closed here only if still visible.
        if (dialog->isVisible())
            dialog->close();
    });
}

// An installation with or without the logo and the PNG component. The
// component is unregistered after each test, as the tests found it.
class AboutOptionsTest : public test::PlayerFixture {
protected:
    void TearDown() override
    {
        // Unregistered before the base teardown, so the next test starts without the component
        // even if this one registered it and then failed midway.
        registerPngComponent(false);
        test::PlayerFixture::TearDown();
    }

    static void registerPngComponent(bool on)
    {
        // Passes !on as the second argument. An ASSERT inside a helper returns only from the
        // helper, so the calling test records the failure and keeps running.
        ASSERT_TRUE(platform::RegisterServer(QStringLiteral(VANTOR_PNGLIB_PATH), !on).succeeded());
    }

    void installLogo() const
    {
        // AppDir is joined to "media" with no separator, so it must already end in a slash.
        ASSERT_TRUE(QDir().mkpath(AppDir + QStringLiteral("media")));
        // QFile::copy will not overwrite, so this fails if a logo is already in place; callers
        // remove the old file first. The source path is streamed on failure.
        ASSERT_TRUE(QFile::copy(sourceLogo(), AppDir + QStringLiteral("media/logo.png"))) << sourceLogo().toStdString();
    }

    // Every pixel of the about box's surface is its background colour.
    static bool blank(const AboutDialog& dialog)
    {
        const QImage shown = dialog.surface()->image();
        // Compared as full ARGB, so a pixel that differs only in alpha counts as drawn. An image
        // with no pixels counts as blank.
        const QRgb background = dialog.surface()->palette().color(QPalette::Button).rgba();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != background)
                    return false;
            }
        }
        return true;
    }

    // The logo's fully opaque pixels, where the surface must show the logo's
    // own colour.
    static std::vector<QPoint> opaquePixels(const QImage& logo)
    {
        std::vector<QPoint> points;
        for (int y = 0; y < logo.height(); ++y) {
            for (int x = 0; x < logo.width(); ++x) {
                // Only alpha 255 is kept: partly transparent pixels blend with the background and
                // would not show the logo's own colour. The caller converts to ARGB32 first so
                // that qAlpha reads the real alpha.
                if (qAlpha(logo.pixel(x, y)) == 255)
                    points.emplace_back(x, y);
            }
        }
        return points;
    }

    static void expectTexts(const AboutDialog& dialog)
    {
        const platform::VersionInfo& version = platform::programVersion();
        EXPECT_EQ(dialog.lblName()->caption().toStdString(), "Vantor");
        EXPECT_EQ(dialog.lblVer()->caption().toStdString(), "Version 1.0 Build #68");
        // Besides matching programVersion(), these three captions must be non-empty, so an empty
        // version record cannot pass by matching empty captions.
        EXPECT_EQ(dialog.lblC()->caption(), version.legalCopyright);
        EXPECT_EQ(dialog.lblTm()->caption(), version.legalTrademarks);
        EXPECT_EQ(dialog.lblComp()->caption(), version.companyName);
        for (const platform::Label* label : { dialog.lblC(), dialog.lblTm(), dialog.lblComp() })
            EXPECT_FALSE(label->caption().isEmpty()) << label->objectName().toStdString();
    }
};

} // namespace

TEST_F(AboutOptionsTest, AboutShowsTheVersionInformation)
{
    // Built directly rather than through ShowAbout, so no modal loop runs and Form_Load has to be
    // called by hand before the captions are checked.
    AboutDialog dialog(platform::test::harmlessServices().components, AppDir);
    EXPECT_EQ(dialog.objectName().toStdString(), "frmAbout");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "О программе...");
    // Equal minimum and maximum sizes fix the dialog at 273 x 201.
    EXPECT_EQ(dialog.minimumSize(), QSize(273, 201));
    EXPECT_EQ(dialog.maximumSize(), QSize(273, 201));
    dialog.Form_Load();
    expectTexts(dialog);

    // Each label keeps its corner and width; those that wrap take the height
    // their text needs.
    struct Case {
        const char* name;
        QRect place;
        bool wraps;
        Qt::Alignment horizontal;
    } cases[] = {
        { "lblName", QRect(96, 8, 167, 16), false, Qt::AlignLeft },
        { "lblC", QRect(96, 32, 169, 13), true, Qt::AlignRight },
        { "lblTm", QRect(8, 88, 193, 13), true, Qt::AlignLeft },
        { "lblVer", QRect(8, 184, 161, 13), true, Qt::AlignLeft },
        { "lblComp", QRect(72, 184, 193, 13), true, Qt::AlignRight },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* label = dialog.findChild<platform::Label*>(QLatin1String(c.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), c.place.topLeft());
        EXPECT_EQ(label->width(), c.place.width());
        EXPECT_EQ(label->wordWrap(), c.wraps);
        // A wrapping label's expected height is whatever heightForWidth gives at the designed
        // width. For example, lblTm is designed one line tall at 13 and must grow, since its text
        // is wider than 193.
        EXPECT_EQ(label->height(), c.wraps ? label->heightForWidth(c.place.width()) : c.place.height());
        // Only the horizontal alignment bits are compared; the vertical alignment is left free.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
    }
    // The trademark text is longer than its label is wide.
    EXPECT_GT(dialog.lblTm()->height(), 13);

    EXPECT_TRUE(dialog.lblName()->font().bold());
    EXPECT_DOUBLE_EQ(dialog.lblName()->font().pointSizeF(), 9.75);
    EXPECT_TRUE(dialog.lblComp()->font().bold());
    EXPECT_FALSE(dialog.lblC()->font().bold());
    EXPECT_FALSE(dialog.lblVer()->isEnabled());
}

TEST_F(AboutOptionsTest, AboutDrawsTheLogoLeftOfTheName)
{
    // The component is registered and the logo copied before the dialog opens; TearDown
    // unregisters the component afterwards.
    registerPngComponent(true);
    installLogo();
    QImage logo(sourceLogo());
    ASSERT_FALSE(logo.isNull());
    // The conversion makes pixelColor and the later comparisons read plain ARGB, whatever format
    // the file stores.
    logo = logo.convertToFormat(QImage::Format_ARGB32);
    const std::vector<QPoint> opaque = opaquePixels(logo);
    ASSERT_FALSE(opaque.empty());

    // Shown twice, modally over its owner: both times the same texts and the
    // logo in its place.
    QWidget owner;
    owner.show();
    // The dialog is shown twice, and after each ShowAbout the owner must hold no AboutDialog. This
    // shows each showing builds a fresh dialog and removes it.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        bool inspected = false;
        inspectThenClose<AboutDialog>(&owner, [&](AboutDialog& dialog) {
            inspected = true;
            EXPECT_TRUE(dialog.isModal() && dialog.isVisible());
            expectTexts(dialog);
            const QImage shown = dialog.surface()->image();
            const QRgb background = dialog.surface()->palette().color(QPalette::Button).rgba();
            int differing = 0;
            for (const QPoint& at : opaque) {
                // The logo is expected at offset (12, 24) on the surface, so logo pixel (0, 0) is
                // read at surface (12, 24).
                const QColor drawn = shown.pixelColor(at + QPoint(12, 24));
                const QColor own = logo.pixelColor(at);
                // Counts opaque logo pixels that differ from the background, so a logo drawn in
                // the background colour would not pass as drawn.
                differing += shown.pixel(at + QPoint(12, 24)) != background;
                // The summed red, green and blue difference may be at most 3, which allows small
                // rounding. An ASSERT inside the lambda returns from the lambda, so only the first
                // mismatching pixel is reported.
                ASSERT_LE(std::abs(drawn.red() - own.red()) + std::abs(drawn.green() - own.green())
                        + std::abs(drawn.blue() - own.blue()),
                    3)
                    << at.x() << "," << at.y();
            }
            EXPECT_GT(differing, 0);
            // Nothing beside the logo is drawn.
            EXPECT_EQ(shown.pixel(11, 60), background);
            EXPECT_EQ(shown.pixel(12 + logo.width(), 60), background);
            EXPECT_EQ(shown.pixel(60, 23), background);
        });
        // Blocks in the modal loop, where the queued inspection runs. inspected stays false if the
        // timer never fired inside it.
        ShowAbout(platform::test::harmlessServices().components, AppDir, &owner);
        EXPECT_TRUE(inspected);
        EXPECT_TRUE(owner.findChildren<AboutDialog*>().isEmpty());
    }
}

TEST_F(AboutOptionsTest, AboutOpensWithoutTheLogoOrTheComponent)
{
    enum class Logo { Missing, NoPng, Installed };
    const struct {
        const char* what;
        bool component;
        Logo logo;
    } cases[] = {
        { "no logo file", true, Logo::Missing },
        { "a logo that is no PNG", true, Logo::NoPng },
        { "no component", false, Logo::Installed },
    };
    QWidget owner;
    owner.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the registration again, overriding whatever the previous case left.
        registerPngComponent(c.component);
        const QString logoPath = AppDir + QStringLiteral("media/logo.png");
        // Clears the previous case's logo, also because installLogo's copy would fail on an
        // existing file.
        QFile::remove(logoPath);
        if (c.logo == Logo::Installed) {
            installLogo();
        } else if (c.logo == Logo::NoPng) {
            ASSERT_TRUE(QDir().mkpath(AppDir + QStringLiteral("media")));
            QFile file(logoPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Writes bytes that start like a PNG but are broken after the signature. QFile closes
            // and flushes at the end of this block, before the dialog reads the file.
            file.write("\x89PNG\r\n\x1a\n but broken after the signature");
        }

        bool inspected = false;
        inspectThenClose<AboutDialog>(&owner, [&](AboutDialog& dialog) {
            inspected = true;
            EXPECT_TRUE(dialog.isVisible());
            expectTexts(dialog);
            // In every case (missing file, broken file or no component) the dialog still opens
            // with its captions, and nothing is drawn on its surface.
            EXPECT_TRUE(blank(dialog));
        });
        ShowAbout(platform::test::harmlessServices().components, AppDir, &owner);
        EXPECT_TRUE(inspected);
    }
}

TEST_F(AboutOptionsTest, AboutClosesByItsCloseCommandOnly)
{
    AboutDialog dialog(platform::test::harmlessServices().components, AppDir);
    int finished = 0;
    // finished is emitted once per close of the dialog, so counting it tells a finished dialog
    // apart from one that was only hidden.
    QObject::connect(&dialog, &QDialog::finished, [&finished] { ++finished; });
    dialog.Form_Load();
    dialog.show();
    // Escape, Return and Space must all leave the dialog open; only close() ends it, and only
    // once.
    for (const Qt::Key key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space })
        sendKey(&dialog, key);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(finished, 1);
}

TEST_F(AboutOptionsTest, OptionsStartsWithItsDesignControls)
{
    OptionsDialog dialog;
    EXPECT_EQ(dialog.objectName().toStdString(), "frmOptions");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Параметры");
    // Equal minimum and maximum sizes fix the form at 309 x 359.
    EXPECT_EQ(dialog.minimumSize(), QSize(309, 359));
    EXPECT_EQ(dialog.maximumSize(), QSize(309, 359));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    struct Case {
        const char* name;
        QRect place;
        const char* caption;
        bool enabled;
    } cases[] = {
        { "chkClearCache", QRect(8, 80, 297, 17), "Очищать кэш проигрывателя при выходе", false },
        { "chkLastDir", QRect(8, 104, 297, 17), "Запоминать последнюю открытую папку", true },
        { "cbOk", QRect(152, 320, 65, 25), "Ok", true },
        { "cbCancel", QRect(232, 320, 65, 25), "Отмена", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Looked up as QAbstractButton, so check boxes and push buttons share one loop.
        const auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), c.place);
        EXPECT_EQ(button->text().toStdString(), c.caption);
        EXPECT_EQ(button->isEnabled(), c.enabled);
        // Every one starts unchecked, including the push buttons.
        EXPECT_FALSE(button->isChecked());
    }
    EXPECT_TRUE(dialog.cbOk()->isDefault());
    EXPECT_FALSE(dialog.cbCancel()->isDefault());
}

TEST_F(AboutOptionsTest, OptionsTabOrder)
{
    OptionsDialog dialog;
    const std::vector<QWidget*> controls { dialog.cbOk(), dialog.cbCancel(), dialog.chkClearCache(), dialog.chkLastDir() };
    std::vector<std::string> chain;
    // Walks the circular focus chain from Ok until it returns to Ok, keeping only the four
    // controls, so labels and the other widgets in the chain are skipped.
    QWidget* next = dialog.cbOk();
    do {
        if (std::find(controls.begin(), controls.end(), next) != controls.end())
            chain.push_back(next->objectName().toStdString());
        next = next->nextInFocusChain();
    } while (next != dialog.cbOk());
    EXPECT_EQ(chain, (std::vector<std::string> { "cbOk", "cbCancel", "chkClearCache", "chkLastDir" }));

    // The focus starts on "Ok", and Tab passes over the disabled box.
    dialog.show();
    // Makes the dialog the active window so that focus and Tab handling behave as they would for
    // the user.
    QApplication::setActiveWindow(&dialog);
    std::vector<std::string> visited;
    // Four steps from Ok: Ok, Cancel, then chkLastDir because the disabled chkClearCache takes no
    // focus, and back to Ok.
    for (int step = 0; step < 4; ++step) {
        QWidget* focused = dialog.focusWidget();
        ASSERT_NE(focused, nullptr);
        visited.push_back(focused->objectName().toStdString());
        sendKey(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<std::string> { "cbOk", "cbCancel", "chkLastDir", "cbOk" }));
}

TEST_F(AboutOptionsTest, OptionsClosesByCancelEscapeOrCloseBoxOnly)
{
    const struct {
        const char* what;
        std::function<void(OptionsDialog&)> act;
        bool closes;
    } cases[] = {
        { "Отмена", [](OptionsDialog& d) { click(d.cbCancel()); }, true },
        { "Escape", [](OptionsDialog& d) { sendKey(d.chkLastDir(), Qt::Key_Escape); }, true },
        { "close box", [](OptionsDialog& d) { d.close(); }, true },
        { "Ok", [](OptionsDialog& d) { click(d.cbOk()); }, false },
        { "Enter", [](OptionsDialog& d) { sendKey(d.chkLastDir(), Qt::Key_Return); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dialog for each case, so a closed one is never reused.
        OptionsDialog dialog;
        int finished = 0;
        int okClicks = 0;
        QObject::connect(&dialog, &QDialog::finished, [&finished] { ++finished; });
        QObject::connect(dialog.cbOk(), &QPushButton::clicked, [&okClicks] { ++okClicks; });
        dialog.show();
        c.act(dialog);
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        EXPECT_EQ(finished, c.closes ? 1 : 0);
        // Enter does reach the default button; it just does nothing.
        EXPECT_EQ(okClicks, c.closes ? 0 : 1);
    }
}

TEST_F(AboutOptionsTest, OnlyTheLastFolderOptionCanBeTicked)
{
    OptionsDialog dialog;
    dialog.show();
    // The disabled box is tried by mouse, by QAbstractButton::click and by Space; none of them may
    // tick it.
    click(dialog.chkClearCache());
    dialog.chkClearCache()->click();
    sendKey(dialog.chkClearCache(), Qt::Key_Space);
    EXPECT_FALSE(dialog.chkClearCache()->isChecked());

    click(dialog.chkLastDir());
    EXPECT_TRUE(dialog.chkLastDir()->isChecked());
    // A second click unticks, so chkLastDir is an ordinary two-state box.
    click(dialog.chkLastDir());
    EXPECT_FALSE(dialog.chkLastDir()->isChecked());
}

TEST_F(AboutOptionsTest, OptionsShowsModallyAndStartsClearEachTime)
{
    QWidget owner;
    owner.show();
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        bool inspected = false;
        // Each showing ticks chkLastDir and then leaves with Escape; the next showing must open
        // with both boxes clear again.
        inspectThenClose<OptionsDialog>(&owner, [&](OptionsDialog& dialog) {
            inspected = true;
            EXPECT_TRUE(dialog.isModal() && dialog.isVisible());
            EXPECT_FALSE(dialog.chkLastDir()->isChecked());
            EXPECT_FALSE(dialog.chkClearCache()->isChecked());
            // A tick that the next showing must not keep.
            click(dialog.chkLastDir());
            EXPECT_TRUE(dialog.chkLastDir()->isChecked());
            sendKey(dialog.chkLastDir(), Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        });
        ShowOptions(&owner);
        EXPECT_TRUE(inspected);
        EXPECT_TRUE(owner.findChildren<OptionsDialog*>().isEmpty());
    }
}

TEST_F(AboutOptionsTest, OptionsDrawsItsEtchedGrooves)
{
    OptionsDialog dialog;
    // grab renders the form without showing it. The three palette colours must differ from one
    // another, or the probes could not tell shadow, highlight and face apart.
    const QImage shown = dialog.grab().toImage();
    // rgb() gives the colour with alpha forced to 255, matching the opaque pixels of the grabbed
    // image.
    const QRgb shadow = dialog.palette().color(QPalette::Dark).rgb();
    const QRgb highlight = dialog.palette().color(QPalette::Light).rgb();
    const QRgb face = dialog.palette().color(QPalette::Window).rgb();
    ASSERT_NE(shadow, highlight);
    ASSERT_NE(shadow, face);
    ASSERT_NE(highlight, face);

    struct Case {
        const char* where;
        QPoint at;
        QRgb colour;
    } cases[] = {
        // Along the form, from its left edge to x 184, at y 296.
        { "horizontal, left end", QPoint(0, 296), shadow },
        { "horizontal, below", QPoint(0, 297), highlight },
        { "horizontal", QPoint(100, 296), shadow },
        { "horizontal, below", QPoint(100, 297), highlight },
        { "above the horizontal", QPoint(100, 295), face },
        { "below the horizontal", QPoint(100, 298), face },
        // Down from there to the rounded groove, at x 184.
        { "vertical", QPoint(184, 304), shadow },
        { "vertical, right", QPoint(185, 304), highlight },
        { "left of the vertical", QPoint(183, 304), face },
        { "past the vertical's end", QPoint(186, 304), face },
        // Around the "Ok" button: 144, 312, 81 x 41.
        { "rounded, top", QPoint(170, 312), shadow },
        { "rounded, top inside", QPoint(170, 313), highlight },
        { "rounded, bottom", QPoint(170, 352), shadow },
        { "rounded, bottom outside", QPoint(170, 353), highlight },
        { "rounded, left", QPoint(144, 332), shadow },
        { "rounded, left inside", QPoint(145, 332), highlight },
        { "rounded, right", QPoint(224, 332), shadow },
        { "rounded, right outside", QPoint(225, 332), highlight },
        { "rounded, corner cut off", QPoint(144, 312), face },
        { "nowhere near", QPoint(250, 200), face },
    };
    // In every groove the highlight pixel lies one below or one to the right of the shadow pixel.
    // The corner pixel (144, 312) of the groove around Ok shows the face colour because that
    // corner is rounded.
    for (const auto& c : cases)
        EXPECT_EQ(shown.pixel(c.at), c.colour) << c.where << " at " << c.at.x() << "," << c.at.y();
}
