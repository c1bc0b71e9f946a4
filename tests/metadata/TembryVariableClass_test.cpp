/*
 * Checks how the variables in a text pattern are replaced by details of a file. Set-up writes one
 * photo of known size and gives it three known dates. The tests pass an item and a pattern to
 * expand(), which uses a new TembryVariableClass on each call, so nothing carries over between
 * checks. They cover the values themselves, the text around them, and items that are a folder,
 * absent from disk or nil.
 */
#include "metadata/TembryVariableClass.h"

#include "foundation/DateTexts.h"
#include "foundation/parseDateTime.h"
#include "metadata/MetaVariablesClass.h"
#include "metadata/support/VariablesClock.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"


namespace {

QDateTime local(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

}

class TembryVariableClassTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The size gives a different result in each unit: 1536 / 1024 is 1.5 kilobytes, while 1536
        // / 1048576 is about 0.0015 and so appears as 0.00 megabytes.
        ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("Trip/Holiday Photo.jpg")), QByteArray(1536, 'p')));
        m_photo = FolderItem::fromPath(workPath(QStringLiteral("Trip/Holiday Photo.jpg")));
        // The three dates differ, so a variable that reads the wrong one fails its row.
        ASSERT_EQ(m_photo.setCreationDate(Date::fromQDateTime(local(2024, 2, 29, 23, 59, 58))), 0);
        ASSERT_EQ(m_photo.setModificationDate(Date::fromQDateTime(local(2025, 7, 4, 12, 0, 1))), 0);
        ASSERT_EQ(m_photo.setBackupDate(Date::fromQDateTime(local(2025, 8, 1, 6, 30, 0))), 0);
    }
    QString expand(const FolderItem& item, const QString& pattern) const
    {
        return TembryVariableClass().Mcheckforvariables(item, pattern);
    }

    VariablesClock m_clock;
    FolderItem m_photo;
};

TEST_F(TembryVariableClassTest, EveryVariableOnAFixtureFile)
{
    const parseDateTime dates;
    // The rows for the current date and time are built from this fixed moment, so they match only
    // while the expansion sees the same moment and not the real time.
    const QDateTime now = local(2026, 12, 13, 9, 5, 7);
    const QDateTime created = local(2024, 2, 29, 23, 59, 58);
    const QDateTime modified = local(2025, 7, 4, 12, 0, 1);
    const struct {
        const char* pattern;
        // Dates are formatted at run time, so no row spells out a date style. The attribute
        // modification and access dates are read back from the item because set-up gives them no
        // value.
        QString expected;
    } cases[] = {
        {"<$Current Date Long>", DateTexts::longDate(now.date())},
        {"<$Current Date>", DateTexts::shortDate(now.date())},
        {"<$Current Time -Long>", DateTexts::longTime(now.time())},
        {"<$Current Time>", DateTexts::shortTime(now.time())},
        {"<$Creation Date>", DateTexts::shortDate(created.date())},
        {"<$Creation Date, Time>", DateTexts::shortDate(created.date()) + ", " + DateTexts::longTime(created.time())},
        {"<$Modification Date>", DateTexts::shortDate(modified.date())},
        {"<$Modification Date, Time>", DateTexts::shortDate(modified.date()) + ", " + DateTexts::longTime(modified.time())},
        {"<$Extension of First Item>", ".jpg"},
        {"<$File Name With Suffix>", "Holiday Photo.jpg"},
        {"<$File Name Without Suffix>", "Holiday Photo"},
        {"<$File Display Name>", m_photo.DisplayName()},
        {"<$Folder Name>", "Trip"},
        {"<$Size In Kilobyte>", "1.5"},
        {"<$Size In Byte>", "1536"},
        {"<$Size In Megabyte>", "0.00"},
        {"<$Current Date, Time -Long>", dates.GetSpecialDateFormat(Date::fromQDateTime(now))},
        {"<$Creation Date, Time -Long>", dates.GetSpecialDateFormat(m_photo.CreationDate())},
        {"<$Modification Date, Time -Long>", dates.GetSpecialDateFormat(m_photo.ModificationDate())},
        {"<$Attribute Modification Date, Time -Long>", dates.GetSpecialDateFormat(m_photo.AttributeModificationDate())},
        {"<$Access Modification Date, Time -Long>", dates.GetSpecialDateFormat(m_photo.AccessDate())},
        {"<$Backup Date, Time -Long>", dates.GetSpecialDateFormat(m_photo.BackupDate())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // An empty expected value would let a variable that expands to nothing pass unnoticed.
        ASSERT_FALSE(c.expected.isEmpty());
        EXPECT_EQ(expand(m_photo, QString::fromLatin1(c.pattern)), c.expected);
    }
    // The row above takes its expected text from the date formatter, so a formatting mistake could
    // appear on both sides. This literal pins the start: 29 February 2024 was a Thursday, giving
    // "Th, ".
    EXPECT_EQ(expand(m_photo, QStringLiteral("<$Creation Date, Time -Long>")).left(4), QStringLiteral("Th, "));
}

TEST_F(TembryVariableClassTest, PatternsAroundTheVariables)
{
    const struct {
        const char* name;
        QString pattern;
        // Where this equals the pattern, nothing was replaced. With the Remove Extension marker
        // that holds for the whole pattern: the file name variable after it stays as written,
        // although it expands in the other letter case row.
        QString expected;
    } cases[] = {
        {"no variables", "Holiday 2026", "Holiday 2026"},
        {"no value marker", "<$No Value>", "<$No Value>"},
        {"no value marker in other case", "<$no value>", "<$no value>"},
        {"remove extension keeps everything", "<$Remove Extension><$File Name With Suffix>", "<$Remove Extension><$File Name With Suffix>"},
        {"name rebuilt", "<$File Name Without Suffix><$Extension of First Item>", "Holiday Photo.jpg"},
        {"other letter case", "<$FILE name with SUFFIX>", "Holiday Photo.jpg"},
        {"twice", "<$Size In Byte> of <$Size In Byte>", "1536 of 1536"},
        {"unknown variable stays", "<$Camera Model>", "<$Camera Model>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expand(m_photo, c.pattern), c.expected);
    }
}

TEST_F(TembryVariableClassTest, FoldersMissingItemsAndNil)
{
    const FolderItem folder = m_photo.Parent();
    // The brackets show that the variable was replaced by nothing and not left in place.
    EXPECT_EQ(expand(folder, QStringLiteral("[<$Extension of First Item>]")), QStringLiteral("[]"));
    EXPECT_EQ(expand(FolderItem(), QStringLiteral("<$File Name With Suffix>x<$Folder Name>")), QStringLiteral("x"));
    // Without a creation date the item's other dates are left for the caller to see.
    const FolderItem gone = FolderItem::fromPath(workPath(QStringLiteral("Trip/gone.jpg")));
    EXPECT_EQ(expand(gone, QStringLiteral("<$Creation Date, Time -Long>|<$Backup Date, Time -Long>")),
              QStringLiteral("|<$Backup Date, Time -Long>"));
}
