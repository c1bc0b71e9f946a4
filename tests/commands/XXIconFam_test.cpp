#include "commands/XXIconFam.h"

#include "foundation/globalrunning.h"
#include "inspector/support/DisplayFixture.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The icon-family window as the icon tools would drive it, recording the button's calls.
class RecordingPopup : public IconFamilyPopup {
public:
    RecordingPopup() { install(this); }
    // Like the window, which tells its button when it goes.
    ~RecordingPopup() override
    {
        // Tells the button only if it still refers to this window; after popupClosed or a failed
        // press there is nothing to report.
        if (shownFor && shownFor->iconwindowref == this)
            shownFor->popupClosed();
    }
    bool mshowicons(XXIconFam& button, int x, int y, const FolderItem& item) override
    {
        calls << QStringLiteral("show %1").arg(item.Name());
        at = QPoint(x, y);
        shownFor = &button;
        return true;
    }
    void update() override { calls << QStringLiteral("update"); }
    void up() override { calls << QStringLiteral("up"); }
    bool mouseOver() const override { return over; }
    void stayOpenUntilFocusLost() override { calls << QStringLiteral("stay"); }
    void close() override { calls << QStringLiteral("close"); }

    QStringList calls;
    QPoint at;
    XXIconFam* shownFor = nullptr;
    // The answer mouseOver gives, set by a test before the release.
    bool over = false;
};

class XXIconFamTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The function captures the fixture, so TearDown clears it again. Time stands still unless
        // a test adds to m_ticks.
        XXIconFam::tickCount = [this] { return m_ticks; };
        globalrunning::EdialogLock = 0;
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(100, 50, 200, 120);
        m_button = new XXIconFam(m_window.get());
        m_button->setGeometry(0, 93, 16, 16);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // The press takes the item on display, so one has to be set and shown before any test
        // clicks.
        m_set->setF(file("shown.icns"));
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    }
    void TearDown() override
    {
        m_window.reset();
        XXIconFam::tickCount = nullptr;
        globalrunning::EdialogLock = 0;
        DisplayTest::TearDown();
    }

    qint64 m_ticks = 1000;
    std::unique_ptr<QWidget> m_window;
    XXIconFam* m_button = nullptr;
};

}

TEST_F(XXIconFamTest, OpensWithTheLookOfAnIconFamilyButton)
{
    EXPECT_EQ(m_button->Balloonhelp(), QStringLiteral("Icon family"));
    EXPECT_EQ(m_button->Arrow(), 21);
    EXPECT_EQ(m_button->ButtonType(), 3);
    EXPECT_EQ(m_button->iconalign(), 2);
    EXPECT_TRUE(m_button->MaskIcon());
}

// The limits are inclusive. From (8, 8) to (10, 6) is 2 pixels each way and still a click, while
// (11, 8) is 3 and a drag; 60 ticks still count as quick, 61 do not. A release over the window
// ends in up, however short the press was.
TEST_F(XXIconFamTest, AQuickClickLeavesTheWindowOpenAndADragCopiesTheIcon)
{
    const struct {
        const char* name;
        QPoint moveTo;
        qint64 heldTicks;
        bool overWindow;
        QStringList calls;
        bool staysOpen;
    } cases[] = {
        {"click", {8, 8}, 10, false, {"show shown.icns", "stay"}, true},
        {"moved exactly 2 pixels", {10, 6}, 10, false, {"show shown.icns", "update", "stay"}, true},
        {"moved 3 pixels", {11, 8}, 10, false, {"show shown.icns", "update", "up"}, false},
        {"held 60 ticks", {8, 8}, 60, false, {"show shown.icns", "stay"}, true},
        {"held 61 ticks", {8, 8}, 61, false, {"show shown.icns", "up"}, false},
        {"released over the window", {8, 8}, 10, true, {"show shown.icns", "up"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPopup popup;
        popup.over = c.overWindow;
        globalrunning::EdialogLock = 0;
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(8, 8));
        // Moving to the same place is left out, because a move would add an "update" the case does
        // not expect.
        if (c.moveTo != QPoint(8, 8))
            QTest::mouseMove(m_button, c.moveTo);
        // Time advances between press and release, which is the span the button measures.
        m_ticks += c.heldTicks;
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, c.moveTo);
        EXPECT_EQ(popup.calls, c.calls);
        // The button is 16 pixels high, so the window starts 3 pixels above its lower edge.
        EXPECT_EQ(popup.at, m_button->mapToGlobal(QPoint(0, 13)));
        EXPECT_EQ(popup.shownFor, m_button);
        EXPECT_EQ(m_button->iconwindowref != nullptr, c.staysOpen);
        EXPECT_EQ(globalrunning::EdialogLock, c.staysOpen ? 2 : 0);
        // Ends the open state before the next case, which has its own window.
        m_button->popupClosed();
    }
}

TEST_F(XXIconFamTest, ANewPressClosesTheWindowStillOpen)
{
    RecordingPopup popup;
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(m_button->iconwindowref);
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(8, 8));
    // The second press closes the old window before it shows the new one, all before the button is
    // released.
    EXPECT_EQ(popup.calls, QStringList({"show shown.icns", "stay", "close", "show shown.icns"}));
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(8, 8));
}

TEST_F(XXIconFamTest, WithoutAnItemOrAWindowThePressOnlyBeeps)
{
    {
        // No icon tools: nothing to show the family in.
        QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_EQ(m_beep.count, 1);
        EXPECT_FALSE(m_button->iconwindowref);
    }
    RecordingPopup popup;
    // The file disappears after it was put on display, so the press has to notice that by itself.
    // The window is installed but must not be asked to show anything.
    ASSERT_TRUE(QFile::remove(workPath("shown.icns")));
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(8, 8));
    // Two in total, as the count also includes the press without a window.
    EXPECT_EQ(m_beep.count, 2);
    EXPECT_TRUE(popup.calls.isEmpty());
    EXPECT_FALSE(m_button->iconwindowref);
}
