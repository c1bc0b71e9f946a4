/*
 * Table-driven check that the chomp function strips control characters from the end of a string
 * only, stopping at the first character of another kind, a blank included.
 */
#include "metadata/MetaData.h"

#include <gtest/gtest.h>

namespace {

TEST(MetaData, ChompRemovesOnlyTrailingControlCharacters)
{
    const struct {
        const char* name;
        QString text;
        // QString compares null and empty as equal, so the QString() rows accept either result.
        QString chomped;
    } cases[] = {
        {"CR LF after a word", QStringLiteral("Word\r\n"), QStringLiteral("Word")},
        {"tab and NUL", QStringLiteral("Word\t") + QChar(0), QStringLiteral("Word")},
        {"blank ends the strip", QStringLiteral("Word \n"), QStringLiteral("Word ")},
        {"trailing blank stays", QStringLiteral("Word "), QStringLiteral("Word ")},
        {"controls inside and in front stay", QStringLiteral("\tA\rB\n"), QStringLiteral("\tA\rB")},
        {"only controls", QStringLiteral("\r\n\t\x01"), QString()},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MetaData::Mchomp(c.text), c.chomped);
    }
}

}
