/*
 * Drives an overflow-menu button and the menus around it, from plain colour arithmetic through a
 * bare widget up to the full main window. Menus never wait for a person: a scripted chooser gets
 * its answer before the click and records what it was shown, while the shell logs the commands
 * that result. The window tests therefore queue an answer, empty the shell's log, send the mouse
 * or key event and then read both records. The bare-widget tests compare rendered pixels with the
 * button's own picture and count its paints. The last test checks that the label menu hook exists
 * only as long as the object that sets it.
 */
#include "commands/CMorebutts.h"

#include "commands/CommandControls.h"
#include "commands/LabelControls.h"
#include "commands/support/ItemFiles.h"
#include "commands/support/MenuCommandShell.h"
#include "controls/ControlHost.h"
#include "controls/HCMenu.h"
#include "infolist/PopupListbox.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "support/PaintCounter.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Records the tooltip's showing and hiding into the test's log.
class TooltipHost : public ControlHost {
public:
    // The log is held by reference, so it must be declared before the host and outlive it.
    explicit TooltipHost(QStringList& log)
        : m_log(log)
    {
        install(this);
    }
    // Uninstalls the host so that no control calls a destroyed one once the test ends.
    ~TooltipHost() override { install(nullptr); }
    void showToolTip(bool, const QString& text, int, int) override { m_log << QStringLiteral("tooltip ") + text; }
    void hideToolTip() override { m_log << QStringLiteral("tooltip hidden"); }

private:
    QStringList& m_log;
};

}

// Hover adds 30 to red and green and 20 to blue; pressed takes off 60, 60 and 40. Each channel is
// clamped on its own: grey 0x33 is 51, so hover gives 81, 81, 71 and pressed gives 0, 0, 11. Pure
// white is the exception and stays as it is, while 254, 255, 255 is darkened like any other
// colour.
TEST(CMorebutts, ColourStepsStayWithinTheirRangeAndKeepWhite)
{
    const struct {
        const char* name;
        QRgb color;
        QRgb hover;
        QRgb pressed;
    } cases[] = {
        {"white, the see-through ground", qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255)},
        {"the picture's grey", qRgb(0x33, 0x33, 0x33), qRgb(0x51, 0x51, 0x47), qRgb(0, 0, 0x0B)},
        {"near white: hover stops at 255", qRgb(240, 250, 236), qRgb(255, 255, 255), qRgb(180, 190, 196)},
        {"near black: pressed stops at 0", qRgb(10, 100, 30), qRgb(40, 130, 50), qRgb(0, 40, 0)},
        {"almost white is no white", qRgb(254, 255, 255), qRgb(255, 255, 255), qRgb(194, 195, 215)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole QRgb is compared, and qRgb sets alpha to 255, so a result that lost its
        // opacity fails too.
        EXPECT_EQ(CMorebutts::hoverColor(c.color), c.hover);
        EXPECT_EQ(CMorebutts::pressedColor(c.color), c.pressed);
    }
}

namespace {

// The button at the right end of a small window, shown.
class CMorebuttsInWindow : public testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(100, 100, 200, 60);
        // The window is the button's parent and deletes it; the fixture keeps only a plain
        // pointer.
        more = new CMorebutts(&window);
        more->setGeometry(180, 10, 19, 22);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The tests read this picture without checking it again. A failed assertion here keeps the
        // test body from running.
        ASSERT_NE(more->EIconID1, nullptr);
    }

    // Every pixel of the picture that is not its white ground shows as it is.
    void expectShowsItsPicture()
    {
        // Both images are brought to the same format so that their pixel values can be compared
        // directly. The masks below drop alpha, leaving only the colour to count.
        const QImage shown = more->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage source = more->EIconID1->pixels().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < std::min(shown.height(), source.height()); ++y) {
            for (int x = 0; x < std::min(shown.width(), source.width()); ++x) {
                // White stands for see-through, so what appears there comes from the window behind
                // and says nothing about the picture.
                if ((source.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu)
                    continue;
                EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFFu, source.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
            }
        }
    }

    QWidget window;
    CMorebutts* more = nullptr;
};

}

TEST_F(CMorebuttsInWindow, ThePressHidesTheTooltipShowsThePressedLookAndAsksForTheMenu)
{
    QStringList log;
    TooltipHost host(log);
    EXPECT_EQ(more->Balloonhelp(), QStringLiteral("Others..."));

    QImage lookAtMenu;
    // Runs while the press is still being handled, which is the only moment the pressed look can
    // be grabbed; after the release the plain picture is back.
    more->NshowMenu = [&] {
        log << QStringLiteral("menu");
        lookAtMenu = more->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };

    // Hovering lifts the picture; its tooltip follows the delay.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(185, 15));
    QCoreApplication::sendEvent(more, &enter);
    EXPECT_EQ(more->Estate, QStringLiteral("over"));
    ASSERT_NE(more->ttimer(), nullptr);
    // Firing the timer by hand brings up the tooltip without waiting for its delay.
    more->hoverTimerFired(*more->ttimer());
    ASSERT_NE(more->buffer, nullptr);

    QTest::mousePress(more, Qt::LeftButton, {}, QPoint(5, 5));
    // Only the last three entries are fixed, since hovering may log others first. The size check
    // keeps the start index passed to mid from going negative.
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.mid(log.size() - 3), (QStringList{"tooltip Others...", "tooltip hidden", "menu"}));

    // What the button shows while the menu is up: its picture darkened, the white ground left
    // out (the window shows through).
    ASSERT_FALSE(lookAtMenu.isNull());
    const QImage source = more->EIconID1->pixels().convertToFormat(QImage::Format_ARGB32);
    // Counts the pixels really compared. Without it, an all-white picture would skip every
    // comparison and the test would pass having shown nothing.
    int darkened = 0;
    for (int y = 0; y < std::min(lookAtMenu.height(), source.height()); ++y) {
        for (int x = 0; x < std::min(lookAtMenu.width(), source.width()); ++x) {
            const QRgb before = source.pixel(x, y);
            if ((before & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            EXPECT_EQ(lookAtMenu.pixel(x, y) & 0xFFFFFFu, CMorebutts::pressedColor(before) & 0xFFFFFFu) << x << "," << y;
            ++darkened;
        }
    }
    EXPECT_GT(darkened, 0);
    // Let go, it shows its picture as it is.
    QTest::mouseRelease(more, Qt::LeftButton, {}, QPoint(5, 5));
    expectShowsItsPicture();
}

TEST_F(CMorebuttsInWindow, AtRestTheRowsAskToRestDrawNothingAfterAHoverItDrawsAtOnce)
{
    // Delivers the paints still pending from showing the window, which would otherwise be counted
    // as the button's own.
    QCoreApplication::processEvents();
    PaintCounter counter(more);

    for (int i = 0; i < 3; ++i)
        more->Mbuttnormal();
    // A repaint requested through update() arrives only with the event loop, so the loop must run
    // before zero paints means anything.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // Lifted by the mouse, the rest is drawn before the call returns.
    more->MbuttMouseover();
    // The hover may paint more than once, so its total becomes the base for the next count.
    const int afterHover = counter.paints;
    EXPECT_GE(afterHover, 1);
    more->Mbuttnormal();
    // No events are processed in between, so the one extra paint must have happened inside the
    // call. The picture is checked afterwards because grab() renders the button again.
    EXPECT_EQ(counter.paints, afterHover + 1);
    expectShowsItsPicture();
}

namespace {

// The main window with the command floor's controls, on a stored row the test chooses.
class CommandRowInWindowTest : public ItemFiles<MainWindowTest> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        CommandButtonRow::install(&m_row);
        // This value is global and shared with other tests, so it is kept here and put back in
        // TearDown.
        m_savedLast = Masse::ESymbolLastitem;
        CommandButtonRow::Slots ids;
        // Slots beyond the chosen row hold 999, so the array has no uninitialised entries.
        ids.fill(999);
        const int row[] = {35, 1, 3, 5, 9, 12, 23, 7, 41, 33, 31};
        std::copy(std::begin(row), std::end(row), ids.begin());
        m_row.setESymbolArray(ids);
        // An index, not a count: the row has 11 entries, so the last one is 10.
        Masse::ESymbolLastitem = int(std::size(row)) - 1;
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        Masse::ESymbolLastitem = m_savedLast;
    }

    CommandControls m_controls;
    MenuCommandShell m_shell;
    ScriptedMenuChooser m_chooser;
    // Refers to m_chooser and so must be declared after it; members are destroyed in reverse
    // order, which ends the installation first.
    MenuChooser::Installed m_installed{m_chooser};
    CommandButtonRow m_row;
    int m_savedLast = 0;
};

}

TEST_F(CommandRowInWindowTest, ThePressedStripRunsTheOverflowMenuWithItsSubmenus)
{
    class list* w = list();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // At the minimum width the row no longer fits, and the refresh then has to bring up the
    // overflow button. The assertions below confirm this before anything is clicked.
    w->resize(list::kMinWidth, w->height());
    w->refreshmorebutts();
    auto* more = dynamic_cast<CMorebutts*>(w->morebutts());
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->win(), 1);
    ASSERT_FALSE(more->isHidden());
    // The length is given because the bytes contain zeros; without it the array would end after
    // the first four.
    const FolderItem photo = file(QStringLiteral("photo.jpg"), QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
    const FolderItem other = file(QStringLiteral("other.txt"), "x");
    w->myXZelmoArr()->fill({photo, other});

    const struct {
        const char* name;
        QStringList path;
        QStringList calls;
        int current;
    } cases[] = {
        {"a lossless JPEG command with its code", {"Lossless JPEG Transformation", "Rotate 90º Clockwise"},
         {"MFileCommand(Rotate 90º Clockwise,10,)"}, 0},
        {"a cut-off button's command", {"Move to Trash"}, {"MFileCommand(Move to Trash,0,)"}, 0},
        {"an item of the set is shown, not sent", {"Choose item", "other.txt"}, {}, 1},
    };
    // The cases share one item set and run in order. The one that moves the current item to 1
    // comes last, because the others expect it still at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer has to be queued before the press, since the menu opens and closes while the
        // click is handled. Taking the shell's log drops calls left over from the previous case.
        m_chooser.answerWithPath(c.path);
        m_shell.take();
        QTest::mousePress(more, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(more, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(m_shell.take().filter(QStringLiteral("MFileCommand")), c.calls);
        EXPECT_EQ(w->myXZelmoArr()->curri(), c.current);
    }
    // The submenus came from the strip: the JPEG commands enabled for a JPEG, the items listed.
    const auto& entries = m_chooser.showings().back().entries;
    const auto jpeg = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
        return e.text == QLatin1String("Lossless JPEG Transformation");
    });
    // The iterator is dereferenced next, so a missing entry must stop the test here.
    ASSERT_NE(jpeg, entries.end());
    ASSERT_GE(jpeg->submenu.size(), 3u);
    EXPECT_FALSE(jpeg->submenu[0].enabled);
    EXPECT_TRUE(jpeg->submenu[2].enabled);
    const auto items = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
        return e.text == QLatin1String("Choose item");
    });
    ASSERT_NE(items, entries.end());
    ASSERT_EQ(items->submenu.size(), 2u);
    EXPECT_EQ(items->submenu[1].text, QStringLiteral("other.txt"));
}

TEST_F(CommandRowInWindowTest, AContextualClickOnTheBackgroundOpensTheFileCommandMenuAtTheMouse)
{
    class list* w = list();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const FolderItem plain = file(QStringLiteral("plain.txt"), "x");
    w->myXZelmoArr()->fill({plain});

    // A point no control covers.
    QPoint background(-1, -1);
    // Searches upwards from the bottom edge, testing every third pixel of a row, until a point has
    // no child widget. The inner break leaves x at 1 or more, which ends the outer loop as well.
    for (int y = w->height() - 1; y > 0 && background.x() < 0; --y) {
        for (int x = 1; x < w->width(); x += 3) {
            if (!w->childAt(x, y)) {
                background = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_GE(background.x(), 0);

    const struct {
        const char* name;
        // Control-click is the left button with MetaModifier, because Qt reports the Control key
        // that way on macOS.
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        QStringList path;
        QStringList calls;
    } cases[] = {
        {"the secondary button", Qt::RightButton, {}, {"Show in Finder"}, {"MFileCommand(Show in Finder,0,)"}},
        {"Control-click", Qt::LeftButton, Qt::MetaModifier, {"Delete"}, {"MFileCommand(Delete,0,)"}},
        {"a label from Colors", Qt::RightButton, {}, {"Colors", "Without"}, {"MfileExeBatch(Change label,0,0)"}},
        {"a plain click opens nothing", Qt::LeftButton, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t shown = m_chooser.showings().size();
        // A plain click should open no menu, so no answer is queued that a later case could pick
        // up.
        if (!c.path.isEmpty())
            m_chooser.answerWithPath(c.path);
        m_shell.take();
        QTest::mousePress(w, c.button, c.keys, background);
        QTest::mouseRelease(w, c.button, c.keys, background);
        // Case is ignored because the label command is logged as MfileExeBatch and the others as
        // MFileCommand.
        EXPECT_EQ(m_shell.take().filter(QStringLiteral("MFile"), Qt::CaseInsensitive), c.calls);
        if (c.calls.isEmpty()) {
            EXPECT_EQ(m_chooser.showings().size(), shown);
            continue;
        }
        ASSERT_EQ(m_chooser.showings().size(), shown + 1);
        EXPECT_EQ(m_chooser.showings().back().point, w->mapToGlobal(background));
    }
}

TEST_F(CommandRowInWindowTest, TheKeysTheFileCommandMenuShowsRunItsCommandsInTheWindow)
{
    class list* w = list();
    w->show();
    w->activateWindow();
    // Qt gives keyboard focus and shortcuts to the active window, so activation has to be complete
    // before the keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->setFocus();
    const struct {
        const char* name;
        bool item;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList calls;
    } cases[] = {
        {"Ctrl+Backspace", true, Qt::Key_Backspace, Qt::ControlModifier, {"MFileCommand(Move to Trash,0,)"}},
        {"Ctrl+Alt+Backspace", true, Qt::Key_Backspace, Qt::ControlModifier | Qt::AltModifier, {"MFileCommand(Delete,0,)"}},
        {"Ctrl+E", true, Qt::Key_E, Qt::ControlModifier, {"MFileCommand(Eject Volume,0,)"}},
        {"Backspace alone is no command", true, Qt::Key_Backspace, Qt::NoModifier, {}},
        {"with nothing selected the entries are disabled", false, Qt::Key_Backspace, Qt::ControlModifier, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.item)
            w->myXZelmoArr()->fill({file(QStringLiteral("plain.txt"), "x")});
        else
            w->myXZelmoArr()->null();
        // Emptied after the set is changed, so calls caused by filling or clearing it are not
        // taken for the key's.
        m_shell.take();
        QTest::keyClick(w, c.key, c.modifiers);
        EXPECT_EQ(m_shell.take().filter(QStringLiteral("MFile"), Qt::CaseInsensitive), c.calls);
    }
}

TEST(LabelControls, TheInfoListsLabelRowOpensTheLabelMenuWhileTheyLive)
{
    EXPECT_FALSE(PopupListbox::labelMenu);
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    {
        // The inner scope ends the object's life before the test does, so the final check can see
        // the hook removed.
        LabelControls controls;
        ASSERT_TRUE(PopupListbox::labelMenu);
        chooser.answerWithPath({QStringLiteral("Without")});
        EXPECT_EQ(PopupListbox::labelMenu(QPoint(30, 40), FolderItem()), QStringLiteral("0"));
        ASSERT_EQ(chooser.showings().size(), 1u);
        EXPECT_EQ(chooser.showings().back().point, QPoint(30, 40));
        chooser.answerNothing();
        // A menu closed without a choice gives -1, which must stay distinct from 0, the answer for
        // removing the label.
        EXPECT_EQ(PopupListbox::labelMenu(QPoint(30, 40), FolderItem()), QStringLiteral("-1"));
    }
    EXPECT_FALSE(PopupListbox::labelMenu);
}
