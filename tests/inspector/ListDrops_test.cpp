/*
 * Tests how files dropped on the window become the item set, and how the program's own drags are
 * told from those of others. Dropfolderitem does the work of one drop: it reads the items from the
 * mime data, replaces or extends the set and displays the result. DropObject wraps it with the
 * Edragbug flag, which shuts out further drops until a timer clears it. The tests share the
 * fixture's set, display spy, beep counter and clock, so time passes only when a test advances it.
 * The last test exchanges link lists with Python to check the encoding of file names byte by byte.
 */
#include "inspector/ListDrops.h"

#include "inspector/support/DisplayFixture.h"
#include "desktop/DroppedItems.h"
#include "platform/Timer.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <functional>
#include <memory>

namespace {

// Makes the plain link list another program would offer, without the private type that marks the
// program's own drags. Items that do not exist get a link too, which the cases with vanished items
// rely on.
std::unique_ptr<QMimeData> linksTo(const QList<FolderItem>& items)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const FolderItem& item : items)
        urls.append(QUrl::fromLocalFile(item.path()));
    data->setUrls(urls);
    return data;
}

QStringList namesOf(const QList<FolderItem>& items)
{
    QStringList names;
    for (const FolderItem& item : items)
        names << item.Name();
    return names;
}

// Whether a window takes a drag when it enters, as Qt asks it.
bool dragAccepted(QWidget* target, const QMimeData& data)
{
    // Sent straight to the widget, so the window need not be shown and no real drag has to run.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

class ListDropsTest : public DisplayTest {
protected:
    // Edragbug is a global, so it is cleared on both sides of a test: a flag left set would make
    // the next test's first drop be refused.
    void SetUp() override
    {
        DisplayTest::SetUp();
        Masse::Edragbug = false;
        m_dragbugtimer.setPeriod(ListDrops::kDragbugPeriod);
        // The drops object keeps using the timer it is given a pointer to, so the timer has to
        // outlive it. The member order and the reset in TearDown both see to that.
        m_drops = std::make_unique<ListDrops>(&m_dragbugtimer);
        m_drops->XXShowCounter = [this] { ++m_counterUpdates; };
        // Adds 100 for true and 1 for false, so a total of 1 proves a single call and also that
        // its argument was false.
        m_drops->XXenableButtons = [this](bool all) { m_buttonUpdates += all ? 100 : 1; };
    }
    void TearDown() override
    {
        m_drops.reset();
        Masse::Edragbug = false;
        ItemSet::shared().setRules(nullptr);
        DisplayTest::TearDown();
    }

    Timer m_dragbugtimer;       // the window's timer control
    std::unique_ptr<ListDrops> m_drops;
    int m_counterUpdates = 0;
    int m_buttonUpdates = 0;
};

}

TEST_F(ListDropsTest, DroppedFilesBecomeTheSetSortedByNameOrAreAddedWithShift)
{
    const FolderItem b = file(QStringLiteral("b"));
    const FolderItem a = file(QStringLiteral("A"));
    const FolderItem c = file(QStringLiteral("c"));
    const FolderItem x = file(QStringLiteral("x"));
    const FolderItem y = file(QStringLiteral("y"));
    // Named but never created, so it is a link to an item that has vanished.
    const FolderItem gone = FolderItem::fromPath(workPath(QStringLiteral("gone")));
    const auto links = [](std::initializer_list<FolderItem> items) { return linksTo(QList<FolderItem>(items)); };
    const auto text = [] {
        auto data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("b"));
        // A web address whose last part matches an existing file's name: neither it nor the text
        // may be taken for that file.
        data->setUrls({QUrl(QStringLiteral("https://example.org/b"))});
        return data;
    };

    // Dropped items are sorted among themselves and the old set keeps its order. With Shift, b, A,
    // c on {x, y} come in as A, b, c behind y, so the first added item has index 2 and becomes
    // current. A group keeps its index, since it is displayed as a whole.
    const struct {
        const char* name;
        QList<FolderItem> before;
        bool group;
        int current;
        std::function<std::unique_ptr<QMimeData>()> data;
        Qt::KeyboardModifiers modifiers;
        ListDrops::Outcome outcome;
        QStringList after;
        int currentAfter;
        QString shown;           // empty: nothing shown (a group, or no item)
        int displays;
    } cases[] = {
        {"b, A, c replace the set and A is shown", {x, y}, false, 1, [&] { return links({b, a, c}); }, {},
         ListDrops::Outcome::kReplaced, {"A", "b", "c"}, 0, "A", 1},
        {"Shift adds them to a set shown one by one; A becomes current", {x, y}, false, 0,
         [&] { return links({b, a, c}); }, Qt::ShiftModifier, ListDrops::Outcome::kExtended,
         {"x", "y", "A", "b", "c"}, 2, "A", 1},
        {"Shift on a group adds them and keeps the current index", {x, y}, true, 0,
         [&] { return links({b, a, c}); }, Qt::ShiftModifier, ListDrops::Outcome::kExtended,
         {"x", "y", "A", "b", "c"}, 0, "", 1},
        {"Shift on an empty set makes the first added current", {}, false, -1, [&] { return links({c, a}); },
         Qt::ShiftModifier, ListDrops::Outcome::kExtended, {"A", "c"}, 0, "A", 1},
        {"a vanished item is skipped", {x}, false, 0, [&] { return links({c, gone, b}); }, {},
         ListDrops::Outcome::kReplaced, {"b", "c"}, 0, "b", 1},
        {"a single item is taken as it is", {x}, false, 0, [&] { return links({y}); }, {},
         ListDrops::Outcome::kReplaced, {"y"}, 0, "y", 1},
        {"only vanished items empty the set", {x, y}, false, 1, [&] { return links({gone}); }, {},
         ListDrops::Outcome::kReplaced, {}, -1, "", 1},
        {"only vanished items with Shift leave the set as it was", {x, y}, false, 1, [&] { return links({gone}); },
         Qt::ShiftModifier, ListDrops::Outcome::kExtended, {"x", "y"}, 1, "y", 1},
        {"a web link and text are no items", {x, y}, false, 1, text, {}, ListDrops::Outcome::kNothing,
         {"x", "y"}, 1, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The set is filled with the group off, and only then do the group state and index of the
        // case go in. Each row thus starts from its own state, whatever the one before left
        // behind.
        m_set->setGroupinfo(false);
        m_set->fill(c.before);
        m_set->setGroupinfo(c.group);
        m_set->setCurri(c.current);
        // Shows no item first, so the name checked below can only come from this drop. The spy is
        // cleared after it, or this display would be counted as well.
        m_model.showItem({}, {}, 0);
        m_shown->clear();
        m_counterUpdates = 0;
        m_buttonUpdates = 0;

        const std::unique_ptr<QMimeData> data = c.data();
        EXPECT_EQ(m_drops->Dropfolderitem(data.get(), c.modifiers), c.outcome);
        EXPECT_EQ(namesOf(m_set->arr()), c.after);
        EXPECT_EQ(m_set->curri(), c.currentAfter);
        // Shown at once, not after the display request's delay.
        EXPECT_EQ(m_shown->count(), c.displays);
        // A group is displayed with a nil item, whose name is empty, so its row expects one
        // display and no name.
        EXPECT_EQ(m_model.shownItem().Name(), c.shown);
        // Counter and buttons are updated once whenever the set is extended, even if every dropped
        // item had vanished and nothing was added. Replacing the set calls neither of the two.
        const bool extended = c.outcome == ListDrops::Outcome::kExtended;
        EXPECT_EQ(m_counterUpdates, extended ? 1 : 0);
        EXPECT_EQ(m_buttonUpdates, extended ? 1 : 0);
    }
}

TEST_F(ListDropsTest, WithoutAnItemSetADropBeeps)
{
    ItemSet::shared().setRules(nullptr);
    const auto data = linksTo({file(QStringLiteral("a"))});
    EXPECT_EQ(m_drops->Dropfolderitem(data.get(), {}), ListDrops::Outcome::kNoItemSet);
    EXPECT_EQ(m_beep.count, 1);
    // Without mime data the answer is kNothing even though the item set is missing too, and the
    // beep count stays at 1: the beep is for items that have nowhere to go.
    EXPECT_EQ(m_drops->Dropfolderitem(nullptr, {}), ListDrops::Outcome::kNothing);
    EXPECT_EQ(m_beep.count, 1);
}

TEST_F(ListDropsTest, ASecondDropWithinThePeriodIsIgnoredAndEveryDropClearsTheFlag)
{
    const FolderItem a = file(QStringLiteral("a"));
    const FolderItem b = file(QStringLiteral("b"));
    const auto first = linksTo({a});
    const auto second = linksTo({b});

    EXPECT_TRUE(m_drops->DropObject(first.get(), {}));
    EXPECT_TRUE(Masse::Edragbug);
    // One tick short of the period the flag still holds, and the refused drop leaves the set
    // alone.
    m_clock.advance(ListDrops::kDragbugPeriod - 1);
    EXPECT_FALSE(m_drops->DropObject(second.get(), {}));
    EXPECT_EQ(namesOf(m_set->arr()), QStringList{"a"});
    // The last tick clears the flag on time, which shows that the refused drop did not start the
    // period anew.
    m_clock.advance(1);
    EXPECT_FALSE(Masse::Edragbug);
    EXPECT_TRUE(m_drops->DropObject(second.get(), {}));
    EXPECT_EQ(namesOf(m_set->arr()), QStringList{"b"});
    // Lets the second drop's period run out, so that the cases below begin with the flag clear.
    m_clock.advance(ListDrops::kDragbugPeriod);

    // Drops that bring no item, or find no item set, still clear the flag.
    QMimeData text;
    text.setText(QStringLiteral("a"));
    const struct {
        const char* name;
        const QMimeData* data;
        bool withSet;
    } cases[] = {
        {"text only", &text, true},
        {"no item set", first.get(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withSet)
            m_set->attach();
        else
            ItemSet::shared().setRules(nullptr);
        // True means that the drop was let through to be handled, not that it brought an item.
        EXPECT_TRUE(m_drops->DropObject(c.data, {}));
        EXPECT_TRUE(Masse::Edragbug);
        m_clock.advance(ListDrops::kDragbugPeriod);
        EXPECT_FALSE(Masse::Edragbug);
    }
}

TEST_F(ListDropsTest, OwnDragsAreRefusedAndAnOutsideDropRightAfterIsTaken)
{
    const FolderItem a = file(QStringLiteral("a"));
    const FolderItem b = file(QStringLiteral("b"));
    QWidget window;
    m_drops->acceptDrops(&window);

    const auto own = ListDrops::fileDragData({a});
    const auto outside = linksTo({b});
    EXPECT_FALSE(dragAccepted(&window, *own));
    EXPECT_TRUE(dragAccepted(&window, *outside));

    // Should one reach the drop all the same, it changes nothing and does not lock out the next.
    EXPECT_FALSE(m_drops->DropObject(own.get(), {}));
    EXPECT_FALSE(Masse::Edragbug);
    EXPECT_TRUE(m_drops->DropObject(outside.get(), {}));
    EXPECT_EQ(namesOf(m_set->arr()), QStringList{"b"});

    // The private type without the marker is another program's item of ours: a drop.
    QMimeData marked;
    marked.setData(ListDrops::ownDragType(), "somethingElse");
    EXPECT_FALSE(ListDrops::isOwnFileDrag(&marked));
    EXPECT_TRUE(dragAccepted(&window, marked));
}

TEST_F(ListDropsTest, TheFileDraggersLinksReadBackInPythonAndPythonsLinksReadBackHere)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is missing";
    // These characters have to be escaped in a link. Left bare, a # or ? would end the path there,
    // and the reader would look for a file with a shorter name.
    QList<FolderItem> items = {file(QStringLiteral("plain.txt")), file(QStringLiteral("with space & #hash?.jpg")),
                               file(QStringLiteral("ünïcode.tif"))};
    // A name that is no UTF-8 at all, as an old archive leaves it; Qt's file names cannot make it.
    const QByteArray latin1 = QFile::encodeName(workPath(QStringLiteral("x"))).chopped(1) + "caf\xe9.txt";
    // Created with open() because the name has to reach the file system as raw bytes. The path is
    // built by cutting the x off a work path, which leaves the folder and its slash.
    const int fd = ::open(latin1.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    items.append(FolderItem::fromNativePath(latin1));
    ASSERT_TRUE(items.last().Exists());

    const auto data = ListDrops::fileDragData(items);
    EXPECT_TRUE(ListDrops::isOwnFileDrag(data.get()));
    EXPECT_EQ(data->data(QStringLiteral("application/x-pendrimory-pnd+")), QByteArray("XXfileDrag"));

    // The reader insists on CRLF line ends, the file scheme, an empty host and a path that exists.
    // It answers in hex, so names with bytes that are no UTF-8 come back unchanged.
    const char* reader = R"(
import os, sys, urllib.parse
for line in sys.stdin.buffer.read().split(b"\r\n"):
    if not line:
        continue
    url = urllib.parse.urlsplit(line)
    assert url.scheme == b"file" and url.netloc == b"", line
    path = urllib.parse.unquote_to_bytes(url.path)
    assert os.path.exists(path), path
    sys.stdout.buffer.write(path.hex().encode() + b"\n")
)";
    const auto read = Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(reader)},
                                        data->data(QStringLiteral("text/uri-list")));
    // A failed assert in the script ends it with a nonzero code, and its error text names the
    // offending line or path.
    ASSERT_EQ(read.exitCode, 0) << read.err.constData();
    QByteArrayList expected;
    // The expected list follows the order of the items, so the links have to keep that order too.
    for (const FolderItem& item : items)
        expected << item.nativePath().toHex();
    EXPECT_EQ(read.out.trimmed().split('\n'), expected);

    // Links the other way: written by Python for every file of the folder, in byte order.
    const char* writer = R"(
import os, sys, urllib.parse
folder = os.fsencode(sys.argv[1])
for name in sorted(os.listdir(folder)):
    path = os.path.join(folder, name)
    sys.stdout.buffer.write(b"file://" + urllib.parse.quote_from_bytes(path).encode() + b"\r\n")
)";
    const auto written = Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(writer),
                                                                      QFileInfo(QFile::decodeName(items.first().nativePath())).path()});
    ASSERT_EQ(written.exitCode, 0) << written.err.constData();
    QMimeData fromPython;
    // The comment line in front has to be skipped, as the uri-list format allows such lines.
    fromPython.setData(QStringLiteral("text/uri-list"), "# a comment line\r\n" + written.out);
    QList<FolderItem> byBytes = items;
    // Matches Python's sorting of bytes: caf comes first, then plain and with, and ünïcode last,
    // because its first byte is above all ASCII letters.
    std::sort(byBytes.begin(), byBytes.end(),
              [](const FolderItem& x, const FolderItem& y) { return x.nativePath() < y.nativePath(); });
    EXPECT_EQ(DroppedItems::of(&fromPython), byBytes);
    // Reading the items does not look at the own-drag marker. Refusing own drags is left to the
    // drag and drop handlers.
    EXPECT_EQ(DroppedItems::of(data.get()), items);
}
