// How the preferences fields show numbers and what they make of typed text.
#include "prefs/PrefsNumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace number_text_test {

using namespace PrefsNumberText;

TEST(PrefsNumberText, LengthsShowInKilobytesWithOneDecimalAndNoLeadingZero)
{
    // The value -1 is shown as it is and not divided. The others are divided by 1024 and rounded:
    // 1500 / 1024 = 1.46 shows as 1.5, and the largest int, just short of 2097152 kilobytes,
    // rounds up to it.
    const struct {
        int bytes;
        const char* shown;
    } cases[] = {{-1, "-1"}, {1500, "1.5"}, {512, ".5"}, {0, ".0"}, {1024, "1.0"}, {10240, "10.0"},
                 {-2048, "-2.0"}, {-512, "-.5"}, {std::numeric_limits<int>::max(), "2097152.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(kilobytes(c.bytes), QString::fromLatin1(c.shown)) << c.bytes;
}

TEST(PrefsNumberText, TypedKilobytesStoreMinusOneOrACountFromZero)
{
    // A number too large for an int is held at the maximum: 3000000 * 1024 is 3072000000, above
    // 2147483647. Infinity is refused, not held. A fraction of a byte is lost, as 0.3 * 1024 =
    // 307.2 stores 307.
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        const char* typed;
        std::optional<int> stored;
    } cases[] = {
        {"-1", -1},        {"1.5", 1536},      {"0.3", 307},         {"0", 0},   {".5", 512},
        {"-0", 0},         {" 2 ", 2048},      {"3000000", kMax},    {"1e12", kMax},
        {"-1.0", -1},      {"-2", std::nullopt}, {"-0.5", std::nullopt}, {"-", std::nullopt},
        {"", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt}, {"1,5", std::nullopt},
        {"1,000", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytesFromKilobytes(QString::fromLatin1(c.typed)), c.stored) << c.typed;
}

TEST(PrefsNumberText, MovieSecondsFollowTheLocaleAndTakeMinusOneOrFromZero)
{
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(seconds(1, c), QStringLiteral("1.0"));
    EXPECT_EQ(seconds(-1, c), QStringLiteral("-1.0"));
    EXPECT_EQ(seconds(2.5, german), QStringLiteral("2,5"));
    EXPECT_EQ(seconds(12345.5, german), QStringLiteral("12345,5")) << "no grouping";

    const struct {
        const char* typed;
        // A reference to one of the two locales above, which outlive the table.
        const QLocale& locale;
        std::optional<double> stored;
    } cases[] = {
        {"2.5", c, 2.5},   {"2,5", german, 2.5}, {"-1", c, -1.0},  {"-1,0", german, -1.0}, {"0", c, 0.0},

        {"-2", c, std::nullopt}, {"-0.5", c, std::nullopt}, {"2,5", c, std::nullopt}, {"", c, std::nullopt},
        {"x", german, std::nullopt},
    };
    for (const auto& t : cases)
        EXPECT_EQ(secondsFromText(QString::fromLatin1(t.typed), t.locale), t.stored) << t.typed;
    // Negative zero equals zero in a comparison, so only the shown text can tell whether the sign
    // was removed.
    EXPECT_EQ(seconds(*secondsFromText(QStringLiteral("-0"), c), c), QStringLiteral("0.0")) << "zero has no sign";
}

TEST(PrefsNumberText, PixelSizesAreWholeNumbersFromZero)
{
    // The fraction is cut off, not rounded: 2500.7 gives 2500. A negative number is refused before
    // that, or -0.5 would pass as 0.
    const struct {
        const char* typed;
        std::optional<int> stored;
    } cases[] = {{"3072", 3072}, {"2500.7", 2500}, {"0", 0}, {"99999999999", std::numeric_limits<int>::max()},
                 {"-5", std::nullopt}, {"-0.5", std::nullopt}, {"", std::nullopt}, {"px", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumber(QString::fromLatin1(c.typed)), c.stored) << c.typed;
}

TEST(PrefsNumberText, QualityShowsPerCentOfTheCodecScale)
{
    // 1024 is the full scale, so 1 is 0.098 per cent and shows as 0.1, while 1023 is 99.902 and
    // stays below 100.
    const struct {
        int value;
        const char* shown;
    } cases[] = {{512, "50.0 %"}, {1024, "100.0 %"}, {0, "0.0 %"}, {1, "0.1 %"}, {1023, "99.9 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(qualityPercent(c.value, QLocale::c()), QString::fromLatin1(c.shown)) << c.value;
    EXPECT_EQ(qualityPercent(512, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("50,0 %"));
}

} // namespace number_text_test
