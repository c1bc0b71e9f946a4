/*
 * Shows an HCMenu as a real popup and chooses from it with key presses, so the way from the
 * toolkit's menu back to SelectedItem runs without a scripted answer. Open blocks until the menu
 * closes, so postKeysToOpenMenu must be called first. Its reached flag tells a popup that didn't
 * appear from one closed without a choice.
 */
#include "controls/HCMenu.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sends keys to whichever menu is open once the event loop runs inside the blocking call.
void postKeysToOpenMenu(std::vector<Qt::Key> keys, bool* reached)
{
    QTimer::singleShot(0, [keys = std::move(keys), reached]() {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !QTest::qWaitForWindowExposed(popup))
            return;
        *reached = true;
        for (Qt::Key key : keys) {
            // Looked up again for each key, because Right opens a submenu that then is the active
            // popup.
            QWidget* target = QApplication::activePopupWidget();
            if (!target)
                return;
            QTest::keyClick(target, key);
        }
    });
}

}

TEST(HCMenuShown, KeysChooseInARealMenuAndInItsSubmenu)
{
    HCMenu menu;
    menu.AddItem("first");
    menu.AddItem("hidden");
    menu.x().setVisible(false);
    menu.AddItem("second");
    menu.AddItem("more");
    menu.x().setHierarchical(true);
    menu.x().setHierMenu(std::make_unique<HCMenu>());
    menu.x().HierMenu()->AddItem("deep one");
    menu.x().HierMenu()->AddItem("deep two");

    bool reached = false;
    postKeysToOpenMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, &reached);
    HCMenu* result = menu.Open(100, 100);
    ASSERT_TRUE(reached);
    ASSERT_EQ(result, &menu);
    EXPECT_EQ(menu.SelectedItem(), 2);   // "second", counted over the hidden item

    reached = false;
    // Up wraps from no selection to the last item, "more"; Right enters its submenu and Down moves
    // on to "deep two", index 1.
    postKeysToOpenMenu({Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, &reached);
    result = menu.Open(100, 100);
    ASSERT_TRUE(reached);
    ASSERT_EQ(result, menu.Items()[3]->HierMenu());
    EXPECT_EQ(result->SelectedItem(), 1);

    reached = false;
    postKeysToOpenMenu({Qt::Key_Escape}, &reached);
    EXPECT_EQ(menu.Open(100, 100), nullptr);
    EXPECT_TRUE(reached);
    EXPECT_EQ(menu.MenuNum(), nullptr);
}
