/*
 * Checks the conversion between Unicode text and Mac Roman bytes. Chosen characters are encoded to
 * known bytes, then all 256 byte values are decoded and encoded back. The decoded text is also
 * compared with Python's codec, but only where python3 is installed.
 */
#include "formats/MacRoman.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

TEST(MacRoman, NamesAndCodesBecomeTheBytesTheMacWrites)
{
    const struct {
        const char* name;
        const char* text;      // UTF-8
        // Each character without a Mac Roman byte becomes one question mark, so two such
        // characters give two.
        QByteArray bytes;
    } cases[] = {
        {"accented letter", "Café", "Caf\x8E"},
        {"code with a hook", "ƒTYP", "\xC4TYP"},
        {"symbols", "©•Ω€", "\xA9\xA5\xBD\xDB"},
        {"Apple logo", "\uF8FF", "\xF0"},
        {"character Mac Roman lacks", "日本", "??"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacRoman::encode(QString::fromUtf8(c.text)), c.bytes);
    }
}

TEST(MacRoman, EveryByteComesBackAndAgreesWithPython)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = MacRoman::decode(all);
    ASSERT_EQ(text.size(), 256);
    // This can only hold if no two bytes decode to the same character.
    EXPECT_EQ(MacRoman::encode(text), all);
    if (!Fixtures::hasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    // Python keeps the currency sign at 0xDB, which Mac OS 8.5 made the euro sign.
    const Fixtures::ToolResult python = Fixtures::runTool(
        "python3", {"-c", "import sys; t = bytes(range(256)).decode('mac_roman').replace('\\u00a4', '\\u20ac'); "
                          "sys.stdout.buffer.write(t.encode('utf-8'))"});
    ASSERT_EQ(python.exitCode, 0) << python.err.constData();
    EXPECT_EQ(text, QString::fromUtf8(python.out));
}
