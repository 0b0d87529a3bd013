#include "platform/SystemFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

// Where Debian's fonts-wine puts them.
const char* const WineFontFolder = "/usr/share/wine/fonts/";
const char* const TahomaFiles[] = { "tahoma.ttf", "tahomabd.ttf" };

} // namespace

bool registerSystemFonts()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return true;
    for (const char* file : TahomaFiles) {
        const QString path = QLatin1String(WineFontFolder) + QLatin1String(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
    return QFontDatabase::hasFamily(QStringLiteral("Tahoma"));
}

} // namespace platform
