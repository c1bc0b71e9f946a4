/*
 * Checks setting and clearing bits of a 32-bit int, the value of a single bit and some small
 * conversions. A bit outside 0 to 31 leaves SetBit's value as it was and makes ValueOfBit give 0
 * and log a line. The tests hold an ExpectedExceptions object during such calls.
 */
#include "foundation/BitwiseTools.h"

#include "foundation/support/LoggingFixture.h"
#include "support/LoggedExceptions.h"

#include <climits>
#include <optional>

namespace {

class BitwiseToolsTest : public LoggingFixture {};

TEST_F(BitwiseToolsTest, SetAndClearSingleBits)
{
    const struct {
        const char* name;
        int value;
        int bit;
        bool on;
        int result;
    } cases[] = {
        {"sign bit", 0, 31, true, INT_MIN},
        {"clear bit 0", 255, 0, false, 254},
        {"label bits", 0, 2, true, 4},
        {"already set", 4, 2, true, 4},
        {"clear the sign bit", -1, 31, false, INT_MAX},
        {"bit 32 leaves the value", 5, 32, true, 5},
        {"negative bit leaves the value", 5, -1, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled just for bits outside the word, so the other cases run without expecting an
        // exception.
        std::optional<ExpectedExceptions> outsideTheWord;
        if (c.bit < 0 || c.bit > 31)
            outsideTheWord.emplace();
        EXPECT_EQ(BitwiseTools::SetBit(c.value, c.bit, c.on), c.result);
    }
    EXPECT_TRUE(BitwiseTools::pwrInited);
    // Bit 30 is the highest whose value is positive in an int; bit 31 gives INT_MIN.
    EXPECT_EQ(BitwiseTools::pwrOf2[30], 1 << 30);
}

TEST_F(BitwiseToolsTest, BitOutsideTheWordLogsOneException)
{
    {
        const ExpectedExceptions expected;
        EXPECT_EQ(BitwiseTools::ValueOfBit(32), 0);
    }
    ASSERT_EQ(m_console.size(), 1);
    EXPECT_TRUE(m_console.first().startsWith(QStringLiteral(" oOB•••••Error occured in method ValueOfBit 32 at ")))
        << m_console.first().toStdString();
    // A valid bit, asked for after the block has ended: the line count must stay at 1.
    EXPECT_EQ(BitwiseTools::ValueOfBit(31), INT_MIN);
    EXPECT_EQ(m_console.size(), 1);
}

TEST_F(BitwiseToolsTest, SmallConversions)
{
    EXPECT_EQ(BitwiseTools::BitwiseNot(0), -1);
    EXPECT_EQ(BitwiseTools::BoolToInt(true), 1);
    EXPECT_EQ(BitwiseTools::BoolToInt(false), 0);
    EXPECT_TRUE(BitwiseTools::IntToBool(1));
    EXPECT_FALSE(BitwiseTools::IntToBool(0));
    // -1 gives false here, unlike C++'s own conversion of numbers other than zero.
    EXPECT_FALSE(BitwiseTools::IntToBool(-1));
    EXPECT_EQ(BitwiseTools::isEqualElseMinus1(2, 2), 2);
    EXPECT_EQ(BitwiseTools::isEqualElseMinus1(2, 3), -1);
}

}
