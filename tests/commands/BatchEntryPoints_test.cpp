/*
 * Runs batch commands on real files held in the main window's item array. Two tests click a
 * control in the window and follow the command through BatchShell into
 * BatchEntryPoints::MfileExeBatch; the third calls the JPEG entry point directly. The array's
 * group setting goes with the work: it is on where a command must reach several items and off for
 * a single one. Results are read back with outside tools such as python3 and jpegtran, so the
 * program's own code does not vouch for itself.
 */
#include "commands/BatchEntryPoints.h"

#include "commands/JPEGModul.h"
#include "commands/LabelControls.h"
#include "commands/support/ItemFiles.h"
#include "commands/support/ItemWitnesses.h"
#include "commands/support/ScopedValue.h"
#include "filesystem/Labels.h"
#include "infolist/InfoListShell.h"
#include "infolist/LabelCanvas.h"
#include "inspector/Attributecheckbox2.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemRowViews.h"
#include "inspector/NavigationControls.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/MenuChooser.h"
#include "platform/support/JpegWitness.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "commands/CommandsShell.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Hands the batch commands to the batch entry points, as the application object does.
class BatchShell : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell, CommandsShell> {
public:
    // The questions the tests count arrive at m_alerts and not here.
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}
    void MfileExeBatch(const QString& command, bool flag, int value) override
    {
        // The flag is written as 0 or 1, so "Change label" with false and 2 is kept as "Change
        // label 0 2". It is noted before the command runs.
        jobs << QStringLiteral("%1 %2 %3").arg(command).arg(flag).arg(value);
        BatchEntryPoints::MfileExeBatch(command, flag, value);
    }
    QStringList jobs;
};

class BatchEntryPointsTest : public ItemFiles<MainWindowTest> {
protected:
    // Answers from a list set by the test and keeps each alert it was shown.
    RecordingAlertPresenter m_alerts;
    FakeKeyTracker m_keys;
};

}

TEST_F(BatchEntryPointsTest, ALabelChosenAtTheSwatchIsSetOnEveryItemOfTheGroup)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    BatchShell shell;
    LabelControls controls;
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);

    const QList<FolderItem> items{file("a.txt", "alpha"), file("b.png", QByteArray(512, '\x89')),
                                  file("c", "no extension")};
    // The items start with different labels, so the menu has nothing to mark. The third gets the
    // flag 0x0400, which lies outside the label bits and must survive the change.
    ASSERT_EQ(Labels::MLabel(items[1], 6), 0);
    ASSERT_EQ(items[2].setFinderFlags(0x0400), 0);
    // Hashes of the contents, taken before the click: a label may change an item's flags but not
    // its data.
    QStringList before;
    for (const FolderItem& item : items)
        before << ItemWitnesses::sha256ByTool(item.path());

    class list* window = list();
    ASSERT_TRUE(window->myXZelmoArr());
    ASSERT_TRUE(dynamic_cast<LabelSwatch*>(window->Labeli()));
    auto* swatch = qobject_cast<LabelCanvas*>(window->Labeli());
    ASSERT_TRUE(swatch);
    window->myXZelmoArr()->fill(items);
    window->myXZelmoArr()->setGroupinfo(true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // The menu opens within the click, so its answer has to be ready beforehand.
    chooser.answerWithPath({QStringLiteral("Green")});
    QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(5, 5));

    ASSERT_EQ(chooser.showings().size(), 1u);
    const ScriptedMenuChooser::Showing& shown = chooser.showings().front();
    EXPECT_EQ(chooser.lastTexts(), QStringList({"Without", "-", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray"}));
    EXPECT_EQ(shown.point, swatch->mapToGlobal(QPoint(1, swatch->height() + 1))) << "just below the swatch";
    for (const ScriptedMenuChooser::Entry& entry : shown.entries)
        EXPECT_TRUE(entry.mark.isEmpty()) << "the labels differ, so none is marked: " << entry.text.toStdString();
    // The value is the label's own number and not its place in the menu: Green is the fourth color
    // listed but has number 2. One job covers all three items.
    EXPECT_EQ(shell.jobs, QStringList({"Change label 0 2"}));
    for (int i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].Name().toStdString());
        const int flags = ItemWitnesses::finderFlagsByPython(items[i]);
        // The label sits in bits 1 to 3. For the third item the flags 0x0404 masked with 0x0E give
        // 4, and shifted right by one that is 2, Green.
        EXPECT_EQ((flags & 0x0E) >> 1, 2) << flags;
        EXPECT_EQ(ItemWitnesses::sha256ByTool(items[i].path()), before[i]);
    }
    EXPECT_EQ(ItemWitnesses::finderFlagsByPython(items[2]) & 0x0400, 0x0400) << "the other flags stay";

    // Every item now green: the next menu marks Green; dismissing it changes nothing.
    chooser.answerNothing();
    QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(chooser.showings().size(), 2u);
    // Collects the text of every marked entry, so a second mark would lengthen the string and fail
    // the comparison.
    QString marked;
    for (const ScriptedMenuChooser::Entry& entry : chooser.showings().back().entries) {
        if (!entry.mark.isEmpty())
            marked += entry.text;
    }
    EXPECT_EQ(marked, QStringLiteral("Green"));
    // Still the one job from the first click: a dismissed menu starts none.
    EXPECT_EQ(shell.jobs.size(), 1);
}

TEST_F(BatchEntryPointsTest, ClickingAMixedInvisibleBoxHidesEveryItemAfterAskingForEach)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    BatchShell shell;
    NavigationControls controls;
    const ScopedValue<int> topArea(Masse::ezu1XX, 1);
    const QList<FolderItem> items{file("hidden.txt", "already hidden"), file("shown.txt", "still shown")};
    // One hidden and one visible item are what make the box mixed.
    ASSERT_EQ(items[0].setVisible(false), 0);
    const QStringList before{ItemWitnesses::sha256ByTool(items[0].path()), ItemWitnesses::sha256ByTool(items[1].path())};

    class list* window = list();
    window->myXZelmoArr()->fill(items);
    window->myXZelmoArr()->setGroupinfo(true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Shows the group in the window's controls; the box must stand at mixed before it is clicked.
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    auto* invisible = qobject_cast<Attributecheckbox2*>(window->cb()[Attributecheckbox2::kInvisible]);
    ASSERT_TRUE(invisible);
    ASSERT_TRUE(invisible->mixed());

    // One answer for each item, because the file that is already hidden is asked about too.
    m_alerts.answers = {2, 2};   // "OK" each time
    QTest::mousePress(invisible, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(invisible, Qt::LeftButton, {}, QPoint(5, 5));

    // Clicking a mixed box switches it on for the whole group, hence the flag 1; the value stays
    // 0.
    EXPECT_EQ(shell.jobs, QStringList({"Invisible 1 0"}));
    ASSERT_EQ(m_alerts.alerts.size(), 2);
    EXPECT_EQ(m_alerts.alerts[1].message, QStringLiteral("Are you shure you want to make the item 'shown.txt' invisible?"));
    for (int i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].Name().toStdString());
        // 0x4000 is the Finder's flag for an invisible item.
        EXPECT_EQ(ItemWitnesses::finderFlagsByPython(items[i]) & 0x4000, 0x4000);
        EXPECT_EQ(ItemWitnesses::sha256ByTool(items[i].path()), before[i]);
    }
    // The job shows the group again: every item hidden now, so no longer mixed.
    EXPECT_FALSE(invisible->mixed());
    EXPECT_TRUE(invisible->value());
}

// Each lossless JPEG command of the file command menu turns the item as jpegtran does with the
// stored settings; a file that is not a JPEG is reported and left as it was.
TEST_F(BatchEntryPointsTest, JpegCommandsTransformAsJpegtranDoesAndReportANonJpeg)
{
    // A missing tool skips this test, whereas the two tests above fail without python3.
    for (const char* tool : {"cjpeg", "djpeg", "jpegtran", "sha256sum"}) {
        if (!Fixtures::hasTool(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is missing";
    }
    // These settings must agree with the "-copy all -trim" given to jpegtran below, or the two
    // pictures could differ.
    const ScopedValue<int> copyOption(JPEGModul::EJPEGCopyOption, 2);
    const ScopedValue<bool> trim(JPEGModul::EJPEGTrim, true);
    const ScopedValue<int> preview(JPEGModul::EJPEGmakePreview, 0);

    class list* window = list();
    ASSERT_TRUE(window->myXZelmoArr());
    struct Case {
        const char* command;
        QStringList jpegtran;
    };
    // jpegtran counts its angles clockwise, so a quarter turn counterclockwise is 270.
    const Case cases[] = {
        {"Rotate 90º Clockwise", {"-rotate", "90"}},
        {"Rotate 180º", {"-rotate", "180"}},
        {"Rotate 90º Counterclockwise", {"-rotate", "270"}},
        {"Mirror Horizontal", {"-flip", "horizontal"}},
        {"MIrror Vertical", {"-flip", "vertical"}},
        {"Transpose", {"-transpose"}},
        {"Transverse", {"-transverse"}},
        {"Reduce to Grayscale", {"-grayscale"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QString name = QStringLiteral("p%1.jpg").arg(n++);
        // Neither 100 nor 60 is a multiple of 8, so there are partial blocks at the edges and
        // trimming can show in the result. Each command gets a new file, since it changes the item
        // in place.
        ASSERT_TRUE(JpegWitness::makeJpeg(workPath(name), 100, 60));
        const FolderItem item = FolderItem::fromPath(workPath(name));
        const QString expected = workPath(QStringLiteral("expected-") + name);
        // Has to run before the command, while the item is still the untouched source.
        ASSERT_TRUE(JpegWitness::jpegtran(QStringList{"-copy", "all", "-trim"} + c.jpegtran, item.path(), expected));
        window->myXZelmoArr()->fill({item});
        window->myXZelmoArr()->setGroupinfo(false);
        BatchEntryPoints::MfileExeBatchjpeg(QString::fromUtf8(c.command));
        // Compares decoded pixels and not bytes, so differences in how the file is written do not
        // count.
        EXPECT_TRUE(JpegWitness::pixels(item.path()) == JpegWitness::pixels(expected));
    }
    EXPECT_TRUE(m_alerts.alerts.isEmpty());

    // A group: the JPEG is turned, the text file after it is reported alone ("OK") and unchanged.
    ASSERT_TRUE(JpegWitness::makeJpeg(workPath("g.jpg"), 64, 48));
    const FolderItem picture = FolderItem::fromPath(workPath("g.jpg"));
    // The name ends in .jpg but the content is text, so the refusal cannot come from the
    // extension.
    const FolderItem text = file("notes.jpg", "not a picture");
    const QString textBefore = ItemWitnesses::sha256ByTool(text.path());
    const QString expected = workPath("expected-g.jpg");
    ASSERT_TRUE(JpegWitness::jpegtran({"-copy", "all", "-trim", "-rotate", "90"}, picture.path(), expected));
    window->myXZelmoArr()->fill({picture, text});
    window->myXZelmoArr()->setGroupinfo(true);
    // A single answer, for the one alert expected about the text file; the picture before it
    // raises none.
    m_alerts.answers = {1};
    BatchEntryPoints::MfileExeBatchjpeg(QStringLiteral("Rotate 90º Clockwise"));
    EXPECT_TRUE(JpegWitness::pixels(picture.path()) == JpegWitness::pixels(expected));
    EXPECT_EQ(ItemWitnesses::sha256ByTool(text.path()), textBefore);
    EXPECT_EQ(m_alerts.alerts.size(), 1);
    // No temporary file may stay behind, neither from the picture that was turned nor from the
    // file that was refused.
    EXPECT_TRUE(QDir(workPath(QString())).entryList({QStringLiteral("JPEGTEMP-*")}, QDir::Files).isEmpty());

}
