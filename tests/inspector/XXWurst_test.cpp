/*
 * Checks what a header button looks like once opened and how CheckState works out its on or off
 * value from its id, XXAutoScan and the group display flag. XXAutoScan and the item set are shared
 * by the whole program, so the fixture saves or resets them around the tests.
 */
#include "inspector/XXWurst.h"

#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/SharedItemSet.h"
#include "multimedia/Canvas.h"
#include "settings/ZelmoGlobals.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A header button opened the way the window opens it, on the program's item set made afresh,
// with the following state put back after each test.
class XXWurstTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_savedScan = ZelmoGlobals::XXAutoScan;
        resetSharedItemSet();
    }

    void TearDown() override
    {
        resetSharedItemSet();
        ZelmoGlobals::XXAutoScan = m_savedScan;
        TempHomeTest::TearDown();
    }

    bool m_savedScan = false;
};

TEST_F(XXWurstTest, OpenGivesTheBarFaceAndTheSlowTooltipBeforeTheWindowsSetUp)
{
    XXWurst b;
    int seenType = -1;
    // Reads the type at the moment the open event fires. Had the event not run, seenType would
    // still be -1.
    b.events.open = [&] { seenType = b.ButtonType(); };
    b.ensureOpened();
    EXPECT_EQ(b.ttTime(), 1000);
    EXPECT_EQ(b.ButtonType(), 51);
    EXPECT_TRUE(b.HasMo());
    EXPECT_TRUE(b.drawRightLine());
    EXPECT_EQ(seenType, 51) << "the window's set-up runs after the button's own";
    EXPECT_EQ(b.id(), 0);
}

TEST_F(XXWurstTest, CheckStateMirrorsTheStateItsIdNames)
{
    XZelmoArray set(ItemSet::shared());
    // Where CheckState must set the value, the row starts from the opposite one, so a button left
    // untouched fails. Scan and group differ in the first four rows, so reading the wrong one of
    // the two fails as well.
    const struct {
        const char* what;
        int id;
        bool haveSet;
        bool scan;
        bool group;
        bool before;
        bool expected;
    } cases[] = {
        {"following on", 1, true, true, false, false, true},
        {"following off", 1, true, false, true, true, false},
        {"group display", 2, true, false, true, false, true},
        {"item by item", 2, true, true, false, true, false},
        {"no item set shows off", 2, false, false, true, true, false},
        {"3 keeps its value (on)", 3, true, false, false, true, true},
        {"3 keeps its value (off)", 3, true, true, true, false, false},
        {"4 keeps its value", 4, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set.setGroupinfo(c.group);
        // Attaching matters again after the "no item set" row, which leaves the shared model
        // without rules.
        if (c.haveSet)
            set.attach();
        else
            ItemSet::shared().setRules(nullptr);
        ZelmoGlobals::XXAutoScan = c.scan;
        XXWurst b;
        b.setId(c.id);
        b.setOn(c.before);
        b.CheckState();
        EXPECT_EQ(b.value(), c.expected);
    }
}

}
