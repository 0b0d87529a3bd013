#pragma once

#include <QString>

#include <cstdint>

namespace vantor {

// The number numerator ÷ denominator rounded to one decimal place, a tie going
// to the even digit, in the user's number format: the locale's decimal
// separator, no trailing zero, no digit grouping (45.25 -> "45,2" and
// 50 -> "50" in a Russian locale). Empty when the denominator is 0.
QString FormatQuotient(int64_t numerator, int64_t denominator);

// 100 × part ÷ whole, rounded and written as FormatQuotient does. Empty when
// whole is 0.
QString Percentage(int64_t part, int64_t whole);

// A byte count as text with its unit: whole bytes up to 1536, then kilobytes
// up to 1572863 bytes, then megabytes, so that the unit changes at 1.5 of the
// next one ("1536 байт", "1,5 Кб", "1536 Кб", "1,5 Мб").
QString ConvertSize(int32_t bytes);

} // namespace vantor
