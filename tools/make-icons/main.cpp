// Draws the icons of the desktop integration from their one design:
//     make-icons OUTPUT_DIR   writes OUTPUT_DIR/hicolor/<N>x<N>/<context>/<name>.png
//                             for the theme's usual sizes, and the SVG under
//                             OUTPUT_DIR/hicolor/scalable/<context>/
// The build runs it; the pictures are installed under share/icons.
#include "tools/make-icons/IconWriters.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int sizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };

bool writeIcon(const icons::Icon& icon, const QString& root)
{
    for (int side : sizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/%3").arg(root).arg(side).arg(QLatin1String(icon.context));
        const QString path = folder + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !icons::drawPicture(icon, side).save(path, "PNG")) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    const QString folder = QStringLiteral("%1/hicolor/scalable/%2").arg(root, QLatin1String(icon.context));
    QFile svg(folder + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".svg"));
    if (!QDir().mkpath(folder) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || svg.write(icons::svgDocument(icon).toUtf8()) < 0) {
        std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(svg.fileName()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUTPUT_DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = writeIcon(icons::applicationIcon(), root) && writeIcon(icons::movieFileIcon(), root);
    return ok ? 0 : 1;
}
