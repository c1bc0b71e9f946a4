/*
 * Checks the binary property list that holds a single string, in both directions. Texts are first
 * encoded and decoded by the same class, which shows the two sides agree but not that the format
 * is right. Exchanging lists with python3's plistlib covers that, once for each direction. The
 * last test alters or cuts a good list and expects the damaged code.
 */
#include "formats/PropertyListString.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

TEST(PropertyListString, RoundTripsAsciiAndUnicodeOfEveryLengthMarker)
{
    // The lengths sit around the format's steps: a marker byte holds a count up to 14, from 15 on
    // the count follows as an integer, 300 needs two bytes for it and 70000 needs four. Text
    // outside ASCII is stored as UTF-16, so its count is in 16-bit units.
    const QString texts[] = {
        "", "short", QString(14, 'a'), QString(15, 'b'), QString(300, 'c'), QString(70000, 'd'),
        QString::fromUtf8("Caf\xC3\xA9 \xE2\x9C\x93"), QString(400, QChar(0x263A)),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.size());
        const QByteArray bytes = PropertyListString::encode(text);
        EXPECT_TRUE(bytes.startsWith("bplist00"));
        // Starting from other text proves that decoding the empty string really writes it.
        QString read = "stale";
        ASSERT_EQ(PropertyListString::decode(bytes, read), 0);
        EXPECT_EQ(read, text);
    }
}

TEST(PropertyListString, PythonReadsWhatWeWriteAndWeReadWhatItWrites)
{
    if (!Fixtures::hasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    const QString text = QString::fromUtf8("Finder comment \xE2\x80\x94 \xC3\xBC");
    // Both scripts use the binary streams and convert UTF-8 themselves, so the locale cannot
    // change the text.
    const Fixtures::ToolResult read = Fixtures::runTool(
        "python3", {"-c", "import plistlib,sys; sys.stdout.buffer.write(plistlib.loads(sys.stdin.buffer.read()).encode())"},
        PropertyListString::encode(text));
    ASSERT_EQ(read.exitCode, 0) << read.err.constData();
    EXPECT_EQ(QString::fromUtf8(read.out), text);

    const Fixtures::ToolResult written = Fixtures::runTool(
        "python3", {"-c", "import plistlib,sys; sys.stdout.buffer.write(plistlib.dumps(sys.stdin.buffer.read().decode(),"
                          " fmt=plistlib.FMT_BINARY))"},
        text.toUtf8());
    ASSERT_EQ(written.exitCode, 0) << written.err.constData();
    QString decoded;
    ASSERT_EQ(PropertyListString::decode(written.out, decoded), 0);
    EXPECT_EQ(decoded, text);
}

TEST(PropertyListString, RefusesWhatIsNoStringList)
{
    const QByteArray good = PropertyListString::encode("comment");
    QByteArray number = good;
    // Byte 8 is the first one after the eight bytes of magic.
    number[8] = '\x10';                      // an integer where the string was
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"magic only", "bplist00"},
        {"other magic", QByteArray("bplist01") + good.mid(8)},
        {"not a string", number},
        {"cut by one", good.left(good.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        EXPECT_EQ(PropertyListString::decode(c.bytes, text), ResultCodes::kDamagedFork);
    }
}
