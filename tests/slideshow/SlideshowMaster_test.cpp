/*
 * Opens the slideshow's control panel for real, clicks its buttons, sliders and triangles, and
 * checks what reaches the Masse settings, the step timer and the shown item. The settings are
 * shared static state: a test writes them before open() to choose how the panel starts, or
 * afterwards to see whether the panel picks the change up. Pop-up menus and the colour chooser are
 * scripted, so an answer has to be queued before the call that opens the menu. Comment writes go
 * to a store in memory, which keeps them in order for comparison.
 */
#include "slideshow/SlideshowMaster.h"

#include "controls/CSlider.h"
#include "controls/CommentClass.h"
#include "controls/StaticText11p.h"
#include "controls/StaticTextClass.h"
#include "controls/TembrySimplePictureButton.h"
#include "filesystem/FinderCommentStore.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/support/DisplayFixture.h"
#include "desktop/ColorChooser.h"
#include "desktop/MenuChooser.h"
#include "platform/Timer.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "slideshow/SlideshowMenus.h"
#include "slideshow/support/SlideshowFixture.h"
#include "windows/WindowParking.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Keeps comment writes in memory. It registers itself on construction, so a test creates it before
// anything is saved.
class MemoryCommentStore : public FinderCommentStore {
public:
    MemoryCommentStore() { install(this); }
    int setComment(const FolderItem& item, const QString& comment) override
    {
        // One string per write, such as "a.txt: typed for a", lets a single comparison check item,
        // text, order and number of writes.
        writes << item.Name() + QStringLiteral(": ") + comment;
        return 0;
    }
    QStringList writes;
};

// Answers a colour request at once with a preset colour, without opening a dialog.
class SetColorChooser : public ColorChooser {
public:
    SetColorChooser() { install(this); }
    QColor choose(const QColor& initial, const QString&) override
    {
        // Kept so that a test can check which colour the panel passed in as the starting one.
        offered = initial;
        return answer.isValid() ? answer : initial;   // invalid: the user cancelled
    }
    // A default-constructed QColor is invalid, so leaving this unset plays the cancel case.
    QColor answer;
    QColor offered;
};

// Delivers the event synchronously, so its effects can be checked on the next line. The changed
// button is fixed to the left one, which suits presses and releases; a move needs Qt::NoButton, so
// the drag test builds its own event.
void sendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    // The sum is a screen position only when w is itself a window, since local is then measured
    // from the window's corner.
    const QPoint global = QPoint(WindowParking::windowLeft(w), WindowParking::windowTop(w)) + local;
    QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Flattens a menu to its captions, with "-" for a separator, so one list comparison checks order
// and grouping too.
QStringList texts(const ScriptedMenuChooser::Showing& showing)
{
    QStringList out;
    for (const auto& e : showing.entries)
        out << (e.separator ? QStringLiteral("-") : e.text);
    return out;
}

}

// A panel with no presentation window over the program's item set of three files.
class SlideshowMasterTest : public SlideshowItemsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the items and the model used by the tests come from it.
        SlideshowItemsTest::SetUp();
        // The settings outlive a test, so each one the tests lean on gets a known value here.
        Masse::ESlideshowautostart = false;
        Masse::ESlideshowShowControl = true;
        Masse::Eslideshowshowcomment = true;
        Masse::ESlideshowCanvasSize = 50;
        Masse::Eslideshowtransparency = 0;
        Masse::EslideshowTimerPeriod = 2;
        Masse::EslideshowRepeat = false;
        Masse::EslideshowScreen = 0;
        // Offsets from the available area put the panel on the main screen wherever that screen's
        // origin lies, so it opens exactly at the stored place.
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        Masse::EslideshowPanelX = a.x() + 200;
        Masse::EslideshowPanelY = a.y() + 150;
        // Marks a presentation as running although none has a window here; with 0 a timer firing
        // does nothing.
        AreaLayoutModel::current().setEzuS(1);
    }
    void TearDown() override
    {
        // Closing again is harmless for a test that already closed the panel but did not delete
        // it.
        if (panel)
            panel->closePanel();
        // Null if the test deleted the panel itself, and deleting null does nothing. The panel
        // goes before the base fixture takes its items down.
        delete panel.data();
        SlideshowItemsTest::TearDown();
    }
    // Overwrites the pointer without deleting what it held, so a test that opens a second panel
    // must close and delete the first one.
    SlideshowMaster& open()
    {
        panel = new SlideshowMaster(nullptr);
        panel->openPanel();
        return *panel;
    }

    // Becomes null by itself when the panel is deleted, which is what TearDown relies on.
    QPointer<SlideshowMaster> panel;
    ScriptedMenuChooser menus;
    // Holds on to menus, so it must be declared after it: members are destroyed in reverse order,
    // and this one has to go first.
    MenuChooser::Installed menusInstalled{menus};
};

// The heights add up from two sections: the playback row takes 28 and the comment section 46. From
// the full 141, dropping the comment gives 95, dropping the row 113, and dropping both 67.
TEST_F(SlideshowMasterTest, FormsGiveTheFourHeights)
{
    const struct {
        bool control;
        bool comment;
        int height;
        // Depends on the playback row alone: 106 with it, 78 without, the same 28 as in the
        // height.
        int fieldTop;
    } forms[] = {
        {true, true, 141, 106},
        {true, false, 95, 106},
        {false, true, 113, 78},
        {false, false, 67, 78},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(testing::Message() << "full " << f.control << " comment " << f.comment);
        Masse::ESlideshowShowControl = f.control;
        Masse::Eslideshowshowcomment = f.comment;
        SlideshowMaster& p = open();
        EXPECT_EQ(p.width(), 219);
        EXPECT_EQ(p.height(), f.height);
        // The playback row comes and goes; the comment section moves with it.
        for (QWidget* w : {static_cast<QWidget*>(p.Play), static_cast<QWidget*>(p.Anfang),
                           static_cast<QWidget*>(p.doloop), static_cast<QWidget*>(p.tp)})
            EXPECT_EQ(w->isVisible(), f.control);
        // The field is placed even while comments are off, so the rows with a hidden comment
        // section expect a position too.
        EXPECT_EQ(p.ClipS->y(), f.fieldTop);
        // The comment triangle keeps 26 above the field: 80 with the playback row, 52 without.
        EXPECT_EQ(p.Compop->y(), f.fieldTop - 26);
        // The top row and the item row never move.
        EXPECT_EQ(p.screenchooser->geometry(), QRect(104, 18, 18, 12));
        EXPECT_EQ(p.popT->geometry(), QRect(169, 36, 36, 16));
        p.closePanel();
        // The next open() would only drop the pointer, leaving this panel alive.
        delete panel.data();
    }

    // The triangles switch the forms on a shown panel.
    Masse::ESlideshowShowControl = true;
    // Starts from the form that is 95 high. The first click takes off the playback row, 95 - 28 =
    // 67, and the second adds the comment section, 67 + 46 = 113.
    Masse::Eslideshowshowcomment = false;
    SlideshowMaster& p = open();
    QTest::mouseClick(p.Playpop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Masse::ESlideshowShowControl);
    EXPECT_EQ(p.height(), 67);
    QTest::mouseClick(p.Compop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Masse::Eslideshowshowcomment);
    EXPECT_EQ(p.height(), 113);
}

// 73 and 30 differ from the values in SetUp, so a slider that ignored its setting would be
// noticed.
TEST_F(SlideshowMasterTest, SlidersOpenAtTheirSettingsAndStoreWhatTheySet)
{
    Masse::ESlideshowCanvasSize = 73;
    Masse::Eslideshowtransparency = 30;
    SlideshowMaster& p = open();
    EXPECT_EQ(p.Slide->Value(), 73);
    EXPECT_EQ(p.transparencyb->Value(), 30);
    EXPECT_GT(p.Slide->PValue(), 0);

    p.Slide->SetValue(40);
    // Raised by hand, so the test does not depend on SetValue raising it.
    p.Slide->events.ValueChanged();
    p.transparencyb->SetValue(10);
    p.transparencyb->events.ValueChanged();
    EXPECT_EQ(Masse::ESlideshowCanvasSize, 40);
    EXPECT_EQ(Masse::Eslideshowtransparency, 10);
}

// Covers both ways a typed comment gets saved: the item changing under the field, and the field
// being left.
TEST_F(SlideshowMasterTest, TypedCommentIsSavedToItsItemBeforeTheNextIsShown)
{
    MemoryCommentStore store;
    SlideshowMaster& p = open();
    ASSERT_TRUE(p.ClipS->isVisible());
    // A click on the view ClipS swaps it for the editable field ClipT.
    QTest::mouseClick(p.ClipS, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(p.ClipT->isVisible());
    EXPECT_FALSE(p.ClipS->isVisible());
    p.ClipT->textEdit()->insertPlainText(QStringLiteral("typed for a"));

    // Auto-advance shows the next item while the field still has the focus.
    p.timer().mdostep(1);
    EXPECT_EQ(m_model.shownItem(), items[1]);
    // Comparing the whole list shows that there was exactly one write and that it went to the item
    // being left, not to the new one.
    EXPECT_EQ(store.writes, QStringList{QStringLiteral("a.txt: typed for a")});
    // The field now belongs to the second item, so the next text typed must be saved there.
    EXPECT_EQ(p.ClipT->shownItem(), items[1]);

    // Leaving the field shows the view again with the field's text.
    p.ClipT->textEdit()->insertPlainText(QStringLiteral("for b"));
    p.setFocus();
    // Saving and the signal are driven by hand, so the result does not hang on the platform
    // delivering a real focus change.
    p.ClipT->savecomment();
    emit p.ClipT->Lostfocus();
    EXPECT_FALSE(p.ClipT->isVisible());
    EXPECT_EQ(p.ClipS->text(), QStringLiteral("for b"));
    // Only the last write is compared, so a further write caused by setFocus() would not fail the
    // test.
    EXPECT_EQ(store.writes.last(), QStringLiteral("b.txt: for b"));
}

TEST_F(SlideshowMasterTest, DraggedByItsBackgroundAndKeptOnAVisibleScreen)
{
    SlideshowMaster& p = open();
    const QPoint start(WindowParking::windowLeft(&p), WindowParking::windowTop(&p));
    EXPECT_EQ(start, QPoint(Masse::EslideshowPanelX, Masse::EslideshowPanelY));

    // The grabbed point stays under the mouse; the release stores the place.
    const QPoint grab(6, 4);
    sendMouse(&p, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    // With the available area at 0,0 the panel starts at 200,150 and the mouse goes to 326,199.
    // Taking off the grab point 6,4 puts the window at 320,195, which is start plus 120,45.
    const QPoint global = start + grab + QPoint(120, 45);
    // Qt reports a move with no changed button and the held one in the button state. The local
    // point stays at the grab; the global one carries the movement.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab), QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &move);
    // On a release the left button is the changed one and is no longer among those held down.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(grab), QPointF(global), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&p, &up);
    const QPoint moved = start + QPoint(120, 45);
    EXPECT_EQ(QPoint(WindowParking::windowLeft(&p), WindowParking::windowTop(&p)), moved);
    EXPECT_EQ(QPoint(Masse::EslideshowPanelX, Masse::EslideshowPanelY), moved);
    p.closePanel();
    delete panel.data();

    // A place on no screen opens on the main screen, and that place is stored.
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    Masse::EslideshowPanelX = -30000;
    Masse::EslideshowPanelY = 40000;
    SlideshowMaster& lost = open();
    // The fallback place is 10 right of and 30 below the corner of the main screen's available
    // area.
    const QPoint expected(a.x() + 10, a.y() + 30);
    EXPECT_EQ(QPoint(WindowParking::windowLeft(&lost), WindowParking::windowTop(&lost)), expected);
    EXPECT_EQ(QPoint(Masse::EslideshowPanelX, Masse::EslideshowPanelY), expected);
}

TEST_F(SlideshowMasterTest, ButtonsStepPlayAndRepeat)
{
    Masse::ESlideshowautostart = true;
    SlideshowMaster& p = open();
    // Autostart: playing, the button shows pause.
    EXPECT_EQ(p.timer().state(), Slideshowtimer::State::Playing);
    EXPECT_TRUE(p.Play->state());
    QTest::mouseClick(p.Play, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.timer().state(), Slideshowtimer::State::Stopped);
    EXPECT_FALSE(p.Play->state());

    // The rows build on each other: each click starts from the item the previous row left, and the
    // beeps are a running total. From item 2, "last" has nowhere to go, so the item stays and the
    // total rises to 1.
    const struct {
        const char* what;
        TembrySimplePictureButton* button;
        int shown;
        int beeps;
    } clicks[] = {
        {"next", p.vor, 1, 0},
        {"last", p.ende, 2, 0},
        {"last again beeps", p.ende, 2, 1},
        {"back", p.zurueck, 1, 1},
        {"first", p.Anfang, 0, 1},
        {"first again beeps", p.Anfang, 0, 2},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(c.button, Qt::LeftButton, {}, QPoint(5, 5));
        // An item outside the list gives -1, which matches no row.
        EXPECT_EQ(int(items.indexOf(m_model.shownItem())), c.shown);
        EXPECT_EQ(m_beep.count, c.beeps);
    }

    // The last-item button acts on a release outside it too.
    QTest::mousePress(p.ende, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(p.ende, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(m_model.shownItem(), items[2]);

    QTest::mouseClick(p.doloop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Masse::EslideshowRepeat);
    EXPECT_TRUE(p.doloop->state());
    QTest::mouseClick(p.doloop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Masse::EslideshowRepeat);
    EXPECT_FALSE(p.doloop->state());

    // The auto-play switch is the program's.
    Masse::EAutoplay = 0;
    QTest::mouseClick(p.AutoPlay, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Masse::EAutoplay, 1);
    EXPECT_TRUE(p.AutoPlay->state());
    Masse::EAutoplay = 0;
    // The setting was written directly, not through the button, so the panel has to be told to
    // redraw from it.
    p.redrawAutoplayButtons();
    EXPECT_FALSE(p.AutoPlay->state());
}

TEST_F(SlideshowMasterTest, StepTimeMenuOffersTheEighteenTimes)
{
    SlideshowMaster& p = open();
    // Every second up to 11, then only 15, 20, 25, 30, 45 and 60; the 13 used below falls into the
    // gap.
    const QStringList times{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "15", "20", "25", "30", "45", "60"};

    // Stored 2: that entry carries the bullet; dismissed, nothing changes.
    menus.answerNothing();
    p.steptimeMenu();
    ASSERT_EQ(menus.showings().size(), 1u);
    EXPECT_EQ(texts(menus.showings().back()), times);
    // Marked with the bullet.
    for (const auto& e : menus.showings().back().entries)
        EXPECT_EQ(e.mark == StringKonstanten::kCheckMark, e.text == QStringLiteral("2")) << e.text.toStdString();
    EXPECT_EQ(Masse::EslideshowTimerPeriod, 2);

    // A stored time not offered marks nothing; the read-out still shows it.
    Masse::EslideshowTimerPeriod = 13;
    menus.answerNothing();
    p.steptimeMenu();
    for (const auto& e : menus.showings().back().entries)
        EXPECT_NE(e.mark, StringKonstanten::kCheckMark) << e.text.toStdString();
    // The setting became 13 after the panel opened, so even a dismissed menu refreshes the
    // read-out.
    EXPECT_EQ(p.tp->text(), QStringLiteral("13"));

    // Chosen while playing: stored, shown, and the armed timer takes it at once.
    Masse::EslideshowTimerPeriod = 2;
    // Arms the timer with the 2 seconds just stored, so the choice of 0 has a running period to
    // replace.
    p.timer().togglePlay();
    menus.answerWithPath({QStringLiteral("0")});
    p.steptimeMenu();
    EXPECT_EQ(Masse::EslideshowTimerPeriod, 0);
    EXPECT_EQ(p.tp->text(), QStringLiteral("0"));
    // Stops the test here if nothing is armed, since the next line dereferences the pointer.
    ASSERT_NE(p.timer().armedTimer(), nullptr);
    EXPECT_EQ(p.timer().armedTimer()->period(), 200);
}

TEST_F(SlideshowMasterTest, ScreenMenuListsTheScreensAndItsOptions)
{
    SlideshowMaster& p = open();
    // The expected list is built from the screens of the machine, so the test holds for one screen
    // or several.
    const int screens = int(QGuiApplication::screens().size());
    QStringList expected;
    for (int i = 1; i <= screens; ++i)
        expected << QStringLiteral("Screen %1").arg(i);
    expected << "-" << "Choose background color..." << "Choose text color..." << "-" << "Show name"
             << "Show comment" << "Hide other windows" << "Autostart" << "Load Original If Necessary" << "-"
             << "Close Presentation";

    // A stored screen that is no longer there marks none.
    for (const int stored : {0, screens}) {
        SCOPED_TRACE(stored);
        Masse::EslideshowScreen = stored;
        menus.answerNothing();
        p.screenchooserMenu();
        const auto& entries = menus.showings().back().entries;
        EXPECT_EQ(texts(menus.showings().back()), expected);
        EXPECT_EQ(entries[0].checked, stored == 0);
    }

    // Each option flips its setting, and the menu marks it after.
    struct Option {
        QString caption;
        bool* setting;
    };
    for (const Option& o : {Option{"Show name", &Masse::EslideshowShowName},
                            Option{"Show comment", &Masse::Eslideshowshowcomment},
                            Option{"Hide other windows", &Masse::ESlideshowHideWins},
                            Option{"Autostart", &Masse::ESlideshowautostart},
                            Option{"Load Original If Necessary", &Masse::ESlideshowloadOriginalifNecessary}}) {
        SCOPED_TRACE(o.caption.toStdString());
        // Both starting values are tried, so a menu command that merely set or cleared its setting
        // would fail.
        for (const bool before : {false, true}) {
            *o.setting = before;
            menus.answerWithPath({o.caption});
            p.screenchooserMenu();
            EXPECT_EQ(*o.setting, !before);
        }
    }
    // "Show comment" shows the field with its setting, and the panel grows by its section.
    Masse::Eslideshowshowcomment = false;
    // Brings the panel to the form without comments, 95 high, so the 141 below shows growth by 46.
    p.renewcontrols();
    menus.answerWithPath({QStringLiteral("Show comment")});
    p.screenchooserMenu();
    EXPECT_TRUE(p.ClipT->isVisible());
    EXPECT_EQ(p.height(), 141);
}

TEST_F(SlideshowMasterTest, ColoursComeFromTheChooserAndACancelKeepsThem)
{
    SetColorChooser colors;
    SlideshowMaster& p = open();
    // Written after the panel opened: the colour offered must be the setting at the moment of the
    // choice.
    Masse::EslideshowBackcolor = QColor(1, 2, 3);
    Masse::EslideshowScolor = QColor(4, 5, 6);
    const struct {
        QString caption;
        QColor* setting;
        QColor before;
        QColor answer;
        QColor after;
    } cases[] = {
        {"Choose background color...", &Masse::EslideshowBackcolor, QColor(1, 2, 3), QColor(200, 10, 10), QColor(200, 10, 10)},
        {"Choose text color...", &Masse::EslideshowScolor, QColor(4, 5, 6), QColor(), QColor(4, 5, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        colors.answer = c.answer;
        menus.answerWithPath({c.caption});
        p.screenchooserMenu();
        // The chooser must start from the current colour. In the second row it answers with an
        // invalid colour, so choose() hands back 4,5,6 and the setting keeps its value.
        EXPECT_EQ(colors.offered, c.before);
        EXPECT_EQ(*c.setting, c.after);
    }
}

TEST_F(SlideshowMasterTest, ClosePresentationStopsAndClosesOnce)
{
    // Playing from the start means there is a timer for the close to stop.
    Masse::ESlideshowautostart = true;
    SlideshowMaster& p = open();
    EXPECT_EQ(SlideshowMaster::current(), &p);
    menus.answerWithPath({QStringLiteral("Close Presentation")});
    p.screenchooserMenu();
    // The panel is no longer current but the object still exists; p stays usable until TearDown
    // deletes it.
    EXPECT_EQ(SlideshowMaster::current(), nullptr);
    EXPECT_FALSE(Masse::ESlideshowPlaystat);
    EXPECT_FALSE(p.isVisible());
    // A second close, as the window's own close event makes, does nothing more.
    p.closePanel();
    p.close();
    EXPECT_EQ(p.timer().armedTimer(), nullptr);
}

TEST_F(SlideshowMasterTest, ItemPopUpListsTheFilesThereAndShowsTheChosenOne)
{
    const FolderItem utf = file(QStringLiteral("Grüße ☃.txt"));
    const FolderItem gone = file(QStringLiteral("gone.txt"));
    // Set indexes are a.txt 0, gone.txt 1, the UTF-8 name 2 and c.txt 3. The missing file gets no
    // menu row, so rows and set indexes part after the first entry.
    m_set->fill({items[0], gone, utf, items[2]});
    m_set->setCurri(2);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, false, false, false);
    // Removed only after the set was filled, so the set still lists a file that is no longer on
    // disk.
    ASSERT_TRUE(QFile::remove(gone.path()));
    SlideshowMaster& p = open();

    // The vanished file has no entry; the name is the file's own; the shown one is marked.
    menus.answerWithPath({QStringLiteral("c.txt")});
    p.popMenu();
    const auto& entries = menus.showings().back().entries;
    EXPECT_EQ(texts(menus.showings().back()), (QStringList{"a.txt", "Grüße ☃.txt", "c.txt"}));
    EXPECT_NE(entries[0].mark, StringKonstanten::kCheckMark);
    EXPECT_EQ(entries[1].mark, StringKonstanten::kCheckMark);
    EXPECT_TRUE(entries[0].hasIcon);
    // The third entry is the file at index 3.
    EXPECT_EQ(m_model.shownItem(), items[2]);
}
