#include "inspector/ItemRow.h"

#include "controls/CommentClass.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListbox.h"
#include "inspector/History.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemRowViews.h"
#include "inspector/ItemSet.h"
#include "inspector/MainWindowControls.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/SavedWindowSettings.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "windows/WindowModul.h"
#include "windows/support/RecordingWindowShell.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The item row's controls of the subsystems above, as stand-ins that write down each call.
class RowLog {
public:
    // Kept in call order. Tests clear it just before the step they check and compare the whole
    // list, so an extra, lost or reordered call fails.
    QStringList calls;
    static QString name(const FolderItem& item) { return item.isNil() ? QStringLiteral("none") : item.Name(); }
};

// A QWidget as well as a NameField, since the factory has to return a QWidget*. The log is held by
// reference and must outlive the widget.
class FakeNameField : public QWidget, public NameField {
public:
    FakeNameField(RowLog& log, QWidget* parent) : QWidget(parent), m_log(log) {}
    void mshowrena(const FolderItem& item, int selectionError) override
    {
        m_log.calls << QStringLiteral("rena %1 %2").arg(RowLog::name(item)).arg(selectionError);
    }
    void mshowgroup(int count, int selectionError) override
    {
        m_log.calls << QStringLiteral("group %1 %2").arg(count).arg(selectionError);
    }

private:
    RowLog& m_log;
};

// One class serves as icon well and as label swatch; m_what starts each line and tells the two
// apart. The last number is the group flag for an icon and the clear flag for a label, so "icon
// none 1" is a group without a single item.
class FakeIconWell : public QWidget, public IconWell, public LabelSwatch {
public:
    FakeIconWell(RowLog& log, QWidget* parent, const char* what) : QWidget(parent), m_log(log), m_what(what) {}
    void setficon(const FolderItem& item, bool group) override
    {
        m_log.calls << QStringLiteral("%1 %2 %3").arg(QLatin1String(m_what), RowLog::name(item)).arg(int(group));
    }
    void setflabel(const FolderItem& item, bool clear) override
    {
        m_log.calls << QStringLiteral("%1 %2 %3").arg(QLatin1String(m_what), RowLog::name(item)).arg(int(clear));
    }

private:
    RowLog& m_log;
    // The pointer is kept, not the text, so callers must pass a string that lives as long as the
    // widget; make() passes literals.
    const char* m_what;
};

class FakeOpener : public QWidget, public OpenerButton {
public:
    FakeOpener(RowLog& log, QWidget* parent) : QWidget(parent), m_log(log) {}
    void show(const FolderItem& item) override { m_log.calls << QStringLiteral("opener ") + RowLog::name(item); }
    // Logs the number of items, not their names: three items give "openers 3".
    void showArr(const QList<FolderItem>& items) override
    {
        m_log.calls << QStringLiteral("openers %1").arg(items.size());
    }

private:
    RowLog& m_log;
};

class FakeRow : public MainWindowControls {
public:
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        Q_UNUSED(index)
        if (className == QLatin1String("RenamerField"))
            return new FakeNameField(log, parent);
        if (className == QLatin1String("Ficon"))
            return new FakeIconWell(log, parent, "icon");
        if (className == QLatin1String("LabelCanvas"))
            return new FakeIconWell(log, parent, "label");
        if (className == QLatin1String("TembryLSopener"))
            return new FakeOpener(log, parent);
        return nullptr;
    }
    RowLog log;
};

}

// The main window made on a clock the test moves, its item row made of stand-ins.
class ItemRowTest : public TempHomeTest {
protected:
    // The levels, screen, settings and control factory have to be in place before list() is
    // called, because the window is built with them.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        WindowLevels::install(&m_levels);
        // One screen of 1600 by 1000 whose usable area starts 24 below the top, leaving a height
        // of 976.
        WindowModul::EscreenSource = [] { return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}}; };
        // These settings are static and would otherwise carry over from an earlier test.
        Masse::eW1X = Masse::eW1Y = Masse::eW1W = Masse::ew1h = 0;
        Masse::EAutoplay = 0;
        StringKonstanten::Estartupfertig = false;
        globalrunning::EdialogLock = 0;
        ZelmoGlobals::XXAutoScan = false;
        ZelmoGlobals::XXgroupinfo = false;
        History::install(&m_history);
        ItemDisplay::changeTimer.reset();
        MainWindowControls::install(&m_row);
        m_window = list();
        m_window->myXZelmoArr()->null();
        m_window->myXZelmoArr()->setGroupinfo(false);
    }

    void TearDown() override
    {
        delete existingList();
        MainWindowControls::install(nullptr);
        ItemDisplay::changeTimer.reset();
        ItemSet::shared().setRules(nullptr);
        WindowModul::EscreenSource = {};
        WindowLevels::install(nullptr);
        TempHomeTest::TearDown();
    }

    // Writes the file only if it is absent, with its own name as content, so asking again for a
    // name gives the same file untouched.
    FolderItem file(const QString& name)
    {
        const QString path = workPath(name);
        if (!QFile::exists(path)) {
            EXPECT_TRUE(Fixtures::writeFile(path, name.toUtf8()));
        }
        return FolderItem::fromPath(path);
    }

    SavedWindowSettings m_saved;
    History m_history;
    FakeWindowLevels m_levels;
    FakeTimerClock m_clock;
    RecordingWindowShell m_shell;
    FakeRow m_row;
    // The word class is needed because the function list() hides the type of the same name.
    // TearDown deletes the window.
    class list* m_window = nullptr;
};

// The group flag alone doesn't make a group: with one item in the array the row shows that item. A
// real group leaves the icon and the dragger enabled but disables the icon family and the path.
TEST_F(ItemRowTest, TheRowShowsAGroupOneItemOrNothing)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    const FolderItem c = file(QStringLiteral("c.txt"));
    const FolderItem gone = file(QStringLiteral("gone.txt"));
    XZelmoArray& set = *m_window->myXZelmoArr();
    const struct {
        const char* name;
        QList<FolderItem> items;
        bool group;
        int selectionError;
        QStringList calls;
        bool icon, iconFamily, path, dragger;    // enabled
    } cases[] = {
        {"a group of three", {a, b, c}, true, 0,
         {"icon none 1", "label none 1", "group 3 0", "openers 3", "openers 3"}, true, false, false, true},
        {"one item", {a}, false, 0, {"icon a.txt 0", "label a.txt 0", "rena a.txt 0", "opener a.txt", "opener a.txt"},
         true, true, true, true},
        {"the group flag with one item", {b}, true, 0,
         {"icon b.txt 0", "label b.txt 0", "rena b.txt 0", "opener b.txt", "opener b.txt"}, true, true, true, true},
        {"nothing, the file manager busy", {}, false, -900303,
         {"icon none 0", "label none 0", "rena none -900303", "opener none", "opener none"}, false, false, false, false},
        {"an item gone meanwhile, found nowhere", {gone}, false, 0,
         {"icon none 0", "label none 0", "rena none 0", "opener none", "opener none"}, false, false, false, false},
    };
    // Inside the loop c is the table row and hides the item c above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set.setGroupinfo(c.group);
        set.fill(c.items);
        // The file is removed only after the array was filled, so the item vanishes between
        // selection and display.
        if (c.items == QList<FolderItem>{gone}) {
            ASSERT_TRUE(QFile::remove(gone.path()));
        }
        // Cleared after filling the array, so only the display step's calls are compared.
        m_row.log.calls.clear();
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true, c.selectionError);
        EXPECT_EQ(m_row.log.calls, c.calls);
        EXPECT_EQ(m_window->icoB()->isEnabled(), c.icon);
        EXPECT_EQ(m_window->icoFam()->isEnabled(), c.iconFamily);
        EXPECT_EQ(m_window->XXpath()->isEnabled(), c.path);
        EXPECT_EQ(m_window->XXdragger()->isEnabled(), c.dragger);
    }
}

TEST_F(ItemRowTest, TheInfoListGivesItsItemToTheFirstShownIconWell)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    // Qt counts a child as visible only while its window is shown.
    m_window->show();
    const struct {
        const char* name;
        bool shown;
        bool group;
        QStringList calls;
    } cases[] = {
        {"one item", true, false, {"icon a.txt 0"}},
        {"a group", true, true, {"icon none 1"}},
        {"no well shown", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The label swatch's stand-in is a well too.
        m_window->ico()->setVisible(c.shown);
        // Both wells are shown or hidden together. When shown, a single "icon" line proves that
        // the first one took the item and the label got nothing.
        m_window->Labeli()->setVisible(c.shown);
        m_window->t1()->setEinfoMulti(c.group);
        m_row.log.calls.clear();
        m_window->t1()->seticonbox(c.group ? FolderItem() : a);
        EXPECT_EQ(m_row.log.calls, c.calls);
    }
}

// The text is typed without Return, so moving the selection is what has to save it, and to the old
// item rather than the new one.
TEST_F(ItemRowTest, TypingInTheCommentFieldGoesToItsItemWhenTheSelectionMoves)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is missing";
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    XZelmoArray& set = *m_window->myXZelmoArr();
    CommentClass* field = m_window->clipT();
    ASSERT_TRUE(field);
    set.setF(a);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    m_window->show();
    m_window->activateWindow();
    // Keyboard focus needs an active window; without it the hasFocus check below would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    field->editor()->setFocus();
    QTest::keyClicks(field->editor(), QStringLiteral("for a"));
    ASSERT_TRUE(field->editor()->hasFocus());

    // Selection following moves on while the field still has the focus.
    set.setF(b);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    EXPECT_EQ(field->shownItem(), b);
    EXPECT_EQ(field->Text(), "");

    // Reads the comment back with a separate script, which prints JSON, instead of trusting the
    // field. A missing comment gives an empty string.
    const auto commentOf = [](const QString& path) {
        const auto read = Fixtures::runTool(QStringLiteral("python3"),
                                            {Fixtures::sourceDir() + QStringLiteral("/tests/platform/support/appledouble.py"),
                                             QStringLiteral("read"), path});
        EXPECT_EQ(read.exitCode, 0) << read.err.constData();
        return QJsonDocument::fromJson(read.out).object().value(QStringLiteral("comment")).toString();
    };
    EXPECT_EQ(commentOf(workPath(QStringLiteral("._a.txt"))), "for a");
    // A file for b would mean the text had gone to the newly selected item.
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("._b.txt"))));

    // Back to a: the field shows what was written, and leaving it unchanged writes nothing.
    set.setF(a);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    EXPECT_EQ(field->Text(), "for a");
    // Focus is given again so that the field is left just as before, this time with its text
    // unchanged.
    field->editor()->setFocus();
    set.setF(b);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("._b.txt"))));
    EXPECT_EQ(commentOf(workPath(QStringLiteral("._a.txt"))), "for a");
}
