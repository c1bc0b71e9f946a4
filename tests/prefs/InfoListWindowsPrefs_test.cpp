// The info list's area order and shown fields, set in their windows, as the preferences file
// keeps them for the next start.
#include "infolist/InfoListActivator.h"
#include "infolist/InfoListActivatorClass.h"
#include "infolist/InfoListSorter.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/lbp.h"
#include "prefs/TembryPrefs.h"
#include "prefs/support/SettingsTest.h"
#include "controls/Buttonclass.h"

#include "support/Fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

// Every resource of a sidecar's resource fork as "TYPE id text", read with struct alone.
const char* const kResourceWitness = R"PY(
import struct, sys
d = open(sys.argv[1], 'rb').read()
n = struct.unpack('>H', d[24:26])[0]
fork = b''
for i in range(n):
    eid, off, ln = struct.unpack('>III', d[26 + 12 * i: 38 + 12 * i])
    if eid == 2:
        fork = d[off:off + ln]
data_off, map_off = struct.unpack('>II', fork[0:8])
m = fork[map_off:]
tl = struct.unpack('>H', m[24:26])[0]
for t in range(struct.unpack('>H', m[tl:tl + 2])[0] + 1):
    rtype, count, ref = struct.unpack('>4sHH', m[tl + 2 + 8 * t: tl + 10 + 8 * t])
    for r in range(count + 1):
        rid, name, attr = struct.unpack('>hHI', m[tl + ref + 12 * r: tl + ref + 8 + 12 * r])
        start = data_off + (attr & 0xFFFFFF)
        size = struct.unpack('>I', fork[start:start + 4])[0]
        print(rtype.decode('latin-1'), rid, fork[start + 4:start + 4 + size].decode('latin-1'))
)PY";

// Starts each test with the sorting and visibility arrays zeroed around the list's opening, and
// deletes the two windows afterwards so that no later test meets them.
class InfoListWindowsPrefsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        MinfoArrayRedimmer();
        EEsorting.fill(0);
        MInfoLIstboxOpen();
        // Cleared after MInfoLIstboxOpen(), so the fields start at 0 whatever that call left in
        // them.
        EEInfovisible.fill(0);
    }
    void TearDown() override
    {
        delete InfoListSorter::existing();
        delete InfoListActivator::existing();
        EEInfovisible.fill(0);
        SettingsTest::TearDown();
    }
    QString prefsPath() const { return m_home->configHome() + QStringLiteral("/Ostrel Preferences/Zelmo/PendrimoryPrefs2"); }
};

// Works both windows by mouse clicks and writes the preferences file. The file is then checked
// from outside, the order by the decode script and the fields by python3, before the program's own
// reader loads it. A mistake that writer and reader share would pass that last step unnoticed.
TEST_F(InfoListWindowsPrefsTest, TheOrderAndTheHiddenFieldsChosenInTheWindowsAreStored)
{
    InfoListSorter* order = InfoListSorter::instance();
    order->showself(0, 0);
    // Row 1 is the second row; one click on the up button puts it first, so Exif ends at 100 and
    // Info at 200 in the checks below.
    order->lbpb()->setListIndex(1);                         // EXIF Data
    QTest::mouseClick(order->upbutt(), Qt::LeftButton);
    QTest::mouseClick(order->PushButton3(), Qt::LeftButton);

    InfoListActivator* fields = InfoListActivator::instance();
    fields->Mshow(0, 0, 200, 227, QString(), false, QStringLiteral("Exif"), true, nullptr);
    InfoListActivatorClass& rows = *fields->lb1();
    // cellRect() answers in the viewport's coordinates, so the click goes to viewport() and not to
    // the table itself.
    const QRect cell = rows.cellRect(4, 0);                // Exposure, field 204
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    QTest::mouseClick(fields->PushButton2(), Qt::LeftButton);

    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    const QByteArray decoded = runStreamScript({QStringLiteral("decode"), prefsPath()});
    const QJsonArray values = QJsonDocument::fromJson(decoded.trimmed()).array();
    ASSERT_GE(values.size(), 177);
    QList<int> sorting;
    // The numbers 162 to 177 count from 1 and the array from 0, so this reads indexes 161 to 176;
    // the size check above covers the last.
    for (int n = 162; n <= 177; ++n)
        sorting << values.at(n - 1).toInt();
    // Sixteen ranks from 100 to 1600, each once; an area lost or doubled by the move would show
    // here.
    EXPECT_EQ(sorting, QList<int>({700, 200, 400, 500, 300, 100, 600, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500,
                                   1600}));

    // The "._" file holds the resource fork in AppleDouble form; the script finds it as entry 2
    // and prints one line for each resource.
    const QString sidecar = m_home->configHome() + QStringLiteral("/Ostrel Preferences/Zelmo/._PendrimoryPrefs2");
    const Fixtures::ToolResult python = Fixtures::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kResourceWitness), sidecar});
    ASSERT_EQ(python.exitCode, 0) << python.err.constData();
    const QStringList resources = QString::fromLatin1(python.out).split(QLatin1Char('\n'));
    // The resource id is the field number. 204 was clicked and 205 was not, so the pair shows that
    // the click changed its own field and that an untouched one is stored as 0.
    EXPECT_TRUE(resources.contains(QStringLiteral("INVI 204 1")));
    EXPECT_TRUE(resources.contains(QStringLiteral("INVI 205 0")));

    // The next start reads them back.
    resetStoredSettings();
    // Emptied once more, so that a value at 204 below can only come from the file.
    EEInfovisible.fill(0);
    TembryPrefs().AMreadPrefsFile();
    EXPECT_EQ(EEsorting[kAreaExif], 100);
    EXPECT_EQ(EEsorting[kAreaInfo], 200);
    EXPECT_NE(EEInfovisible[204], 0);
}

}
