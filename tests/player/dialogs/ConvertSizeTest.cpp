#include "player/dialogs/ConvertSize.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace vantor;

namespace {

// Numbers follow the user's locale; these tests run in a Russian one unless
// they choose another.
class NumberFormatTest : public ::testing::Test {
protected:
    void SetUp() override { useLocale(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(m_previous); }

    static void useLocale(const QLocale& locale) { QLocale::setDefault(locale); }

    QLocale m_previous;
};

} // namespace

TEST_F(NumberFormatTest, ConvertSizeChangesUnitAtOneAndAHalfOfTheNext)
{
    struct Case {
        int32_t bytes;
        const char* expected;
    } cases[] = {
        { 0, "0 байт" },
        { 1024, "1024 байт" },
        { 1536, "1536 байт" },
        { 1537, "1,5 Кб" },
        { 40000, "39,1 Кб" },
        { 100000, "97,7 Кб" },
        { 10240, "10 Кб" }, // no trailing zero
        { 1500000, "1464,8 Кб" }, // no digit grouping
        { 1572863, "1536 Кб" },
        { 1572864, "1,5 Мб" },
        { 10485760, "10 Мб" },
        { std::numeric_limits<int32_t>::max(), "2048 Мб" },
        // Ties go to the even tenth: 1.75 and 2.25 of a unit.
        { 1792, "1,8 Кб" },
        { 2304, "2,2 Кб" },
        { 1835008, "1,8 Мб" },
        { 2359296, "2,2 Мб" },
        // A negative length from a damaged header is still a count of bytes.
        { -1, "-1 байт" },
        { std::numeric_limits<int32_t>::min(), "-2147483648 байт" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertSize(c.bytes).toStdString(), c.expected) << c.bytes;
}

TEST_F(NumberFormatTest, PercentageRoundsTheDecimalValueTiesToEven)
{
    struct Case {
        int64_t part;
        int64_t whole;
        const char* expected;
    } cases[] = {
        { 40000, 100000, "40" },
        { 300, 1000, "30" },
        { 1, 3, "33,3" },
        { 2, 3, "66,7" },
        { 181, 400, "45,2" }, // 45.25
        { 907, 2000, "45,4" }, // 45.35
        { 1, 2000, "0" }, // 0.05
        { 3, 2000, "0,2" }, // 0.15
        // Dividing before scaling would land these off their ties in binary:
        // 28.75 would show as 28,7 and 61.25 as 61,3.
        { 23, 80, "28,8" },
        { 49, 80, "61,2" },
        { 250000, 1000, "25000" },
        { 6000000000, 100, "6000000000" }, // a file size beyond 32 bits
        { 5, 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Percentage(c.part, c.whole).toStdString(), c.expected) << c.part << " of " << c.whole;
}

TEST_F(NumberFormatTest, FormatQuotientHasNoValueWithoutADivisor)
{
    EXPECT_EQ(FormatQuotient(7, 2).toStdString(), "3,5");
    EXPECT_EQ(FormatQuotient(-7, 4).toStdString(), "-1,8");
    EXPECT_TRUE(FormatQuotient(7, 0).isEmpty());
}

TEST_F(NumberFormatTest, DecimalSeparatorFollowsTheLocale)
{
    useLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ConvertSize(1537).toStdString(), "1.5 Кб");
    EXPECT_EQ(ConvertSize(1500000).toStdString(), "1464.8 Кб");
    EXPECT_EQ(Percentage(181, 400).toStdString(), "45.2");
}
