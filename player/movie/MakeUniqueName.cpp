#include "player/movie/MakeUniqueName.h"

#include "platform/BankersRound.h"

#include <QTime>

#include <random>

namespace vantor {

namespace {
constexpr qsizetype MaxFileNameBytes = 255;
}

QString MakeUniqueName(const QString& path, const QString& tag, const QString& extension)
{
    QString name = path;
    name.replace(QStringLiteral(":\\"), QStringLiteral("#"));
    name.replace(QLatin1Char('\\'), QLatin1Char('#'));
    name.replace(QLatin1Char('/'), QLatin1Char('#'));
    name.remove(QStringLiteral(".swf"), Qt::CaseInsensitive);

    // Seeded from the time of day, as the work-file names always were: two
    // names drawn within one clock step may repeat, and the later file then
    // replaces the earlier.
    std::minstd_rand generator(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay()));
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    const auto number = platform::bankersRound(r * 1000000.0);

    const QString suffix = QLatin1Char('!') + tag + QLatin1Char('_') + QString::number(number, 16).toUpper() + extension;
    // A deep folder would make the flattened path longer than a file name may
    // be here; the end of the path (the movie's own name) is the part to keep.
    while (!name.isEmpty() && (name + suffix).toUtf8().size() > MaxFileNameBytes)
        name.remove(0, 1);
    return name + suffix;
}

} // namespace vantor
