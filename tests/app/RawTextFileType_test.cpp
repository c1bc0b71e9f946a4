// The raw-text type file as the program leaves it at quit after the preferences' type table
// was edited: read back by outside tools, not by our own reader.
#include "app/App.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Types.h"
#include "multimedia/FakeSoundOutput.h"
#include "items/FolderItem.h"
#include "prefs/RawTypesTable.h"
#include "prefs/support/PrefsPageRig.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"

#include "support/Fixtures.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each CR-ended record matched against the format, with no LF anywhere.
const char* const kRecordWitness = R"PY(
import re, sys
data = open(sys.argv[1], 'rb').read()
assert b'\n' not in data, 'line feed in the file'
assert data.endswith(b'\r'), 'last record not ended'
for record in data[:-1].split(b'\r'):
    assert re.match(rb'^\$[^-]*-[^$\r]*\$$', record), record
    print(record.decode('utf-8'))
)PY";

class RawTextFileTypeTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_appFolder = workPath(QStringLiteral("app"));
        ASSERT_TRUE(Fixtures::makeFolder(m_appFolder + QStringLiteral("/Libs")));
        ApplicationFolder::setPathForTesting(m_appFolder);
        App::rawTypesRead = true;
        Masse::Edragbug = false;
    }
    void TearDown() override
    {
        App::rawTypesRead = false;
        Types::ErawTypes.clear();
        Masse::Edragbug = false;
        SettingsTest::TearDown();
    }
    QString m_appFolder;
    FakeSoundOutput m_sounds;     // the drop's sound stays quiet
};

TEST_F(RawTextFileTypeTest, NewADropAndQuitLeaveWellFormedRecords)
{
    if (!Fixtures::hasTool(QStringLiteral("xxd")) || !Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "xxd or python3 is not installed";
    Types::ErawTypes = QStringLiteral("$TEXT-Simple$Text$\r");
    const QString dropped = workPath(QStringLiteral("page.html"));
    ASSERT_TRUE(Fixtures::writeFile(dropped, "<p>\n"));
    {
        PrefsPageRig rig(&PrefsPages::page12);
        auto table = rig.find<RawTypesTable>(QStringLiteral("bb"));
        rig.find<QPushButton>(QStringLiteral("PushButton3"))->click();
        // Typed with a line end and a dollar, which the file cannot hold.
        table->item(1, 0)->setText(QStringLiteral("TE-X\nT$"));
        table->item(1, 1)->setText(QStringLiteral("Ed\r\nitor"));
        ASSERT_TRUE(table->takeDrop({FolderItem::fromPath(dropped)}));
        // The window's close takes the table's list.
        Types::ErawTypes = PrefsPages::rawTypesFromTable(&rig.page);
    }
    App::Mwriterawtexttypes();

    const QString path = m_appFolder + QStringLiteral("/Libs/RawTextFileType");
    const Fixtures::ToolResult hex = Fixtures::runTool(QStringLiteral("xxd"), {QStringLiteral("-p"), QStringLiteral("-c"), QStringLiteral("200"), path});
    ASSERT_EQ(hex.exitCode, 0);
    EXPECT_EQ(hex.out.trimmed(), QByteArray("$TEXT-SimpleText$\r$TEXT-Editor$\r$.html-No App found$\r").toHex());
    const Fixtures::ToolResult records =
        Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kRecordWitness), path});
    EXPECT_EQ(records.exitCode, 0) << records.err.constData();
    EXPECT_EQ(records.out, "$TEXT-SimpleText$\n$TEXT-Editor$\n$.html-No App found$\n");
}

} // namespace
