/*
 * Pins down how dates turn into the special text format and back, with the default locale set to
 * US English so that the expected strings hold on another machine too. One test sends a moment out
 * and reads it again under two locales; the others feed hand-written texts to the reader and its
 * helpers. The default locale belongs to the whole process, so the fixture puts the earlier one
 * back.
 */
#include "foundation/parseDateTime.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class ParseDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_saved); }

    // Filled when the fixture is constructed, before SetUp runs, so it holds the default locale
    // from before the test.
    QLocale m_saved;
};

TEST_F(ParseDateTimeTest, SpecialFormatReadsBackToTheSameSecond)
{
    // A Sunday with a day above 12, so day and month cannot be swapped unnoticed, and an hour past
    // noon, so a lost PM would show as 3:04:05.
    const QDateTime moment(QDate(2026, 12, 13), QTime(15, 4, 5));
    const Date when = Date::fromQDateTime(moment);
    const QString text = parseDateTime().GetSpecialDateFormat(when);
    // Weekday's two letters, short date, long time, as an English system writes them.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Su, 12/13/26, 3:04:05"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("PM"))) << text.toStdString();
    EXPECT_EQ(parseDateTime().getdatefromSpecialdateformat(text)->toQDateTime(), moment);
    EXPECT_EQ(parseDateTime().GetSpecialDateFormat(std::nullopt), QString());

    // The reader has to follow the default locale of the moment: day first, dots, 24-hour time.
    // TearDown undoes this change as well.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = parseDateTime().GetSpecialDateFormat(when);
    EXPECT_TRUE(german.startsWith(QStringLiteral("So, 13.12.26, 15:04:05"))) << german.toStdString();
    EXPECT_EQ(parseDateTime().getdatefromSpecialdateformat(german)->toQDateTime(), moment);
}

TEST_F(ParseDateTimeTest, AmAndPmMoveTheHour)
{
    const struct {
        const char* text;
        QTime time;
    } cases[] = {
        {"Mo, 3/2/26, 12:30:00 AM", QTime(0, 30, 0)},
        {"Mo, 3/2/26, 12:30:00 PM", QTime(12, 30, 0)},
        {"Mo, 3/2/26, 3:15:09 pm", QTime(15, 15, 9)},
        {"Mo, 3/2/26, 9:05:01 am", QTime(9, 5, 1)},
        {"Mo, 3/2/26, 17:45:30", QTime(17, 45, 30)},
        {"3/2/26, 8:07", QTime(8, 7, 0)},   // two fields: the time follows the first comma
        {"3/2/26", QTime(0, 0, 0)},         // one field: no time part
    };
    // 12:30 AM becomes 0:30, 12:30 PM stays at 12, 3:15 pm gains twelve hours, and an hour without
    // a mark is taken as it stands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime read = parseDateTime().getdatefromSpecialdateformat(QString::fromLatin1(c.text))->toQDateTime();
        EXPECT_EQ(read.date(), QDate(2026, 3, 2));
        EXPECT_EQ(read.time(), c.time);
    }
}

TEST_F(ParseDateTimeTest, UnreadableDateKeepsTodayAndIgnoresAmPm)
{
    const QDateTime read = parseDateTime().getdatefromSpecialdateformat(QStringLiteral("xx, no date, 12:10:00 AM"))->toQDateTime();
    EXPECT_EQ(read.date(), QDate::currentDate());
    EXPECT_EQ(read.time(), QTime(12, 10, 0));
}

// getdatefromSpecialdateformat returns a date even for a text it cannot read, so readsDate is what
// tells the two outcomes apart.
TEST_F(ParseDateTimeTest, WhetherTheDatePartReads)
{
    const struct {
        const char* name;
        QString text;
        bool reads;
    } cases[] = {
        {"the program's own text", parseDateTime().GetSpecialDateFormat(Date::fromQDateTime(QDateTime(QDate(2010, 1, 1), QTime(12, 0)))), true},
        {"no date", QStringLiteral("xx, no date, 12:10:00 AM"), false},
        {"empty", QString(), false},
        {"a month 13", QStringLiteral("Mo, 13/40/26, 9:00:00 AM"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseDateTime().readsDate(c.text), c.reads);
    }
}

TEST_F(ParseDateTimeTest, SeparatorIsTheFirstCharacterNotBlankOrDigit)
{
    const struct {
        const char* text;
        const char* separator;
    } cases[] = {
        {" 12:30:00", ":"}, {"12.30", "."}, {"1230", ""}, {"", ""}, {" 9 h 5", "h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDateTime().whatseparator(QString::fromLatin1(c.text)), QString::fromLatin1(c.separator));
    }
}

}
