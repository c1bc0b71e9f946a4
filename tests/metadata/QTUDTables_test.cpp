#include "metadata/TembryMovieManager.h"

#include <QByteArray>
#include <QString>

#include <QList>

#include <gtest/gtest.h>

// Every named region stands at its own code (its text starts with the code in two digits); the
// unnamed codes are exactly those the old system left without a region.
TEST(QTUDTablesTest, EachRegionNameStandsAtItsCode)
{
    const QList<int> unnamed{26, 27, 28, 29, 30, 31, 32, 35, 37, 38};
    ASSERT_EQ(TembryMovieManager::EEQTLanguageCode.size(), 55u);
    for (int code = 0; code < 55; ++code) {
        SCOPED_TRACE(code);
        const QString text = QString::fromLatin1(TembryMovieManager::EEQTLanguageCode[std::size_t(code)]);
        if (unnamed.contains(code)) {
            EXPECT_TRUE(text.isEmpty());
            continue;
        }
        EXPECT_TRUE(text.startsWith(QStringLiteral("%1 ").arg(code, 2, 10, QLatin1Char('0')))) << text.toStdString();
        EXPECT_GT(text.size(), 3);
    }
    EXPECT_STREQ(TembryMovieManager::EEQTLanguageCode[48], "48 Iran");
}

// The types are four bytes each, the sign being Mac Roman's one byte 0xA9, and line up with
// their names: field id 130 + i is type i.
TEST(QTUDTablesTest, TypesAreFourMacRomanBytesBesideTheirNames)
{
    const struct {
        std::size_t index;
        const char* type;
        const char* name;
    } cases[] = {
        {0, "\xA9nam", "Name"}, {13, "\xA9Url", "Url"}, {20, "\xA9PRD", "Product"}, {33, "\xA9" "ed9", "Edit date 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t type = TembryMovieManager::QTUDTags[c.index];
        QByteArray bytes;
        for (const int shift : {24, 16, 8, 0})
            bytes.append(char(type >> shift));
        EXPECT_EQ(bytes, QByteArray(c.type));
        EXPECT_STREQ(TembryMovieManager::QTUDBezeichner[c.index], c.name);
    }
}
