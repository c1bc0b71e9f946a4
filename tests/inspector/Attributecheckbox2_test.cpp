/*
 * Tests the five attribute checkboxes, first alone in a plain window and then inside the main
 * inspector window. A click travels from the box to the shell as a command with an on or off flag,
 * and the recorder keeps it as text instead of running it. The other way round, showing an item
 * sets the boxes from the file's flags, provided the top area is unfolded.
 */
#include "inspector/Attributecheckbox2.h"

#include "foundation/globalrunning.h"
#include "infolist/InfoListShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/NavigationControls.h"
#include "inspector/XXWinmenu.h"
#include "inspector/XXfileDragger.h"
#include "inspector/XXmenupath.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/NavigationSettings.h"
#include "inspector/support/SavedWindowSettings.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/WindowLevels.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "inspector/InspectorShell.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"
#include "windows/WindowModul.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace {

// One object stands in for four shells. alert answers 0 at once and beep does nothing, so a test
// does not wait on a dialog.
class BatchRecorder : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell> {
public:
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}
    void MfileExeBatchBool(const QString& command, bool flag) override
    {
        jobs << command + (flag ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
    QStringList jobs;
};

class AttributeButtonsTest : public TempHomeTest {
protected:
    // ASSERT cannot be used in a function that returns a value, so a failed write is reported and
    // the test goes on.
    FolderItem file(const QString& name)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), "x"));
        return FolderItem::fromPath(workPath(name));
    }

    BatchRecorder m_shell;
    FakeKeyTracker m_keys;
    NavigationSettings m_settings;
};

}

TEST_F(AttributeButtonsTest, AClickSendsTheCommandWithTheNewValueAndOptionActsAsAPlainClick)
{
    QWidget window;
    window.resize(200, 100);
    std::array<Attributecheckbox2*, 5> boxes{};
    for (int i = 0; i < 5; ++i) {
        boxes[i] = new Attributecheckbox2(i, &window);
        boxes[i]->setGeometry(i * 30, 10, 24, 16);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList tooltips{"Locked", "Stationery Pad", "Custom Icon", "Invisible", "Hide extension"};
    for (int i = 0; i < 5; ++i) {
        boxes[i]->ensureOpened();
        EXPECT_EQ(boxes[i]->Balloonhelp(), tooltips[i]);
        EXPECT_TRUE(boxes[i]->toggles());
        EXPECT_NE(boxes[i]->MixedMaskicon(), boxes[i]->MaskIcon());
    }
    // These events carry no modifier; the Option key is faked through m_keys instead.
    const auto click = [](QWidget* w) {
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
    };
    // Two clicks on the same box show that the flag sent is the new value: first on, then off.
    click(boxes[0]);
    click(boxes[0]);
    m_keys.setModifiers(Qt::AltModifier);
    click(boxes[3]);
    m_keys.setModifiers(Qt::NoModifier);
    // A value of -1 is neither on nor off, and the click that follows must send on.
    boxes[4]->setValue(-1);
    click(boxes[4]);
    click(boxes[1]);
    click(boxes[2]);
    EXPECT_EQ(m_shell.jobs, QStringList({"Lock on", "Lock off", "Invisible on", "Extension visible on",
                                         "Set stationary on", "Custom icon on"}));
}

TEST_F(AttributeButtonsTest, TheMainWindowsBoxesFollowTheDisplayAndTheTopArea)
{
    FakeWindowLevels levels;
    WindowLevels::install(&levels);
    WindowModul::EscreenSource = [] { return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000)}}; };
    globalrunning::EdialogLock = 0;
    SavedWindowSettings saved;
    Masse::eW1X = Masse::eW1Y = Masse::eW1W = Masse::ew1h = 0;
    NavigationControls made;
    class list* window = list();
    ASSERT_TRUE(window->myXZelmoArr());
    std::array<Attributecheckbox2*, 5> boxes{};
    for (int i = 0; i < 5; ++i) {
        boxes[i] = qobject_cast<Attributecheckbox2*>(window->cb()[i]);
        // Stops the test here if a box is missing or of another type, since the pointer is used
        // from the next line on.
        ASSERT_TRUE(boxes[i]) << i;
        EXPECT_EQ(boxes[i]->index(), i);
    }
    EXPECT_TRUE(qobject_cast<XXWinmenu*>(window->cb6()));
    EXPECT_TRUE(qobject_cast<XXWinmenu*>(window->cb7()));
    EXPECT_TRUE(qobject_cast<XXmenupath*>(window->XXpath()));
    EXPECT_TRUE(qobject_cast<XXfileDragger*>(window->XXdragger()));
    EXPECT_EQ(qobject_cast<XXWinmenu*>(window->cb6())->id(), 1);
    EXPECT_EQ(qobject_cast<XXWinmenu*>(window->cb7())->id(), 0);

    const auto display = [window](const FolderItem& item) {
        // The show call takes no item, so the item has to be in the array before it runs.
        window->myXZelmoArr()->setF(item);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    };
    const FolderItem hidden = file("hidden.txt");
    // With this flag set, box 3, Invisible, must come up ticked.
    ASSERT_EQ(hidden.setFinderFlags(0x4000), 0);
    const FolderItem plain = file("plain.txt");
    display(hidden);
    EXPECT_TRUE(boxes[3]->value());

    // Folded, the hidden boxes keep what they showed; unfolded, they show the item again.
    window->setTopAreaUnfolded(false);
    EXPECT_TRUE(boxes[3]->isHidden());
    display(plain);
    EXPECT_TRUE(boxes[3]->value()) << "a hidden box is not set";
    EXPECT_FALSE(boxes[0]->value());
    // Box 3 still holds the value of hidden.txt, so unfolding has to set it again from the current
    // item, or plain.txt would appear as invisible.
    window->setTopAreaUnfolded(true);
    EXPECT_FALSE(boxes[3]->isHidden());
    EXPECT_FALSE(boxes[3]->value());

    // The window goes before the levels are taken out, and they are taken out before the local
    // object ends, so no pointer to it stays installed.
    delete window;
    WindowModul::EscreenSource = nullptr;
    WindowLevels::install(nullptr);
}
