// Draws the player's two skins and the about box's logo:
//     make-skins OUTPUT_DIR          writes OUTPUT_DIR/skins/<name>/*.png
//                                    and OUTPUT_DIR/media/logo.png
//     make-skins --preview OUT.png   writes a sheet of the skins put together
//                                    as the player shows them
// The pictures are committed under assets/; run this by hand after changing
// the design.
#include "tools/make-skins/Preview.h"
#include "tools/make-skins/SkinArt.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

using skins::SkinPictures;
using skins::SkinStyle;

bool save(const QImage& image, const QString& path)
{
    // Straight alpha, the form PNG stores.
    if (image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG"))
        return true;
    std::fprintf(stderr, "make-skins: cannot write %s\n", qPrintable(path));
    return false;
}

bool writeSkin(const SkinStyle& style, const QString& root)
{
    const QString folder = root + QStringLiteral("/skins/") + QString::fromLatin1(style.folder);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make-skins: cannot create %s\n", qPrintable(folder));
        return false;
    }
    const SkinPictures skin = skins::drawSkin(style);
    bool ok = save(skin.controlBar, folder + QStringLiteral("/controlbar.png"));
    ok = save(skin.sidebar, folder + QStringLiteral("/sidebar.png")) && ok;
    ok = save(skin.progress, folder + QStringLiteral("/progress.png")) && ok;
    for (size_t i = 0; i < std::size(skins::Buttons); ++i) {
        const QString stem = folder + QLatin1Char('/') + QString::fromLatin1(skins::Buttons[i].stem);
        ok = save(skin.released[i], stem + QStringLiteral("_up.png")) && ok;
        ok = save(skin.pressed[i], stem + QStringLiteral("_down.png")) && ok;
    }
    return ok;
}

bool writeAll(const QString& root)
{
    bool ok = writeSkin(skins::classicStyle(), root);
    ok = writeSkin(skins::graphiteStyle(), root) && ok;
    const QString media = root + QStringLiteral("/media");
    if (!QDir().mkpath(media)) {
        std::fprintf(stderr, "make-skins: cannot create %s\n", qPrintable(media));
        return false;
    }
    return save(skins::drawLogo(64), media + QStringLiteral("/logo.png")) && ok;
}

int preview(int argc, char** argv, const QString& path)
{
    // Text needs fonts and so an application object, which needs no screen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // The player draws its labels in Tahoma; Debian keeps it with Wine.
    for (const char* file : { "/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf" })
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    if (!skins::writePreview(path)) {
        std::fprintf(stderr, "make-skins: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--preview"))
        return preview(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make-skins OUTPUT_DIR\n       make-skins --preview OUT.png\n");
        return 2;
    }
    return writeAll(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
