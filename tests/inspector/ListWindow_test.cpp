/*
 * Sends drags, resizes, a key, a click and a leave event to a real list window and checks what
 * arrives in the shared item set, in the Masse settings and in the layout shell. The layout shell,
 * clock, window levels, key tracker and beep are test doubles held by the fixture, and delays are
 * passed by advancing m_clock. The item set belongs to ItemSet::shared() and outlives each window,
 * so SetUp empties it and resets the static flags before a test starts, and TearDown empties it
 * again.
 */
#include "inspector/list.h"

#include "foundation/globalrunning.h"
#include "infolist/InfoListShell.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemSet.h"
#include "inspector/ListDrops.h"
#include "inspector/XZelmoArray.h"
#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "multimedia/SystemBeep.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "inspector/support/SavedWindowSettings.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "inspector/InspectorShell.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <array>
#include <memory>
#include <optional>

namespace {

// The layout the window asks for, recorded: (relayout, redraw) per call.
class RecordingLayout : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell> {
public:
    void MposAll(bool relayout, bool redraw) override { calls.append({relayout, redraw}); }
    // Answers 1 without showing anything, so a test can't hang in a dialog.
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 1; }
    void beep() override {}
    QList<std::pair<bool, bool>> calls;
};

class ListWindowTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        WindowLevels::install(&m_levels);
        // Made before the first assignment to Masse below, and released in TearDown only after the
        // window is gone.
        m_saved.emplace();
        Masse::eW1W = 265;
        Masse::ew1h = 550;
        Masse::Edragbug = false;
        globalrunning::gOpenDialog = false;
        globalrunning::Eresizeredraw = false;
        m_window = std::make_unique<class list>();
        m_window->openWindow();
        m_set = ItemSet::shared().rules();
        ASSERT_NE(m_set, nullptr);
        m_set->setGroupinfo(false);
        m_set->null();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at its ASSERT, and then m_set is still null.
        if (m_set)
            m_set->null();
        m_window.reset();
        // Deleting a null pointer does nothing, so this holds for tests in which the object never
        // came into being.
        delete globalrunning::drbt.data();
        Masse::Edragbug = false;
        m_saved.reset();
        TempHomeTest::TearDown();
    }

    FolderItem file(const QString& name)
    {
        const QString path = workPath(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't stand in a
        // function that returns an item.
        EXPECT_TRUE(Fixtures::writeFile(path, name.toUtf8()));
        return FolderItem::fromPath(path);
    }

    QStringList names() const
    {
        QStringList out;
        for (const FolderItem& item : m_set->arr())
            out << item.Name();
        return out;
    }

    // A drag entering the window and, when it was taken, dropped there; true when the drop
    // was taken.
    bool dragAndDrop(const QMimeData& data, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(m_window.get(), &enter);
        // Qt sends no drop to a widget that refused the enter event, so the sequence ends here as
        // it would for a user.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(m_window.get(), &drop);
        return drop.isAccepted();
    }

    FakeTimerClock m_clock;
    FakeWindowLevels m_levels;
    FakeKeyTracker m_keys;
    CountingBeep m_beep;
    RecordingLayout m_layout;
    std::unique_ptr<class list> m_window;
    XZelmoArray* m_set = nullptr;
    std::optional<SavedWindowSettings> m_saved;
};

}

TEST_F(ListWindowTest, FilesDroppedOnTheWindowBecomeTheSetAndOurOwnDragsAreRefused)
{
    const FolderItem b = file(QStringLiteral("b"));
    const FolderItem a = file(QStringLiteral("A"));
    const FolderItem c = file(QStringLiteral("c"));
    QMimeData outside;
    outside.setUrls({QUrl::fromLocalFile(b.path()), QUrl::fromLocalFile(a.path()), QUrl::fromLocalFile(c.path())});

    EXPECT_TRUE(dragAndDrop(outside));
    // Dropped as b, A, c, the files come out in name order; the first of them becomes current and
    // is the one shown.
    EXPECT_EQ(names(), (QStringList{"A", "b", "c"}));
    EXPECT_EQ(m_set->curri(), 0);
    EXPECT_EQ(m_set->model().shownItem(), a);

    // Within the flag's time a second drop is refused; after it, Shift adds.
    EXPECT_FALSE(dragAndDrop(outside, Qt::ShiftModifier));
    m_clock.advance(ListDrops::kDragbugPeriod);
    EXPECT_TRUE(dragAndDrop(outside, Qt::ShiftModifier));
    // Shift keeps the three items and adds the same three again, 3 + 3 = 6, so duplicates are
    // allowed. The current index moves to 3, the first of the added ones.
    EXPECT_EQ(m_set->count(), 6);
    EXPECT_EQ(m_set->curri(), 3);
    m_clock.advance(ListDrops::kDragbugPeriod);

    // Our own items dragged back: refused on entering; the drop from outside right after is taken.
    const auto own = ListDrops::fileDragData({c});
    EXPECT_FALSE(dragAndDrop(*own));
    // A refused drag leaves the flag off, so the next drop needs no advance of the clock. Without
    // Shift it replaces all six entries by the one file.
    EXPECT_FALSE(Masse::Edragbug);
    QMimeData justC;
    justC.setUrls({QUrl::fromLocalFile(c.path())});
    EXPECT_TRUE(dragAndDrop(justC));
    EXPECT_EQ(names(), QStringList{"c"});
}

TEST_F(ListWindowTest, ResizingGivesTheChangeToTheAreasAndSnapsOnceTheSizeStandsStill)
{
    m_window->resize(265, 600);
    m_window->show();
    QApplication::processEvents();
    AreaLayoutModel::current().setEzu3(1);
    AreaLayoutModel::current().setEzu2(1);
    AreaLayoutModel::current().setEzu4(0);
    Masse::eb3h = 120;
    Masse::eb2h = 300;
    Masse::ew1h = m_window->contentHeight();
    Masse::eW1W = m_window->width();
    // Lets work still waiting from the first resize and from showing the window run out. Otherwise
    // its layout call could land in the record after it is cleared and be counted with the test's
    // own.
    m_clock.advance(1000);
    m_layout.calls.clear();

    const int before = m_window->contentHeight();
    // Both calls start from the height of that moment, so the window loses 20 and then 30,
    // together 50. Of these eb3h gives 20 (120 to 100) and eb2h the other 30 (300 to 270).
    m_window->resize(m_window->width(), m_window->height() - 20);
    m_window->resize(m_window->width(), m_window->height() - 30);
    EXPECT_EQ(Masse::eb3h, 100);
    EXPECT_EQ(Masse::eb2h, 270);
    EXPECT_EQ(Masse::ew1h, before - 50);
    EXPECT_EQ(m_layout.calls, (QList<std::pair<bool, bool>>{{false, true}, {false, true}}));

    // The end of the resize: laid out with the height set, once the size stood still.
    m_clock.advance(299);
    // The wait is 300 ms after the last resize: nothing at 299, and one millisecond later a single
    // call with relayout true for both resizes.
    EXPECT_EQ(m_layout.calls.size(), 2);
    m_clock.advance(1);
    ASSERT_EQ(m_layout.calls.size(), 3);
    EXPECT_EQ(m_layout.calls.last(), std::make_pair(true, true));
    m_window->hide();
}

TEST_F(ListWindowTest, KeysPassThroughAndAClickOrLeavingTheWindowActAsTheBackground)
{
    // A key event starts out accepted, so finding it not accepted afterwards means that the window
    // ignored it and left it to others.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(m_window.get(), &key);
    EXPECT_FALSE(key.isAccepted());

    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    auto* field = new QLineEdit(m_window.get());
    // Away from the click: a press inside a text field is the field's own.
    field->setGeometry(40, 40, 80, 20);
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // The click must land on the window itself; a child at that point would receive it instead and
    // the test would prove nothing about the background.
    ASSERT_EQ(m_window->childAt(3, 3), nullptr);
    QTest::mouseClick(m_window.get(), Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_FALSE(field->hasFocus());

    // Set by hand as if a drag had just ended; leaving the window has to clear it within the 500
    // ms given below.
    Masse::Edragbug = true;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_window.get(), &leave);
    m_clock.advance(500);
    EXPECT_FALSE(Masse::Edragbug);
    m_window->hide();
}
