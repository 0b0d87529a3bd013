#include "player/startup/QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>

namespace vantor {

std::unique_ptr<QTranslator> loadQtTranslations()
{
    auto translator = std::make_unique<QTranslator>();
    // "qt_ru" gathers the catalogues of every Qt module the system has.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

} // namespace vantor
