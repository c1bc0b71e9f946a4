/*
 * Compares the volume data reported for an item with what the stat and df tools print for the same
 * path. The first case asks both sides about one small file it has written and goes on to the
 * mount table; the second passes an item that names nothing. Results come back in a volume the
 * caller supplies, next to a returned code.
 */
#include "items/VolumeInformation.h"

#include "formats/ResultCodes.h"
#include "items/MountTable.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

class VolumeInformationTest : public TempHomeTest {};

TEST_F(VolumeInformationTest, FiguresAreThoseStatAndDfGiveForTheItemsMount)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("stat")) && Fixtures::hasTool(QStringLiteral("df")));
    ASSERT_TRUE(Fixtures::writeFile(workPath("x/item.txt"), "x"));
    const QString path = workPath("x/item.txt");
    // df prints a heading before its figures, so the answer is the second line; value(1) yields
    // empty bytes if that line is missing.
    const auto df = [&](const char* column) {
        return Fixtures::runTool(QStringLiteral("df"), {QStringLiteral("--output=") + QLatin1String(column), path})
            .out.split('\n')
            .value(1)
            .trimmed();
    };
    // With -f, %a counts the blocks open to ordinary users, so freeBlocks is held to that number
    // and not to the larger one that includes root's reserve.
    const auto stat = [&] {
        const QList<QByteArray> f = Fixtures::runTool(QStringLiteral("stat"), {QStringLiteral("-f"), QStringLiteral("-c"),
                                                                                QStringLiteral("%S %b %a"), path})
                                        .out.trimmed()
                                        .split(' ');
        return std::array<quint64, 3>{f.value(0).toULongLong(), f.value(1).toULongLong(), f.value(2).toULongLong()};
    };
    // Others write meanwhile: what we saw must be what stat saw just before or just after.
    VolumeInformation volume;
    bool matched = false;
    // A match ends the loop at once, so volume still holds the matching figures for the checks
    // below.
    for (int attempt = 0; attempt < 100 && !matched; ++attempt) {
        const std::array<quint64, 3> before = stat();
        ASSERT_EQ(VolumeInformation::of(FolderItem::fromPath(path), volume), 0);
        const std::array<quint64, 3> after = stat();
        for (const auto& f : {before, after})
            matched = matched || (volume.blockSize == f[0] && volume.totalBlocks == f[1] && volume.freeBlocks == f[2]);
    }
    ASSERT_TRUE(matched);
    EXPECT_EQ(volume.Totalbytes(), double(volume.totalBlocks) * double(volume.blockSize));
    EXPECT_EQ(volume.root.nativePath(), df("target"));
    EXPECT_EQ(volume.fileSystemType, df("fstype"));
    EXPECT_EQ(volume.startup, df("target") == "/");
    EXPECT_EQ(volume.name, volume.root.Name());
    const QList<MountTable::Mount> volumes = MountTable::volumes();
    // Must be fatal: position is the index into the list on the next line.
    ASSERT_GE(volume.position, 0);
    EXPECT_EQ(volumes[volume.position].mountPoint, df("target"));
}

TEST_F(VolumeInformationTest, NoItemNoVolume)
{
    VolumeInformation volume;
    // A value other than -1 beforehand shows that the failing call resets the field.
    volume.position = 3;
    EXPECT_EQ(VolumeInformation::of(FolderItem(), volume), ResultCodes::kFileNotFound);
    EXPECT_EQ(volume.position, -1);
    EXPECT_TRUE(volume.root.isNil());
}

}
