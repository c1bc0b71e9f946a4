#include "inspector/ItemDisplay.h"

#include "inspector/support/DisplayFixture.h"
#include "platform/AlertPresenter.h"
#include "settings/ZelmoGlobals.h"
#include "windows/AppCommands.h"

#include <QFile>

#include <functional>

namespace {

class FollowingStops : public AppCommands {
public:
    FollowingStops() { install(this); }
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 1; }
    void beep() override {}
    void XXStopAutoscan() override { ++stops; }
    int stops = 0;
};

}

using ItemDisplayTest = DisplayTest;

TEST_F(ItemDisplayTest, ABurstOfRequestsGivesOneDisplayWithTheLastOptions)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    m_set->setF(a);
    // The first would force a display and be recorded; the last shows the information only,
    // which records nothing: the options are never merged.
    ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, true);
    m_clock.advance(40);
    ItemDisplay::MShowItemmmmmmmmmmm(true, true, false, false, false, true);
    m_clock.advance(40);
    ItemDisplay::MShowItemmmmmmmmmmm(false, false, false, true, false, false, -43);
    EXPECT_TRUE(ItemDisplay::requestPending());
    ASSERT_TRUE(ItemDisplay::changeTimer);
    EXPECT_EQ(ItemDisplay::changeTimer->getSelectionErr, -43);

    m_clock.advance(ItemDisplay::kRequestPeriod - 1);
    EXPECT_EQ(m_shown->count(), 0);
    m_clock.advance(1);
    EXPECT_EQ(m_shown->count(), 1);
    EXPECT_EQ(m_model.shownItem(), a);
    EXPECT_TRUE(History::EHistory0.isEmpty());
    EXPECT_FALSE(ItemDisplay::requestPending());
    m_clock.advance(1000);
    EXPECT_EQ(m_shown->count(), 1);
}

TEST_F(ItemDisplayTest, AnImmediateDisplayLeavesAPendingRequestToFire)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    m_set->setF(a);
    ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
    m_clock.advance(150);
    m_set->setF(b);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    EXPECT_EQ(m_shown->count(), 1);
    EXPECT_EQ(m_model.shownItem(), b);
    m_set->setF(a);
    m_clock.advance(50);
    EXPECT_EQ(m_shown->count(), 2);
    EXPECT_EQ(m_model.shownItem(), a);
    EXPECT_EQ(historyNames(), (QStringList{"b.txt", "a.txt"}));
}

TEST_F(ItemDisplayTest, TheSameItemIsShownAgainOnlyWhenChangedOrForced)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    m_set->setF(a);
    const struct {
        const char* name;
        bool touch;
        bool forceReload;
        int shown;
    } cases[] = {
        {"first display", false, false, 1},
        {"unchanged", false, false, 1},
        {"forced", false, true, 2},
        {"changed on disk", true, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.touch) {
            ASSERT_EQ(a.setModificationDate(Date::fromUnixSeconds(946684800)), 0);
        }
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, c.forceReload);
        EXPECT_EQ(m_shown->count(), c.shown);
    }
    // Showing one item again never adds a second entry.
    EXPECT_EQ(historyNames(), QStringList{"a.txt"});
}

TEST_F(ItemDisplayTest, AMissingTemplateIsReportedAndThePreviousItemShownAgain)
{
    RecordingAlertPresenter alerts;
    FollowingStops following;
    const FolderItem a = file(QStringLiteral("a.txt"));
    m_set->setF(a);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    ZelmoGlobals::XXAutoScan = true;

    const FolderItem gone = file(QStringLiteral("template.xtip"));
    ASSERT_TRUE(QFile::remove(gone.path()));
    ItemDisplay::showtemplate(gone);

    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_FALSE(ZelmoGlobals::XXAutoScan);
    EXPECT_EQ(following.stops, 1);
    EXPECT_EQ(m_shown->count(), 2);
    EXPECT_EQ(m_model.shownItem(), a);

    const FolderItem stored = file(QStringLiteral("stored.xtip"));
    ItemDisplay::showtemplate(stored);
    EXPECT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(m_model.shownItem(), stored);
    EXPECT_EQ(m_set->arr(), QList<FolderItem>{stored});
}

TEST_F(ItemDisplayTest, DocumentsGivenToTheProgramFillTheSet)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    const FolderItem gone = file(QStringLiteral("gone.txt"));
    m_set->fill({a, b, gone});
    m_set->setCurri(2);
    ASSERT_TRUE(QFile::remove(gone.path()));
    const struct {
        const char* name;
        std::function<void()> give;
        QList<FolderItem> set;
        FolderItem shown;
    } cases[] = {
        {"shown files, in the order given", [&] { EXPECT_TRUE(ItemDisplay::showItemSet({b, a})); }, {b, a}, b},
        {"an opened document", [&] { ItemDisplay::XXListFolder(a); }, {a}, a},
        {"a document deleted meanwhile", [&] { ItemDisplay::XXListFolder(gone); }, {}, FolderItem()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_shown->clear();
        c.give();
        EXPECT_EQ(m_set->arr(), c.set);
        EXPECT_EQ(m_set->curri(), c.set.isEmpty() ? -1 : 0);
        // Shown at once, not on a request.
        EXPECT_EQ(m_shown->count(), 1);
        EXPECT_EQ(m_model.shownItem(), c.shown);
    }

    // Before the program made its item set nothing is taken.
    ZelmoGlobals::XXcurrFarr = nullptr;
    EXPECT_FALSE(ItemDisplay::showItemSet({a}));
    ItemDisplay::XXListFolder(b);
    EXPECT_EQ(m_set->arr(), QList<FolderItem>());
}
