/*
 * Feeds hand-built IPTC bytes and a URL through the variable expansion, which rewrites both
 * buffers in place for a given item, and compares the resulting bytes. The fixture sets the static
 * encoding and cut settings before each test, since the results are compared byte for byte.
 */
#include "metadata/MetaVariablesClass.h"

#include "metadata/support/VariablesClock.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Builds one record 2 dataset: marker, number, then the length as two bytes, high byte first. 300
// bytes give 01 2C.
QByteArray variablesDataset(int number, const QByteArray& value)
{
    QByteArray out("\x1C\x02", 2);
    out.append(char(number)).append(char(value.size() >> 8)).append(char(value.size() & 0xFF)).append(value);
    return out;
}

}

class MetaVariablesRecordTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 126;
        Masse::Eiptccuttaglen = false;
        ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("beach.jpg")), "x"));
        m_beach = FolderItem::fromPath(workPath(QStringLiteral("beach.jpg")));
    }
    void TearDown() override
    {
        // Static settings outlive the fixture, so they go back to 0 for later tests in the
        // process.
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 0;
        TempHomeTest::TearDown();
    }

    VariablesClock m_clock;
    FolderItem m_beach;
};

TEST_F(MetaVariablesRecordTest, EveryValueIsExpandedForTheItem)
{
    // Lengths above 255 need the high length byte; 256 also leaves the low one zero (01 00).
    const QByteArray long300(300, 'c');
    const QByteArray long256(256, 'd');
    // In the cut-short row, index 4 is the low length byte: the header claims 13 bytes, 3 follow,
    // and the output must state 3 again.
    const struct {
        const char* name;
        QByteArray iim;
        QByteArray expected;
    } cases[] = {
        {"file name", variablesDataset(120, "Photo of <$File Name With Suffix>"), variablesDataset(120, "Photo of beach.jpg")},
        {"long values without variables stay whole", variablesDataset(120, long300) + variablesDataset(105, long256),
         variablesDataset(120, long300) + variablesDataset(105, long256)},
        {"today as the IPTC date", variablesDataset(55, "<$Current Date>"), variablesDataset(55, "20261213")},
        {"other records go through, stray bytes are left out",
         QByteArray("\x00\x01", 2) + QByteArray("\x1C\x01\x5A\x00\x03\x1B\x25\x47", 8) + variablesDataset(5, "T"),
         QByteArray("\x1C\x01\x5A\x00\x03\x1B\x25\x47", 8) + variablesDataset(5, "T")},
        {"a value cut short keeps what is there", variablesDataset(105, "abc").replace(4, 1, "\x0D"), variablesDataset(105, "abc")},
        {"empty", QByteArray(), QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray iim = c.iim;
        QByteArray url;
        EXPECT_EQ(MetaVariablesClass().ReplaceAllVariables(m_beach, iim, url), 0);
        EXPECT_EQ(iim.toHex(' '), c.expected.toHex(' '));
    }

    // Without a parent folder the folder name is empty and its variablesDataset goes.
    QByteArray iim = variablesDataset(105, "<$Folder Name>");
    QByteArray url = "http://example.org/<$File Name Without Suffix>";
    MetaVariablesClass().ReplaceAllVariables(FolderItem::fromPath(QStringLiteral("/")), iim, url);
    // Empty means the five header bytes went too, not just the value.
    EXPECT_TRUE(iim.isEmpty());
    // The call above received this buffer for the root folder, so the variable text is set again.
    url = "http://example.org/<$File Name Without Suffix>";
    MetaVariablesClass().ReplaceAllVariables(m_beach, iim, url);
    EXPECT_EQ(url, "http://example.org/beach");
}
