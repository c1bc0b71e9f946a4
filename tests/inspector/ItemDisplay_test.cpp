#include "inspector/ItemDisplay.h"

#include "foundation/MacErrors.h"
#include "infolist/InfoListShell.h"
#include "inspector/ItemDocument.h"
#include "inspector/support/DisplayFixture.h"
#include "desktop/AlertPresenter.h"
#include "items/ItemIdentity.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "text/TextShell.h"
#include "text/Textmodul.h"
#include "text/Textsaver.h"
#include "text/support/FakeTextView.h"
#include "inspector/InspectorShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QWidget>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

class FollowingStops : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell> {
public:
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
    EXPECT_EQ(ItemDisplay::changeTimer->request().getSelectionErr, -43);

    m_clock.advance(ItemDisplay::kRequestPeriod - 1);
    EXPECT_EQ(m_shown->count(), 0);
    m_clock.advance(1);
    EXPECT_EQ(m_shown->count(), 1);
    EXPECT_EQ(m_model.shownItem(), a);
    EXPECT_TRUE(m_history->EHistory0().isEmpty());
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

// A display the request timer runs lets events run on its way (a window it fills waits for
// them); a request arriving then replaces the timer, which goes away while its display still
// runs: that display goes on with its own options, the new request waits its turn.
TEST_F(ItemDisplayTest, ARequestArrivingDuringATimedDisplayLeavesThatDisplayItsOptions)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    m_set->setF(a);
    bool asked = false;
    const QMetaObject::Connection connection = QObject::connect(&m_model, &ItemSet::itemChanged, [&] {
        if (asked)
            return;
        asked = true;
        ItemDisplay::MShowItemmmmmmmmmmm(false, false, false, true, false, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(connection); });
    ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, true);
    m_clock.advance(ItemDisplay::kRequestPeriod);
    EXPECT_TRUE(asked);
    EXPECT_EQ(m_shown->count(), 1);
    // The display asked for recording, and recorded; the information-only request is next.
    EXPECT_EQ(historyNames(), (QStringList{"a.txt"}));
    ASSERT_TRUE(ItemDisplay::requestPending());
    EXPECT_TRUE(ItemDisplay::changeTimer->request().showinfoonly);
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
        {"shown files, in the order given", [&] { EXPECT_TRUE(ItemDisplay::showItemSet({b.path(), a.path()})); }, {b, a}, b},
        {"only those that exist", [&] { EXPECT_TRUE(ItemDisplay::showItemSet({gone.path(), a.path()})); }, {a}, a},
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
    ItemSet::shared().setRules(nullptr);
    EXPECT_FALSE(ItemDisplay::showItemSet({a.path()}));
    ItemDisplay::XXListFolder(b);
    EXPECT_EQ(m_set->arr(), QList<FolderItem>());
}

// A document handed over is looked at once: the display and the set take what it is from that
// look, and the set keeps the plain item, so what runs later asks the disk.
TEST_F(ItemDisplayTest, AnOpenedDocumentIsShownFromTheLookItWasCheckedWith)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem seen = a.withSnapshot();
    ASSERT_NE(seen.currentSnapshot(), nullptr);
    ItemDisplay::XXListFolder(seen);
    ASSERT_EQ(m_model.shownItem(), a);
    EXPECT_EQ(m_model.document().item().currentSnapshot(), seen.currentSnapshot());
    ASSERT_EQ(m_set->arr(), QList<FolderItem>{a});
    EXPECT_EQ(m_set->arr().first().currentSnapshot(), nullptr);
    EXPECT_TRUE(m_model.identityAt(0).standsFor(ItemIdentity::of(a.nativePath())));

    // An item its caller did not look at is looked at by the display.
    const FolderItem b = file(QStringLiteral("b.txt"));
    ItemDisplay::XXListFolder(b);
    ASSERT_EQ(m_model.shownItem(), b);
    EXPECT_NE(m_model.document().item().currentSnapshot(), nullptr);
}

namespace {

timespec unixTime(qint64 seconds)
{
    return timespec{time_t(seconds), 0};
}

// Sets the content time (and the access time with it), as tools that keep dates do.
bool setModified(const FolderItem& item, const timespec& when)
{
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, item.nativePath().constData(), times, 0) == 0;
}

timespec modifiedOf(const FolderItem& item)
{
    struct stat info {};
    EXPECT_EQ(::stat(item.nativePath().constData(), &info), 0);
    return info.st_mtim;
}

bool rewrite(const FolderItem& item, const QByteArray& bytes)
{
    QFile file(item.path());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}

TEST_F(ItemDisplayTest, TheSkipTestSeesEveryChangeOnDiskButNotTheProgramsOwnWrites)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const qint64 future = QDateTime::currentSecsSinceEpoch() + 86400 * 365;
    m_set->setF(a);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    ASSERT_EQ(m_shown->count(), 1);
    const struct {
        const char* name;
        std::function<void()> change;
        bool shownAgain;
    } cases[] = {
        {"nothing changed", [] {}, false},
        {"content of the same size, its time put back", [&] {
             const timespec before = modifiedOf(a);
             ASSERT_TRUE(rewrite(a, "A.txt"));
             ASSERT_TRUE(setModified(a, before));
         }, true},
        {"mode only (change time)", [&] { ASSERT_EQ(::chmod(a.nativePath().constData(), 0640), 0); }, true},
        {"a time in the future", [&] { ASSERT_TRUE(setModified(a, unixTime(future))); }, true},
        {"new content, the same future time", [&] {
             ASSERT_TRUE(rewrite(a, "changed"));
             ASSERT_TRUE(setModified(a, unixTime(future)));
         }, true},
        {"its sidecar written by another program",
         [&] { ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("._a.txt")), "x")); }, true},
        {"the program's own write", [&] {
             ASSERT_TRUE(rewrite(a, "saved by us"));
             ItemDisplay::SetLastUpdateTime();
         }, false},
    };
    int shown = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
        shown += c.shownAgain ? 1 : 0;
        EXPECT_EQ(m_shown->count(), shown);
        // A second look with nothing new is skipped, whatever the clock says.
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
        EXPECT_EQ(m_shown->count(), shown);
    }
    // Shown again, never recorded again.
    EXPECT_EQ(historyNames(), QStringList{"a.txt"});
}

TEST_F(ItemDisplayTest, AGroupIsSkippedOnlyForTheSameUnchangedItemsInTheSameOrder)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    const FolderItem c = file(QStringLiteral("c.txt"));
    m_set->setGroupinfo(true);
    const auto showGroup = [&](const QList<FolderItem>& items, bool forceReload = false) {
        m_set->fill(items);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, forceReload);
    };
    const struct {
        const char* name;
        std::function<void()> show;
        bool shown;
        QStringList recorded;      // what the display added to the history
    } cases[] = {
        {"first display", [&] { showGroup({a, b}); }, true, {"a.txt", "b.txt"}},
        {"the same, unchanged", [&] { showGroup({a, b}); }, false, {}},
        {"one item's change time moved", [&] {
             ASSERT_EQ(::chmod(b.nativePath().constData(), 0600), 0);
             showGroup({a, b});
         }, true, {}},
        {"another order", [&] { showGroup({b, a}); }, true, {"b.txt", "a.txt"}},
        {"one more item", [&] { showGroup({b, a, c}); }, true, {"b.txt", "a.txt", "c.txt"}},
        {"forced", [&] { showGroup({b, a, c}, true); }, true, {"b.txt", "a.txt", "c.txt"}},
    };
    int shown = 0;
    QStringList history;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        shown += c.shown ? 1 : 0;
        history += c.recorded;
        EXPECT_EQ(m_shown->count(), shown);
        EXPECT_EQ(historyNames(), history);
        EXPECT_TRUE(m_model.shownItem().isNil());
    }
}

TEST_F(ItemDisplayTest, ARequestAfterAnImmediateDisplayOfTheSameItemIsSkipped)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    m_set->setF(a);
    ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
    m_clock.advance(100);
    ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    EXPECT_EQ(m_shown->count(), 1);
    // The request 100 ms after the first replaced it; it fires once, and finds nothing new.
    m_clock.advance(ItemDisplay::kRequestPeriod - 1);
    EXPECT_TRUE(ItemDisplay::requestPending());
    m_clock.advance(1);
    EXPECT_FALSE(ItemDisplay::requestPending());
    EXPECT_EQ(m_shown->count(), 1);
    m_clock.advance(1000);
    EXPECT_EQ(m_shown->count(), 1);
}

TEST_F(ItemDisplayTest, AReloadShowsTheSameItemAgainAndLeavesTheHistoryAlone)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    m_set->setF(a);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    const struct {
        const char* kind;
        int shown;
    } cases[] = {{"kRperm", 2}, {"kropenwith", 3}, {"kSomethingElse", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ItemDisplay::MShowItemReload(QString::fromLatin1(c.kind));
        EXPECT_EQ(m_shown->count(), c.shown);
        EXPECT_FALSE(m_history->HIstoryCall());
    }
    // The reloads left no flag behind: the next item goes into the history.
    m_set->setF(b);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    EXPECT_EQ(historyNames(), (QStringList{"a.txt", "b.txt"}));
}

namespace {

// A text view in a window of its own, the current one while it lives.
class CurrentTextView {
public:
    CurrentTextView()
    {
        view.window = &window;
        Textmodul::ECurrEditOrWastefield = &view;
    }
    ~CurrentTextView() { Textmodul::ECurrEditOrWastefield = nullptr; }
    CurrentTextView(const CurrentTextView&) = delete;
    CurrentTextView& operator=(const CurrentTextView&) = delete;

    QWidget window;
    FakeTextView view;
};

}

TEST_F(ItemDisplayTest, AChangedTextViewIsAskedAboutBeforeTheDisplayGoesOn)
{
    RecordingAlertPresenter alerts;
    CurrentTextView current;
    FakeTextView& view = current.view;
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    view.item = a;
    const struct {
        const char* name;
        FolderItem asked;
        bool infoOnly;
        int answer;
        int saveResult;           // what the view's save answers
        QStringList calls;        // what the view was asked to do
        FolderItem shown;
    } cases[] = {
        {"another item, saved", b, false, 1, 0, {"save"}, b},
        {"the same item unchanged: no display, no question", b, false, 1, 0, {}, b},
        // Kept against another program's change, or a full disk: the edit stays in view.
        {"another item, the save did not happen", a, false, 1, Textsaver::kRefused, {"save"}, b},
        {"another item, not saved", a, false, 3, 0, {"null"}, a},
        {"the information only", b, true, 1, 0, {}, b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        alerts.answers = {c.answer};
        view.calls.clear();
        view.unsaved = true;
        view.saveResult = c.saveResult;
        m_set->setF(c.asked);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, c.infoOnly, false, false);
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_EQ(alerts.alerts.size(), c.calls.isEmpty() ? 0 : 1);
        EXPECT_EQ(m_model.shownItem(), c.shown);
        EXPECT_EQ(view.unsaved, c.saveResult != 0 || c.calls.isEmpty());
    }
}

// One question at a time: while a modal question is up (the save question a display asked, an
// alert of a display or one outside any), the selection messages, the opened documents and the
// request timer start no display and ask nothing; once it is answered only the newest is shown,
// and a display whose own question saw newer requests leaves the window to them.
TEST_F(ItemDisplayTest, WhileAQuestionIsUpDisplaysWaitAndOnlyTheNewestIsShownAfterIt)
{
    RecordingAlertPresenter alerts;
    CurrentTextView current;
    FakeTextView& view = current.view;
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    const FolderItem c = file(QStringLiteral("c.txt"));
    const FolderItem d = file(QStringLiteral("d.txt"));
    const FolderItem e = file(QStringLiteral("e.txt"));
    QStringList shown;
    const QMetaObject::Connection connection =
        QObject::connect(&m_model, &ItemSet::itemChanged, [&] { shown << m_model.shownItem().Name(); });
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(connection); });
    // What arrives while the question is up: two messages naming items, a document handed over
    // between them, and the request timer firing.
    bool arrived = false;
    QStringList shownWhileUp;
    alerts.whileShown = [&](AlertRequest&) {
        if (arrived)
            return;
        arrived = true;
        EXPECT_TRUE(ItemDisplay::showItemSet({c.path()}));
        ItemDisplay::XXListFolder(d);
        EXPECT_TRUE(ItemDisplay::showItemSet({e.path()}));
        // The clock may be inside its own advance here: the pending request fires as it would.
        ASSERT_TRUE(ItemDisplay::changeTimer);
        ItemDisplay::changeTimer->fire();
        shownWhileUp = shown;
    };
    const auto raiseAlert = [] { MacErrors::Mdialog2(QStringLiteral("An alert"), QStringLiteral("OK"), QString(), QString()); };
    const struct {
        const char* name;
        bool unsaved;                  // the save question comes first
        std::function<void()> ask;     // shows b, or asks outside any display
        QStringList shownByThen;       // once the question is answered
    } cases[] = {
        {"the save question of a display", true,
         [&] {
             m_set->setF(b);
             ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
             m_clock.advance(ItemDisplay::kRequestPeriod);
         },
         {}},
        {"an alert the display raises", false,
         [&] {
             const QMetaObject::Connection raising = QObject::connect(&m_model, &ItemSet::itemChanged, raiseAlert);
             m_set->setF(b);
             ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
             QObject::disconnect(raising);
         },
         {"b.txt"}},
        {"an alert outside any display", false, raiseAlert, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_set->setF(a);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
        view.item = a;
        view.unsaved = c.unsaved;
        view.calls.clear();
        alerts.alerts.clear();
        alerts.answers = {1};
        arrived = false;
        shown.clear();

        c.ask();
        EXPECT_TRUE(arrived);
        EXPECT_EQ(alerts.alerts.size(), 1);
        EXPECT_EQ(shownWhileUp, c.shownByThen);
        EXPECT_EQ(shown, c.shownByThen);
        EXPECT_EQ(view.calls, c.unsaved ? QStringList{"save"} : QStringList());
        ASSERT_TRUE(ItemDisplay::requestPending());

        m_clock.advance(ItemDisplay::kHeldRequestPeriod);
        EXPECT_EQ(shown, c.shownByThen + QStringList{"e.txt"});
        EXPECT_EQ(m_set->arr(), QList<FolderItem>{e});
        EXPECT_EQ(alerts.alerts.size(), 1);
        m_clock.advance(1000);
        EXPECT_EQ(shown, c.shownByThen + QStringList{"e.txt"});
    }
}
