#include "player/dialogs/ConvertSize.h"

#include "platform/BankersRound.h"

#include <QLocale>

namespace vantor {

namespace {

constexpr int32_t Kilobyte = 1024;
constexpr int32_t Megabyte = 1024 * 1024;

// numerator × scale ÷ denominator in tenths, a tie going to the even tenth.
// A product of integers is exact in a double while it stays below 2^53, and
// one correctly rounded division of an integer below 2^52 by an integer below
// 2^53 lands exactly on a half only when the true quotient is a half. So the tie
// that bankersRound sees is the tie in the decimal value the user reads.
// Dividing first would not do: 49 ÷ 80 × 1000 comes out as 612.5000000000001,
// and 61.25 % would show as 61,3 instead of 61,2.
int64_t roundedTenths(int64_t numerator, int64_t scale, int64_t denominator)
{
    const double dividend = static_cast<double>(numerator) * static_cast<double>(scale) * 10.0;
    return platform::bankersRound(dividend / static_cast<double>(denominator));
}

QString formatTenths(int64_t tenths)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (tenths % 10 == 0)
        return locale.toString(static_cast<qlonglong>(tenths / 10));
    return locale.toString(static_cast<double>(tenths) / 10.0, 'f', 1);
}

} // namespace

QString FormatQuotient(int64_t numerator, int64_t denominator)
{
    if (denominator == 0)
        return {};
    return formatTenths(roundedTenths(numerator, 1, denominator));
}

QString Percentage(int64_t part, int64_t whole)
{
    if (whole == 0)
        return {};
    return formatTenths(roundedTenths(part, 100, whole));
}

QString ConvertSize(int32_t bytes)
{
    // Each unit is kept until the count reaches 1.5 of the next one.
    if (bytes <= Kilobyte * 3 / 2)
        return QString::number(bytes) + QStringLiteral(" байт");
    if (bytes < Megabyte * 3 / 2)
        return FormatQuotient(bytes, Kilobyte) + QStringLiteral(" Кб");
    return FormatQuotient(bytes, Megabyte) + QStringLiteral(" Мб");
}

} // namespace vantor
