#include "hex/HexEdit.h"

#include "hex/HexEditorModul.h"
#include "hex/support/HexWindow.h"
#include "multimedia/SystemBeep.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

class HexEditX11Test : public TempHomeTest {};

// A 5 GiB sparse file with a pattern past 4 GiB: go to a position past 4 GiB, search from there,
// and the hit is selected at its 64-bit position, its row's offset in ten digits and the
// selection box drawn on its cells on the screen.
TEST_F(HexEditX11Test, HitPastFourGigabytesIsSelectedOnItsCells)
{
    CountingBeep beeps;
    HexEditorModul::EHexWhichFork = 0;
    const QString path = workPath(QStringLiteral("five.bin"));
    const qint64 at = (qint64(1) << 32) + 1000000 + 5;
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("5G"), path}).exitCode, 0);
    const QString script = QStringLiteral("import sys\nf=open(sys.argv[1],'r+b'); f.seek(int(sys.argv[2])); f.write(bytes.fromhex('CAFEBABE')); f.close()");
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path, QString::number(at)}).exitCode, 0);

    HexWindow w(600, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_EQ(w.view->Load(FolderItem::fromPath(path), w.panel, -1), 0);
    w.view->gotobyte(QString::number((qint64(1) << 32) + 17));
    EXPECT_EQ(w.view->Selstart, (qint64(1) << 32) + 17);
    QSignalSpy done(w.view, &HexEdit::searchFinished);
    w.view->searchhex(QStringLiteral("cafebabe"));
    ASSERT_TRUE(done.wait(60000));
    EXPECT_EQ(beeps.count, 0);
    EXPECT_EQ(w.view->Selstart, at);
    EXPECT_EQ(w.view->selend, at + 3);
    EXPECT_EQ(w.view->scrollRow, at / 16 - 1);
    EXPECT_EQ(w.view->offsetText(at), QStringLiteral("4295967296"));
    EXPECT_EQ(w.fields[1]->Text(), QString::number(at));

    // The hit's row is the second; its first cell (column 5) is filled with the selection colour
    // once the view has painted the selection.
    const HexGeometry g = w.view->geometryNow();
    const int column = int(at % 16);
    const QPoint cell(g.hexX() + column * g.hw() - 1, g.lh + 1);
    QImage shot;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shot = w.view->grab().toImage();
        return shot.pixelColor(cell).rgb() == w.view->selcolor.rgb();
    }));
    if (const QByteArray dir = qgetenv("PENDRIMORY_HEX_SHOT"); !dir.isEmpty()) {
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/hex-past-4gib.png"));
    }
    const QPoint before(g.hexX() + (column - 1) * g.hw() + 1, g.lh + 1);
    EXPECT_NE(shot.pixelColor(before).rgb(), w.view->selcolor.rgb());
}

}
