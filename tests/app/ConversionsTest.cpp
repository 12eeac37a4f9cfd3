/*
 * Tests the text-to-value conversions and the single-byte code page through tables of inputs and
 * expected results. Each table row is checked on its own, with its text or value attached to any
 * failure message so the failing row can be seen.
 */
#include "app/Conversions.h"
#include "platform/AnsiCodePage.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvin {
namespace {

// Only a leading decimal number is read: "1e3" and "1,5" both give 1 because the exponent and the
// comma end it, a sign separated from its digits gives 0, and "0x1F" gives 0.
TEST(Conversions, NumericValueIsTheLongestLeadingDecimalNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"42", 42},
        {"  7 apples", 7},
        {"-3.5x", -3.5},
        {"+8", 8},
        {".5", 0.5},
        {"12.", 12},
        {"", 0},
        {"abc", 0},
        {"1e3", 1},
        {"1,5", 1},
        {"- 4", 0},
        {"0x1F", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert::numericValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Values past the 64-bit range clamp to its ends. "9223372036854775807" becomes 2^63 as a double,
// one more than the maximum, so it must clamp as well.
TEST(Conversions, ValuesBeyondTheIntegerRangeStopAtItsEnds)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const struct {
        const char* text;
        qint64 rounded;
    } cases[] = {{"15000000000000000000", max}, {"9223372036854775807", max}, {"-9223372036854775809", min},
        {"-99999999999999999999", min}};
    for (const auto& c : cases)
        EXPECT_EQ(convert::roundHalfEven(convert::numericValue(QString::fromLatin1(c.text))), c.rounded)
            << c.text;
    EXPECT_EQ(convert::roundHalfEven(1.5e19), max);
    // A NaN has no nearest integer and comes out as 0.
    EXPECT_EQ(convert::roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Ties go to the even neighbour: 2.5 gives 2, 148.5 gives 148 and -2.5 gives -2. Values that are
// not ties round normally, as 2.6 gives 3.
TEST(Conversions, IntegerConversionRoundsHalfToEven)
{
    const struct {
        double value;
        qint64 rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {148.5, 148}, {-2.5, -2}, {2.6, 3}, {-0.4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(convert::roundHalfEven(c.value), c.rounded) << c.value;
}

// Any nonzero number counts as true. The word is matched in any case after trimming, so " True "
// is true while "Truth", "yes" and "0.0" are false.
TEST(Conversions, BooleanIsTrueForNonZeroNumbersAndTheWordTrue)
{
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"1", true}, {"-1", true}, {"2", true}, {"0.1", true}, {"True", true}, {"tRUE", true},
        {" True ", true}, {"0", false}, {"", false}, {"False", false}, {"yes", false}, {"0.0", false},
        {"Truth", false}};
    for (const auto& c : cases)
        EXPECT_EQ(convert::toBoolean(QString::fromUtf8(c.text)), c.value) << c.text;
}

// "2.5" is accepted and gives 2. 32768 is one past the 16-bit maximum, so it is rejected, while
// -32768 fits.
TEST(Conversions, StrictIntegerNeedsAWholeNumberThatFits)
{
    EXPECT_EQ(convert::toInt16(QStringLiteral("0")), 0);
    EXPECT_EQ(convert::toInt16(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(convert::toInt16(QStringLiteral("2.5")), 2);
    EXPECT_EQ(convert::toInt16(QStringLiteral("-32768")), -32768);
    for (const char* bad : {"", " ", "abc", "1x", "32768", "1 2"})
        EXPECT_FALSE(convert::toInt16(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Conversions, ShortestDecimalDropsNeedlessZeros)
{
    EXPECT_EQ(convert::shortestDecimal(3.0), QStringLiteral("3"));
    EXPECT_EQ(convert::shortestDecimal(64.5), QStringLiteral("64.5"));
    EXPECT_EQ(convert::shortestDecimal(0), QStringLiteral("0"));
}

// Characters outside Windows-1252 keep their low byte, so U+0141 gives 0x41 and U+3042 gives 0x42.
TEST(AnsiCodePage, MapsWindows1252AndKeepsTheLowByteElsewhere)
{
    const struct {
        char16_t ch;
        unsigned char byte;
    } cases[] = {{u'A', 0x41}, {u'é', 0xE9}, {u'€', 0x80}, {u'™', 0x99}, {u'Ÿ', 0x9F}, {u'ÿ', 0xFF},
        {u'\u0141', 0x41}, {u'\u3042', 0x42}};
    for (const auto& c : cases)
        EXPECT_EQ(ansi::toByte(QChar(c.ch)), c.byte) << int(c.ch);
    // All 256 byte values in order, so the round trip below covers every byte.
    const QByteArray all = [] {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes += char(i);
        return bytes;
    }();
    EXPECT_EQ(ansi::encode(ansi::decode(all)), all) << "every byte survives a round trip";
}

} // namespace
} // namespace orvin
