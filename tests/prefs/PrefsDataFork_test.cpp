#include "infolist/InfoListboxModul.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/CommandButtonRow.h"
#include "settings/Masse.h"
#include "preview/PPictureClassGlobals.h"
#include "prefs/PrefsDataFork.h"
#include "settings/ZelmoGlobals.h"
#include "prefs/support/SettingsTest.h"
#include "support/Fixtures.h"

#include <QJsonArray>
#include <QJsonValue>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

class PrefsDataForkTest : public SettingsTest {
protected:
    // The witness's varied stream and the stream a faithful reader writes back from it.
    void makeSample(QByteArray& input, QByteArray& expected)
    {
        const QString in = workPath(QStringLiteral("sample.bin"));
        const QString out = workPath(QStringLiteral("expected.bin"));
        runStreamScript({QStringLiteral("sample"), in, out});
        input = Fixtures::readFile(in);
        expected = Fixtures::readFile(out);
        ASSERT_FALSE(input.isEmpty());
    }
};

QByteArray withBytes(QByteArray bytes, qsizetype offset, QByteArray patch)
{
    bytes.replace(offset, patch.size(), patch);
    return bytes;
}

}

TEST_F(PrefsDataForkTest, WritesBackAnOutsideStreamExceptTheRewrittenValues)
{
    QByteArray input, expected;
    makeSample(input, expected);

    EXPECT_EQ(PrefsDataFork::decode(input), PrefsDataFork::kValueCount);
    const QByteArray written = PrefsDataFork::encode();

    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "first difference at byte "
                                     << std::mismatch(written.begin(), written.end(), expected.begin()).first -
                                            written.begin();
    EXPECT_TRUE(Masse::ESlideshowHideWins);                 // its later byte decides
    EXPECT_EQ(Masse::ESH1, QString(127, QChar(0xE9)));
}

TEST_F(PrefsDataForkTest, EmptyTextsGiveTheFixedLayout)
{
    Masse::ESymbolLastitem = 0x1234;
    QByteArray stream = PrefsDataFork::encode();

    ASSERT_EQ(stream.size(), 616);
    EXPECT_EQ(stream.left(2), QByteArray::fromHex("0064"));
    EXPECT_EQ(stream.mid(178, 2), QByteArray::fromHex("1234"));
    EXPECT_EQ(stream.at(180), 0);                           // the first text's length byte

    Masse::EAppTabName[0] = QStringLiteral("abc");
    stream = PrefsDataFork::encode();
    EXPECT_EQ(stream.size(), 619);
    EXPECT_EQ(stream.mid(180, 4), QByteArrayLiteral("\x03" "abc"));
}

TEST_F(PrefsDataForkTest, OutsideReaderSeesWhatTheSettingsHold)
{
    const struct {
        const char* name;
        std::function<void()> set;
        int number;                                         // counted from 1
        QJsonValue expected;
    } cases[] = {
        {"version", [] {}, 1, 100},
        {"short keeps the low 16 bits", [] { Masse::eb1layout = 70000; }, 2, 4464},
        {"negative short", [] { Masse::eW1X = -300; }, 6, -300},
        {"frame time cut toward zero", [] { Masse::Emoviepreviewframe = 2.7; }, 290, 2},
        {"negative frame time cut toward zero", [] { Masse::Emoviepreviewframe = -1.5; }, 290, -1},
        {"huge frame time stops at the limit", [] { Masse::Emoviepreviewframe = 1e12; }, 290,
         double(std::numeric_limits<std::int32_t>::max())},
        {"frame time not a number", [] { Masse::Emoviepreviewframe = std::nan(""); }, 290, 0},
        {"magnifier factor as a short", [] { PPictureClassGlobals::ELupeFactor = 2.9; }, 312, 2},
        {"colour", [] { Masse::EslideshowBackcolor = QColor(1, 2, 3); }, 198, 0x010203},
        {"hide windows, first byte", [] { Masse::ESlideshowHideWins = true; }, 209, 1},
        {"hide windows, second byte", [] { Masse::ESlideshowHideWins = true; }, 254, 1},
        {"reserved byte", [] {}, 274, 0},
        {"long text cut", [] { Masse::ESH1 = QString(300, QLatin1Char('x')); }, 238,
         QString(255, QLatin1Char('x'))},
        {"two-byte characters cut whole", [] { Masse::ESH2 = QString(200, QChar(0xE9)); }, 239,
         QString(127, QChar(0xE9))},
        {"array element", [] { CommandButtonRow::current().setCommandAt(25, 999); }, 89, 999},
        {"area state of the layout model", [] { AreaLayoutModel::current().setEzu3(2); }, 24, 2},
        {"last value", [] { InfoListboxModul::EEinforowcount = 3; }, 342, 3},
    };
    QList<QByteArray> streams;
    for (const auto& c : cases) {
        resetStoredSettings();
        c.set();
        streams << PrefsDataFork::encode();
    }
    const QList<QJsonArray> read = decodeWithScript(streams);
    ASSERT_EQ(read.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(read[i].size(), PrefsDataFork::kValueCount);
        EXPECT_EQ(read[i].at(cases[i].number - 1), cases[i].expected);
    }
}

TEST_F(PrefsDataForkTest, ReadsShortsSignExtendedAndIgnoresTheVersion)
{
    const QByteArray zeros = PrefsDataFork::encode();
    const struct {
        const char* name;
        QByteArray bytes;
        std::function<bool()> holds;
    } cases[] = {
        {"65535 is -1", withBytes(zeros, 2, QByteArray::fromHex("FFFF")), [] { return Masse::eb1layout == -1; }},
        {"32768 is -32768", withBytes(zeros, 2, QByteArray::fromHex("8000")),
         [] { return Masse::eb1layout == -32768; }},
        {"other version word", withBytes(zeros, 0, QByteArray::fromHex("7FFF") + QByteArray::fromHex("0005")),
         [] { return Masse::eb1layout == 5; }},
        {"boolean byte other than 1", withBytes(zeros, 616 - 5 * 2 - 1, QByteArray::fromHex("02")),
         [] { return Masse::Eplaymoviesimmediately; }},
        {"an area state goes to the layout model", withBytes(zeros, 2 * 23, QByteArray::fromHex("0002")),
         [] { return AreaLayoutModel::current().ezu3() == 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetStoredSettings();
        EXPECT_EQ(PrefsDataFork::decode(c.bytes), PrefsDataFork::kValueCount);
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(PrefsDataForkTest, ShortOrDamagedStreamsGiveZerosForWhatIsMissing)
{
    QByteArray full, unused;
    makeSample(full, unused);
    PrefsDataFork::decode(full);
    const int widthInFile = Masse::eW1W;                    // value 5, bytes 8 and 9
    ASSERT_NE(widthInFile, 0);

    QByteArray badLength = full.left(200);
    badLength[180] = char(255);                             // the first text claims more than is left
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte", full.left(1)},
        {"ten bytes", full.left(10)},
        {"cut inside a short", full.left(179)},
        {"cut before the first text", full.left(180)},
        {"text longer than the rest", badLength},
        {"last byte missing", full.left(full.size() - 1)},
    };
    QList<QByteArray> streams;
    for (const auto& c : cases)
        streams << c.bytes;
    const QList<QJsonArray> read = decodeWithScript(streams);
    ASSERT_EQ(read.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        PrefsDataFork::decode(full);
        EXPECT_EQ(PrefsDataFork::decode(c.bytes), read[i].size());
        EXPECT_EQ(Masse::eW1W, c.bytes.size() >= 10 ? widthInFile : 0);
        EXPECT_EQ(InfoListboxModul::EEinforowcount, 0);
    }
}

TEST_F(PrefsDataForkTest, TheCommandRowCountsAsReadOnlyWithItsLastSlot)
{
    CommandButtonRow::Slots row;
    row.fill(999);
    row[0] = 45;
    CommandButtonRow::current().setESymbolArray(row);
    Masse::ESymbolLastitem = 0;
    const QByteArray full = PrefsDataFork::encode();
    // Every value before the first text is a 16-bit one.
    const struct {
        const char* name;
        qsizetype bytes;
        bool rowRead;
        int first;
    } cases[] = {
        {"cut before the last slot", 2 * PrefsDataFork::kCommandRowValues - 2, false, 45},
        {"cut inside the last slot", 2 * PrefsDataFork::kCommandRowValues - 1, false, 45},
        {"ends with the last slot", 2 * PrefsDataFork::kCommandRowValues, true, 45},
        {"whole", full.size(), true, 45},
        {"cut inside the row", 2 * 63 + 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ESymbolLastitem = 7;
        const int values = PrefsDataFork::decode(full.left(c.bytes));
        EXPECT_EQ(values >= PrefsDataFork::kCommandRowValues, c.rowRead);
        EXPECT_EQ(CommandButtonRow::current().commandAt(0), c.first);
        EXPECT_EQ(Masse::ESymbolLastitem, 0);     // read, or the zero of a value not there
    }
}

TEST(PrefsDataFork, CutsLongTextsOnACharacterBoundary)
{
    const struct {
        const char* name;
        QString text;
        int bytes;
    } cases[] = {
        {"short", QStringLiteral("Pnd+"), 4},
        {"exactly 255", QString(255, QLatin1Char('a')), 255},
        {"ascii", QString(300, QLatin1Char('a')), 255},
        {"two-byte", QString(200, QChar(0xE9)), 254},
        {"three-byte after one", QStringLiteral("a") + QString(100, QChar(0x65E5)), 253},
        {"four-byte", QString::fromUtf8(QByteArray(70 * 4, 'x').replace("xxxx", "\xF0\x9F\x98\x80")), 252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = PrefsDataFork::textBytes(c.text);
        EXPECT_EQ(bytes.size(), c.bytes);
        EXPECT_TRUE(c.text.toUtf8().startsWith(bytes));
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);    // no character split
    }
}

TEST(PrefsDataFork, ColourPackingTurnsBackIntoTheSameColour)
{
    for (const QColor& colour : {QColor(0, 0, 0), QColor(255, 255, 255), QColor(200, 100, 7), QColor(1, 2, 3)}) {
        SCOPED_TRACE(colour.name().toStdString());
        EXPECT_EQ(PrefsDataFork::integerToColour(PrefsDataFork::colourToInteger(colour)), colour);
    }
    EXPECT_EQ(PrefsDataFork::colourToInteger(QColor(0x12, 0x34, 0x56)), 0x123456);
}
