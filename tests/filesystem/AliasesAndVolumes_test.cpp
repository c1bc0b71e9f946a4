/*
 * Checks that aliases to folders are told from other items, that resolving an alias bothers the
 * user just when its original is gone, and that an item's volume can be found, named and
 * unmounted. Symbolic links in a temporary home play the aliases. Questions, beeps and unmount
 * requests land in recorders, which the tests script with answers or result codes and read back
 * afterwards.
 */
#include "filesystem/AliasesAndVolumes.h"

#include "formats/ResultCodes.h"
#include "foundation/MacErrors.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeUnmounter.h"
#include "multimedia/SystemBeep.h"

#include "filesystem/support/Questions.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A new fixture is made for each test, so the beep count and the list of questions start empty.
class AliasesAndVolumesTest : public TempHomeTest {
protected:
    FolderItem item(const QString& relative) const { return FolderItem::fromPath(workPath(relative)); }
    CountingBeep beep;
    RecordingAlertPresenter alerts;
};

}

TEST_F(AliasesAndVolumesTest, FolderAliasesAreToldApart)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("folder/doc.txt"), "x"));
    ASSERT_TRUE(QFile::link(workPath("folder"), workPath("to folder")));
    ASSERT_TRUE(QFile::link(workPath("folder/doc.txt"), workPath("to doc")));
    EXPECT_TRUE(FolderitemExt::McheckifAliasFolder(item("to folder")));
    EXPECT_FALSE(FolderitemExt::McheckifAliasFolder(item("to doc")));
    EXPECT_FALSE(FolderitemExt::McheckifAliasFolder(item("folder")));
    // A nil item is answered with false, not treated as an error.
    EXPECT_FALSE(FolderitemExt::McheckifAliasFolder(FolderItem()));
}

TEST_F(AliasesAndVolumesTest, ResolvingAnAliasAsksOnlyWhenItsOriginalIsGone)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("original.txt"), "x"));
    ASSERT_TRUE(QFile::link(workPath("original.txt"), workPath("good")));
    // The target is never created, which makes this a broken alias; a symbolic link may point to
    // nothing.
    ASSERT_TRUE(QFile::link(workPath("gone.txt"), workPath("broken")));
    FolderItem target;
    bool stop = false;
    EXPECT_EQ(FolderitemExt::MresolveAliasfromFDialog(item("good"), target, 1, stop), 0);
    EXPECT_EQ(target, item("original.txt"));
    // An item that is no alias resolves to itself with code 0.
    EXPECT_EQ(FolderitemExt::MresolveAliasfromFDialog(item("original.txt"), target, 1, stop), 0);
    EXPECT_EQ(target, item("original.txt"));
    EXPECT_TRUE(questionTexts(alerts).isEmpty());

    EXPECT_EQ(FolderitemExt::MresolveAliasfromFDialog(item("broken"), target, 1, stop), FolderitemExt::kAliasTargetMissing);
    // Still the value from the call before: a failed resolve leaves target alone.
    EXPECT_EQ(target, item("original.txt"));
    EXPECT_FALSE(stop);
    ASSERT_EQ(questionTexts(alerts).size(), 1);
    EXPECT_EQ(questionTexts(alerts)[0], "The Alias 'broken' couldn't be opened, because the original item could't be found.");
    EXPECT_EQ(questionCaptions(alerts)[0], QStringList{"OK"});

    // With 3 instead of 1 as the third argument the question has a Stop button. Answer 2 picks it,
    // which sets stop while the result code stays the same.
    alerts.answers = {2};
    EXPECT_EQ(FolderitemExt::MresolveAliasfromFDialog(item("broken"), target, 3, stop), FolderitemExt::kAliasTargetMissing);
    EXPECT_TRUE(stop);
    EXPECT_EQ(questionCaptions(alerts)[1], QStringList({"Continue", "Stop"}));
    // One beep for each of the two questions asked so far.
    EXPECT_EQ(beep.count, 2);
    // Unlike "broken", there is not even a link under this name.
    EXPECT_EQ(FolderitemExt::MresolveAliasfromFDialog(item("nothing"), target, 1, stop), ResultCodes::kFileNotFound);
}

TEST_F(AliasesAndVolumesTest, VolumesAreFoundNamedAndUnmountedThroughTheService)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("a/b/c/deep.txt"), "x"));
    const FolderItem root = FolderItem::fromPath("/");
    const FolderItem volume = FolderitemExt::GetVolumeFolderitem(item("a/b/c/deep.txt"));
    EXPECT_TRUE(volume.isVolume());
    EXPECT_EQ(FolderitemExt::GetVolumeName(item("a/b/c/deep.txt")), volume.DisplayName());
    EXPECT_EQ(FolderitemExt::GetVolumeName(root), root.DisplayName());
    EXPECT_EQ(FolderitemExt::GetVolumeName(FolderItem()), "");
    EXPECT_TRUE(FolderitemExt::GetVolumeFolderitem(FolderItem()).isNil());

    FakeUnmounter unmounter;
    unmounter.result = ResultCodes::kFileBusy;
    EXPECT_EQ(FolderitemExt::PBUnmountVol(volume.MacVRefNum(), "ignored"), ResultCodes::kFileBusy);
    // The reference number alone picks the volume: the service is asked for the volume's path,
    // whatever the text argument says.
    EXPECT_EQ(unmounter.asked, QList<QByteArray>{volume.nativePath()});
    EXPECT_EQ(FolderitemExt::PBUnmountVol(12345, ""), FolderitemExt::kNoSuchVolume);
    // The unknown number was turned down before the service was asked, so the count stays at one.
    EXPECT_EQ(unmounter.asked.size(), 1);
}
