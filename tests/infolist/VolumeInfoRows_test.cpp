/*
 * Compares the volume rows with what the stat and df tools report for the same path. Free space
 * can move while a test runs, so a build of the rows is bracketed by two stat calls and repeated
 * until the rows fit one of them or lie between them; the matching figures go back to the test for
 * its exact checks. All rows are set to a marker word before a build, which tells a row that was
 * never written from one written as empty. The byte text is checked apart from any volume, under a
 * fixed locale.
 */
#include "infolist/VolumeInfoRows.h"

#include "foundation/TembryStringTools.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct StatFigures {
    qint64 blockSize = 0;
    qint64 blocks = 0;
    qint64 available = 0;
};

// Asks stat for the file system rather than the file: block size, total blocks, and blocks
// available to ordinary users. Output that does not split into exactly three parts, such as the
// empty output of a failed call, gives all zeros.
StatFigures statFigures(const QString& path)
{
    const Fixtures::ToolResult seen = Fixtures::runTool(
        QStringLiteral("stat"), {QStringLiteral("-f"), QStringLiteral("-c"), QStringLiteral("%S %b %a"), path});
    const QList<QByteArray> f = seen.out.trimmed().split(' ');
    return f.size() == 3 ? StatFigures{f[0].toLongLong(), f[1].toLongLong(), f[2].toLongLong()} : StatFigures{};
}

// df prints a heading line first, so the figure is on the second line; if that line is absent,
// value(1) yields an empty text instead of failing.
QString dfColumn(const QString& column, const QString& path)
{
    const Fixtures::ToolResult seen =
        Fixtures::runTool(QStringLiteral("df"), {QStringLiteral("--output=") + column, path});
    return QString::fromLocal8Bit(seen.out.split('\n').value(1).trimmed());
}

class VolumeInfoRowsTest : public TempHomeTest {
protected:
    // Indexed by row id. The build helpers overwrite it on every attempt, so a test that needs an
    // earlier result must copy it first.
    StandardInfoRows::Values values;

    // Free space moves while others write: the rows are built again until what they show is
    // what stat saw just before or just after; that figure is seen.
    bool buildSettled(const FolderItem& item, bool open, const std::function<bool(const StatFigures&)>& shows,
                      StatFigures& seen)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            values.fill(QStringLiteral("untouched"));
            const StatFigures before = statFigures(item.path());
            VolumeInfoRows::MinfoVol(item, open, values);
            const StatFigures after = statFigures(item.path());
            // The predicate reads the rows themselves, so it can be asked only after the build. It
            // is tried against both stat results because the build may have seen the state of
            // either.
            for (const StatFigures& figures : {before, after}) {
                if (shows(figures)) {
                    seen = figures;
                    return true;
                }
            }
        }
        return false;
    }

    // The open rows carry the raw figures: what they show must lie between what stat saw just
    // before and just after (a busy disk rarely holds still for both), counted in the same blocks.
    bool buildOpen(const FolderItem& item, StatFigures& seen)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            values.fill(QStringLiteral("untouched"));
            const StatFigures before = statFigures(item.path());
            VolumeInfoRows::MinfoVol(item, true, values);
            const StatFigures after = statFigures(item.path());
            bool isNumber = false;
            // An empty or non-numeric text leaves isNumber false, which costs another attempt
            // instead of being taken as zero.
            const qint64 shown = values[185].toLongLong(&isNumber);
            if (before.blockSize != after.blockSize || before.blocks != after.blocks
                || values[184] != QString::number(before.blocks) || !isNumber)
                continue;
            // With 1000 blocks before and 990 after, a shown 995 is accepted although neither stat
            // call saw it. The order of the bounds is not fixed, since space can also be freed.
            // The shown figure is then handed back, so the caller can check the derived byte
            // counts exactly.
            if (shown >= std::min(before.available, after.available) && shown <= std::max(before.available, after.available)) {
                seen = StatFigures{before.blockSize, before.blocks, shown};
                return true;
            }
        }
        return false;
    }
};

TEST_F(VolumeInfoRowsTest, TheOpenAreaShowsTheFiguresStatAndDfGive)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("stat")) && Fixtures::hasTool(QStringLiteral("df")));
    ASSERT_TRUE(Fixtures::writeFile(workPath("a/b/c/deep.txt"), "deep"));
    const FolderItem item = FolderItem::fromPath(workPath("a/b/c/deep.txt"));
    StatFigures f;
    ASSERT_TRUE(buildOpen(item, f));
    const QString mountPoint = dfColumn(QStringLiteral("target"), item.path());
    const qint64 capacity = f.blocks * f.blockSize;
    const qint64 available = f.available * f.blockSize;
    // Keeps what follows the first parenthesis and drops all but the digits, so the check does not
    // depend on the grouping sign: "(1,610,612,736 Bytes)" becomes 1610612736.
    const auto digits = [](QString text) {
        text = text.section(QLatin1Char('('), 1);
        return text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    };
    EXPECT_EQ(digits(values[176]), QString::number(capacity));
    // Used space is capacity minus available, so blocks that ordinary users may not take count as
    // used.
    EXPECT_EQ(digits(values[177]), QString::number(capacity - available));
    EXPECT_EQ(digits(values[178]), QString::number(available));
    EXPECT_TRUE(values[176].startsWith(TembryStringTools::Goodsizes(double(capacity)) + QStringLiteral(" (")));
    EXPECT_TRUE(values[178].endsWith(QStringLiteral(" Bytes)")));
    EXPECT_EQ(values[183], QString::number(f.blockSize));
    EXPECT_EQ(values[184], QString::number(f.blocks));
    EXPECT_EQ(values[185], f.available > 0 ? QString::number(f.available) : QString());
    EXPECT_EQ(values[173], dfColumn(QStringLiteral("fstype"), item.path()));   // the real type, no " ( HFS )"
    EXPECT_EQ(values[175], mountPoint == QLatin1String("/") ? QStringLiteral("Yes") : QStringLiteral("No"));
    EXPECT_EQ(values[174], QStringLiteral("No"));
    EXPECT_EQ(values[179], QString());
    EXPECT_EQ(values[180], QString());
    EXPECT_EQ(values[181], QString::number(item.MacVRefNum()));
    EXPECT_EQ(values[186], QStringLiteral("Yes"));
    EXPECT_EQ(values[187], QStringLiteral("No"));
    const FolderItem root = FolderItem::fromPath(mountPoint);
    EXPECT_EQ(values[0], root.Name());
    // The ids next to the written ones must keep the marker, which shows that the build does not
    // spill over its range.
    EXPECT_EQ(values[1], QStringLiteral("untouched"));
    EXPECT_EQ(values[170], QStringLiteral("untouched"));
    EXPECT_EQ(values[188], QStringLiteral("untouched"));

    // The volume's own root shows the same volume.
    const StandardInfoRows::Values fromDeep = values;
    // This build refills the rows, which is why the first result was copied. The item is now the
    // mount point itself instead of a file deep inside it.
    ASSERT_TRUE(buildOpen(root, f));
    // Rows 177, 178 and 185 are left out because they follow the free space, which may differ
    // between the two builds.
    for (int id : {0, 171, 172, 173, 174, 175, 176, 181, 182, 183, 184, 186, 187})
        EXPECT_EQ(values[id], fromDeep[id]) << id;
    // Finds the volume's place in the list by its reference number; the loop stops at the first
    // match, and -1 remains if there is none.
    int position = -1;
    for (int index = 0; index < FolderItem::VolumeCount() && position < 0; ++index)
        if (FolderItem::Volume(index).MacVRefNum() == root.MacVRefNum())
            position = index;
    EXPECT_EQ(values[182], QString::number(position));
}

TEST_F(VolumeInfoRowsTest, TheClosedAreaShowsOneLineOnTheHeader)
{
    const FolderItem item = FolderItem::fromPath(workPath(""));
    const FolderItem root = FolderItem::fromPath(dfColumn(QStringLiteral("target"), item.path()));
    // Rebuilds the expected line from one set of stat figures, so the settling loop can compare it
    // with the header as space changes.
    const auto summary = [&](const StatFigures& f) {
        return root.Name() + QStringLiteral(", ") + TembryStringTools::Goodsizes(double(f.blocks * f.blockSize))
               + QStringLiteral(", ") + TembryStringTools::Goodsizes(double(f.available * f.blockSize))
               + QStringLiteral(" av.");
    };
    StatFigures f;
    EXPECT_TRUE(buildSettled(item, false, [&](const StatFigures& figures) { return values[0] == summary(figures); }, f))
        << values[0].toStdString();
    EXPECT_FALSE(values[0].contains(QLatin1Char('\r')));
    // The closed area puts everything on the header, so none of the detail rows may be written.
    for (int id = 171; id <= 187; ++id)
        EXPECT_EQ(values[id], QStringLiteral("untouched")) << id;
}

// Covers both a path with nothing behind it and a default-made item, with the area closed and
// open.
TEST_F(VolumeInfoRowsTest, AMissingItemLeavesEveryValue)
{
    for (const bool open : {false, true}) {
        values.fill(QStringLiteral("untouched"));
        VolumeInfoRows::MinfoVol(FolderItem::fromPath(workPath("gone")), open, values);
        VolumeInfoRows::MinfoVol(FolderItem(), open, values);
        for (int id : {0, 171, 176, 187})
            EXPECT_EQ(values[id], QStringLiteral("untouched"));
    }
}

TEST(VolumeByteText, ZeroAndGroupedFigures)
{
    // A default-made QLocale takes the current default, so this keeps it for restoring. The checks
    // are EXPECTs, so a mismatch still reaches the line that puts it back.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(VolumeInfoRows::byteText(0), TembryStringTools::Goodsizes(0) + QStringLiteral(" (0 Bytes)"));
    EXPECT_EQ(VolumeInfoRows::byteText(1610612736), TembryStringTools::Goodsizes(1610612736) + QStringLiteral(" (1,610,612,736 Bytes)"));
    QLocale::setDefault(saved);
}

}
