/*
 * Checks the text conversions: between Unicode and the encoding picked by a selector, to and from
 * UTF-16, UTF-8 and the system encoding, for user-data text by region, and for Pascal strings and
 * printable views of bytes. Where possible the expected bytes come from an outside witness,
 * python3 or perl, instead of from the code under test; a test that rests on a missing tool is
 * skipped. The selectors are static fields of MetaData, one for reading and one for writing, set
 * just before each conversion and put back after each test.
 */
#include "foundation/TextUtilitiesModul.h"

#include "items/BinaryStream.h"
#include "settings/MetaData.h"
#include "support/Fixtures.h"


#include <gtest/gtest.h>

namespace {

// Runs an outside witness and hands back what it printed.
QByteArray witnessOutput(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    // A failed run is recorded, but the output is still returned, because gtest's fatal checks
    // work only in functions that return void. The caller goes on with whatever was printed.
    const auto result = Fixtures::runTool(program, arguments, input);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return result.out;
}

// python3's own codecs.
QString pythonDecode(const QString& codec, const QByteArray& bytes)
{
    // The bytes travel as hex on standard input, so zero bytes and line ends arrive unchanged, and
    // the answer comes back as UTF-8 whatever the tool's locale is.
    return QString::fromUtf8(witnessOutput(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys; sys.stdout.buffer.write(bytes.fromhex(sys.stdin.read()).decode(sys.argv[1]).encode('utf-8'))"),
         codec},
        bytes.toHex()));
}

// Perl's Encode, for the two Mac encodings ICU and python lack.
QByteArray perlEncode(const QString& encoding, const QString& text)
{
    // Here the text goes in as UTF-8 and the encoded bytes come out as hex.
    return QByteArray::fromHex(witnessOutput(
        QStringLiteral("perl"),
        {QStringLiteral("-MEncode"), QStringLiteral("-e"),
         QStringLiteral("local $/; my $t = Encode::decode('UTF-8', <STDIN>); print unpack('H*', Encode::encode($ARGV[0], $t));"),
         encoding},
        text.toUtf8()));
}

// The way back from perlEncode: hex in, UTF-8 out.
QString perlDecode(const QString& encoding, const QByteArray& bytes)
{
    return QString::fromUtf8(witnessOutput(
        QStringLiteral("perl"),
        {QStringLiteral("-MEncode"), QStringLiteral("-e"),
         QStringLiteral("local $/; my $b = pack('H*', <STDIN>); print Encode::encode('UTF-8', Encode::decode($ARGV[0], $b));"),
         encoding},
        bytes.toHex()));
}

// The two selectors outlive a test, so they go back to 0, the Mac Roman selector, even when a test
// stops early. Otherwise the next test would convert with the last selector used here.
class TextUtilitiesModulTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        MetaData::iptctextencodingIntFrom = 0;
        MetaData::iptctextencodingIntTo = 0;
    }
};

// Compares the whole Mac Roman table in both directions: first the 256 bytes read as text, then
// the witness's text written back to the same bytes.
TEST_F(TextUtilitiesModulTest, MacRomanAgreesWithPythonOnEveryByte)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 missing";
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString witness = pythonDecode(QStringLiteral("mac_roman"), all);
    // Each Mac Roman byte is one UTF-16 unit, so the byte value serves as the index below. A
    // shorter answer from python3 would make that index run past the end.
    ASSERT_EQ(witness.size(), 256);

    MetaData::iptctextencodingIntFrom = 0;
    const QString ours = TextUtilitiesModul::ConvertFromIPTC(all);
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(ours.at(byte), witness.at(byte));
    }
    EXPECT_EQ(TextUtilitiesModul::ConvertFname(witness), all);
}

// Each row writes its text with the selector, compares the bytes with the codec's, then reads the
// witness's bytes back. Selectors 2 and 31000 name no encoding here and are expected to behave
// like UTF-8.
TEST_F(TextUtilitiesModulTest, SelectorsChooseTheirEncodingBothWays)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 missing";
    const struct {
        int selector;
        const char* codec;
        QString text;
    } cases[] = {
        {-1, "utf-8", QStringLiteral("Bild für Ostrel ☀")},
        {0, "mac_roman", QStringLiteral("Café Über ß ™ fi")},
        {2, "utf-8", QStringLiteral("not a selector: système")},
        {7, "mac_cyrillic", QStringLiteral("Привет, мир Ёё №")},
        {126, "utf-8", QStringLiteral("Größe 日本 😀")},
        {513, "latin-1", QStringLiteral("Ærø ñ ÿ ©")},
        {514, "mac_latin2", QStringLiteral("Łódź Příliš žluťoučký")},
        {517, "iso8859_5", QStringLiteral("Привет, мир")},
        {519, "iso8859_7", QStringLiteral("Καλημέρα κόσμε")},
        {1053, "cp874", QStringLiteral("สวัสดี €…")},
        {1280, "cp1252", QStringLiteral("“Zoë” – €5 Œuvre")},
        {1283, "cp1253", QStringLiteral("Ελληνικά €‰")},
        {31000, "utf-8", QStringLiteral("unknown selector ☃")},
    };
    // One python3 run for the whole table: a line "codec<TAB>text" in, a line of hex out.
    QByteArray request;
    // Lines are the frame of the request, so a sample text must hold no line end. A tab in a text
    // would do no harm, since python3 splits at the first one only.
    for (const auto& c : cases)
        request += QByteArray(c.codec) + '\t' + c.text.toUtf8() + '\n';
    const auto answer = Fixtures::runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys\nfor line in sys.stdin.buffer.read().decode('utf-8').splitlines():\n"
                        "    codec, text = line.split('\\t', 1)\n    print(text.encode(codec).hex())")},
        request);
    // A text that its codec cannot write ends python3 with an error, so a wrong row in the table
    // shows up here.
    ASSERT_EQ(answer.exitCode, 0) << answer.err.toStdString();
    const QList<QByteArray> encoded = answer.out.trimmed().split('\n');
    // Answers are matched to rows by position alone, so the counts have to agree before the loop
    // indexes them.
    ASSERT_EQ(encoded.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.selector);
        const QByteArray witness = QByteArray::fromHex(encoded[static_cast<qsizetype>(i)]);
        // Writing and reading have separate selectors. Setting one alone would leave the other
        // direction on the previous row's encoding.
        MetaData::iptctextencodingIntTo = c.selector;
        // Hex keeps a failure readable, since the raw bytes are often not valid UTF-8.
        EXPECT_EQ(TextUtilitiesModul::ConvertToIPTC(c.text).toHex(), witness.toHex());
        MetaData::iptctextencodingIntFrom = c.selector;
        EXPECT_EQ(TextUtilitiesModul::ConvertFromIPTC(witness), c.text);
    }
}

TEST_F(TextUtilitiesModulTest, MacThaiAndMacJapaneseAgreeWithPerlEncode)
{
    if (!Fixtures::hasTool(QStringLiteral("perl")))
        GTEST_SKIP() << "perl missing";
    // The selector picks the encoding for our side and perlName the same one for the witness. The
    // last Japanese row covers signs with easily confused forms, such as the yen sign next to the
    // backslash.
    const struct {
        int selector;
        const char* perlName;
        QString text;
        bool perlEncodesIt;   // Encode writes one character at a time, so no two-character bytes
    } cases[] = {
        {33, "MacThai", QStringLiteral("ภาษาไทย “คำ” … ฿100"), true},
        {33, "MacThai", QString::fromUtf16(u"\u0E01\u0E48\uF873\u0E01\u0E49\uF875"), false},   // tone marks with position variants
        {1, "MacJapanese", QStringLiteral("日本語のテキスト、カタカナ ｶﾀｶﾅ ＡＢＣ"), true},
        {1, "MacJapanese", QStringLiteral("¥100 \\ 〜 ①②③ ㈱"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perlName);
        MetaData::iptctextencodingIntTo = c.selector;
        const QByteArray ours = TextUtilitiesModul::ConvertToIPTC(c.text);
        // Perl can decode the bytes of each row, even where it cannot produce them, so this check
        // holds for the row with position variants too.
        EXPECT_EQ(perlDecode(QString::fromLatin1(c.perlName), ours), c.text);
        if (c.perlEncodesIt) {
            EXPECT_EQ(ours.toHex(), perlEncode(QString::fromLatin1(c.perlName), c.text).toHex());
        }
        // Reading starts from our own bytes, which the witness has already judged above.
        MetaData::iptctextencodingIntFrom = c.selector;
        EXPECT_EQ(TextUtilitiesModul::ConvertFromIPTC(ours), c.text);
    }
}

// The generator's output must equal the checked-in file byte for byte. Whoever edits the tables by
// hand, or changes the script without writing the file anew, breaks this test.
TEST_F(TextUtilitiesModulTest, CheckedInTablesAreWhatTheGeneratorWrites)
{
    if (!Fixtures::hasTool(QStringLiteral("perl")))
        GTEST_SKIP() << "perl missing";
    const auto generated = Fixtures::runTool(QStringLiteral("perl"),
                                             {Fixtures::sourceDir() + QStringLiteral("/scripts/gen-mac-encodings")});
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    // EXPECT_TRUE on the comparison keeps a failure from printing both complete files, as
    // EXPECT_EQ would.
    EXPECT_TRUE(generated.out == Fixtures::readFile(Fixtures::sourceDir() + QStringLiteral("/src/foundation/MacEncodingTables.cpp")));
}

TEST_F(TextUtilitiesModulTest, ByteCasesOfTheConversions)
{
    EXPECT_EQ(TextUtilitiesModul::ConvertFname(QStringLiteral("Café")), QByteArray("Caf\x8E"));
    EXPECT_EQ(TextUtilitiesModul::convertFDname(QStringLiteral("Café")), QByteArray("Caf\x8E"));
    EXPECT_EQ(TextUtilitiesModul::ConvertQTUDtype(QStringLiteral("©cmt")), QByteArray("\xA9" "cmt"));

    // The same single byte E9 is read under three selectors, and the result is compared as UTF-8.
    // It is a different letter in two of the encodings; in the third it becomes U+FFFD, the
    // replacement character.
    const struct {
        int selector;
        QByteArray utf8;
    } reads[] = {
        {1280, "\xC3\xA9"},   // e-acute
        {0, "\xC3\x88"},      // E-grave
        {2, "\xEF\xBF\xBD"},  // not a selector: the system encoding, where 0xE9 alone is no character
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.selector);
        MetaData::iptctextencodingIntFrom = c.selector;
        EXPECT_EQ(TextUtilitiesModul::ConvertFromIPTC(QByteArray("\xE9")).toUtf8(), c.utf8);
    }

    // A character without a form in the target encoding is "?" in every encoding.
    for (const int selector : {0, 33, 1, 513, 517, 1280}) {
        SCOPED_TRACE(selector);
        // The snowman is one UTF-16 unit and must leave exactly one question mark, with the
        // letters on both sides intact.
        MetaData::iptctextencodingIntTo = selector;
        EXPECT_EQ(TextUtilitiesModul::ConvertToIPTC(QStringLiteral("a☃b")), QByteArray("a?b"));
    }
}

// The name mixes accents, Japanese and an emoji that takes two UTF-16 units, so the conversions
// are tried beyond one unit per character.
TEST_F(TextUtilitiesModulTest, UnicodeConversionsRoundTrip)
{
    const QString name = QStringLiteral("Größe 日本 😀.jpg");
    const QByteArray utf16 = TextUtilitiesModul::ConvertUTF8ToUTF16(name);
    // Two bytes per unit and nothing more: the name has 15 units, so 30 bytes, with no byte order
    // mark and no closing zero.
    EXPECT_EQ(utf16.size(), name.size() * 2);
    EXPECT_EQ(TextUtilitiesModul::ConvertUTF16ToUTF8(utf16), name);
    EXPECT_EQ(TextUtilitiesModul::ConvertToUTF16(name), utf16);
    if (Fixtures::hasTool(QStringLiteral("python3"))) {
        // The UTF-16 bytes are in the order of the machine, so the witness has to be told which
        // one that is.
        const char* order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "utf-16-le" : "utf-16-be";
        EXPECT_EQ(pythonDecode(QString::fromLatin1(order), utf16), name);
    }
    EXPECT_EQ(TextUtilitiesModul::ConvertToUTF8(name), name.toUtf8());
    // From here the system encoding is taken to be UTF-8: the name's UTF-8 bytes serve as system
    // text, and convertUTF8ToSystem must give those bytes.
    EXPECT_EQ(TextUtilitiesModul::convertSystemToUTF8(name.toUtf8()), name);
    EXPECT_EQ(TextUtilitiesModul::convertSystemToSystem(TextUtilitiesModul::ConvertToSystemEncoding(name)), name);
    EXPECT_EQ(TextUtilitiesModul::convertUTF8ToSystem(name), name.toUtf8());
    EXPECT_EQ(TextUtilitiesModul::SetEncodingOfStringToUTF8(name.toUtf8()), name);
    EXPECT_EQ(TextUtilitiesModul::ConvertForShortcut(QString()), QString());
    EXPECT_EQ(TextUtilitiesModul::ConvertForShortcut(name), name);
}

// A Pascal string is a length byte followed by that many bytes, and a pad byte follows when the
// two together are odd. For "Name" that is 1 + 4 = 5, so one pad and position 6; for "Abc" it is 1
// + 3 = 4 and no pad. A length of 9 with two bytes left gives those two and stops at the end of
// the stream.
TEST_F(TextUtilitiesModulTest, PaddedPascalStringsKeepTheStreamEven)
{
    // Samples holding zero bytes state their size, because a plain literal would end at the first
    // zero. A literal is split where the text after an escape begins with a hex digit.
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray text;
        qint64 position;
    } cases[] = {
        {"even length skips the pad", QByteArray("\x04" "Name" "\x00" "rest", 10), "Name", 6},
        {"odd length has no pad", QByteArray("\x03" "Abc" "rest"), "Abc", 4},
        {"empty string skips its pad", QByteArray("\x00\x00" "rest", 6), "", 2},
        {"length past the end", QByteArray("\x09" "ab"), "ab", 3},
        {"nothing to read", QByteArray(), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = BinaryStream::inMemory(c.bytes);
        EXPECT_EQ(TextUtilitiesModul::BSReadPaddedPstring(stream.get()), c.text);
        EXPECT_EQ(stream->Position(), c.position);
    }
    // A null stream is accepted and reads as empty.
    EXPECT_EQ(TextUtilitiesModul::BSReadPaddedPstring(nullptr), QByteArray());
}

// Bytes outside the range appear as a dot, 2E. 7F is the last one shown as it is, and 80 already
// becomes a dot. The limit counts bytes from the front: a limit beyond the five bytes shows them
// all, and zero or less shows none.
TEST_F(TextUtilitiesModulTest, PrintableViewShowsOnlyBytes32To127)
{
    const QByteArray bytes("\x41\x00\x7F\x80\x42", 5);
    const struct {
        int max;
        QByteArray shown;
    } cases[] = {
        {10, QByteArray("\x41\x2E\x7F\x2E\x42")},
        {2, QByteArray("\x41\x2E")},
        {0, QByteArray()},
        {-3, QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(TextUtilitiesModul::RealPString(bytes, c.max), c.shown);
    }
}

}

// User-data text is Mac Roman under the old region codes and UTF-8 under the packed language
// codes, both ways; a character Mac Roman lacks is refused, never written as "?". python3's
// mac_roman codec is the witness of the bytes.
TEST_F(TextUtilitiesModulTest, UserDataTextIsMacRomanOrUtf8ByRegion)
{
    // Regions below 0x400 write Mac Roman, and from there on UTF-8 is written. Text is composed
    // first: "e" with a separate accent becomes one letter and so the single byte 8E. The row
    // "Why?" makes sure that a real question mark is not taken for a missing character.
    const struct {
        const char* name;
        QString text;
        int region;
        int result;
        QByteArray bytes;
    } cases[] = {
        {"region 0", QStringLiteral("Café, Bar"), 0, 0, "Caf\x8E, Bar"},
        {"decomposed accent", QStringLiteral("Cafe\u0301"), 1, 0, "Caf\x8E"},
        {"Mac Roman's own signs", QStringLiteral("©™ﬁ\u00A0"), 54, 0, "\xA9\xAA\xDE\xCA"},
        {"a question mark stays", QStringLiteral("Why?"), 0, 0, "Why?"},
        {"a letter Mac Roman lacks", QStringLiteral("Łódź"), 0, TextUtilitiesModul::kNotInMacRoman, ""},
        {"Japanese in region 14", QStringLiteral("日本"), 14, TextUtilitiesModul::kNotInMacRoman, ""},
        {"packed language code", QStringLiteral("Łódź 日本"), 0x55C4, 0, QStringLiteral("Łódź 日本").toUtf8()},
        {"the first packed code", QStringLiteral("é"), 0x400, 0, "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so a refusal has to empty the output and not merely leave it alone.
        QByteArray out = "left over";
        EXPECT_EQ(TextUtilitiesModul::ConvertToQTUD(c.text, c.region, out), c.result);
        EXPECT_EQ(out, c.bytes);
        // A refused text has no bytes to read back.
        if (c.result != 0)
            continue;
        // Reading gives the composed form, so the row with the separate accent would not equal its
        // own input.
        EXPECT_EQ(TextUtilitiesModul::ConvertfromQTUD(out, c.region), c.text.normalized(QString::NormalizationForm_C));
        if (c.region < TextUtilitiesModul::kFirstUnicodeRegion && Fixtures::hasTool(QStringLiteral("python3")))
            EXPECT_EQ(pythonDecode(QStringLiteral("mac_roman"), out), c.text.normalized(QString::NormalizationForm_C));
    }
    // Every byte reads as a character under an old region code, so nothing read is lost.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QByteArray again;
    ASSERT_EQ(TextUtilitiesModul::ConvertToQTUD(TextUtilitiesModul::ConvertfromQTUD(all, 0), 0, again), 0);
    EXPECT_EQ(again, all);
}
