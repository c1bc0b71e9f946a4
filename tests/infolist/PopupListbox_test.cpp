/*
 * Drives edits in PopupListbox and its check boxes against real files and reads most results back
 * with python3 and stat. setAttribute checks the text for a field, may ask through the alert
 * presenter, then writes to the items passed in or to those set on the list;
 * setattributeFromCheckbox writes without asking. After an edit the list calls showItemAgain,
 * which the fixture counts. That hook and the Masse::ENoAsk switches are shared by all lists, so
 * they are reset before and after each test. Clicks go from box to list, while setCheckboxesvalues
 * goes from item to boxes and runs no action.
 */
#include "foundation/parseDateTime.h"
#include "infolist/AttributeCheckbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/PopupListbox.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeKeyTracker.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QTest>

#include <array>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Type and creator of a file as its sidecar holds them, read by python3 from the AppleDouble
// entry 9 (Finder info), a NUL byte shown as "."; "-" when the sidecar or the entry is missing.
const char* const kReadCodes = R"(
import os, struct, sys
path = sys.argv[1]
side = os.path.join(os.path.dirname(path), '._' + os.path.basename(path))
try:
    data = open(side, 'rb').read()
except OSError:
    print('-'); sys.exit(0)
magic, version = struct.unpack('>II', data[:8])
count, = struct.unpack('>H', data[24:26])
for i in range(count):
    eid, off, length = struct.unpack('>III', data[26 + 12 * i:38 + 12 * i])
    if eid == 9:
        codes = data[off:off + 4] + b':' + data[off + 4:off + 8]
        print(codes.decode('mac_roman').replace('\0', '.'))
        sys.exit(0)
print('-')
)";

// Gives type and creator as one text, such as "JPEG:...." for a type without a creator. A failing
// script yields words that match no expected value, so it can't pass for a missing sidecar.
QString codesByPython(const FolderItem& item)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("python3"),
                                                     {QStringLiteral("-c"), QString::fromLatin1(kReadCodes), item.path()});
    return r.exitCode == 0 ? QString::fromUtf8(r.out).trimmed() : QStringLiteral("python3 failed");
}

// Adds bits to the flags already set and so can't clear one; returns the result of the write.
int setFinderFlagsFor(const FolderItem& item, std::uint16_t bits)
{
    return item.setFinderFlags(item.finderFlags() | bits);
}

// The mode in the form of ls, for example "-r--r--r--": index 0 is the file kind, index 2 the
// owner's write permission.
QString modeByStat(const FolderItem& item)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%A"), item.path()});
    return r.exitCode == 0 ? QString::fromUtf8(r.out).trimmed() : QStringLiteral("stat failed");
}

// Whole seconds since 1970, or -1 when stat fails, which none of the expected times equals.
qint64 mtimeByStat(const FolderItem& item)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%Y"), item.path()});
    return r.exitCode == 0 ? QString::fromUtf8(r.out).trimmed().toLongLong() : -1;
}

// Begins with a carriage return, the line break the alert texts use, and is appended to each
// question the tests expect.
const QString kSecondLine = QStringLiteral("\r(You can suppress this message with the option key or deactivate it in the prefs)");

// Gives each test recorded alerts with prepared answers, settable modifier keys and a count of
// redisplays.
class PopupListboxTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // With these off, every kind of question is asked; a switch left on by another test would
        // suppress the alerts expected here.
        Masse::ENoAskdate = Masse::ENoAsktype = Masse::ENoAskcreator = false;
        PopupListbox::showItemAgain = [this] { ++shownAgain; };
    }
    void TearDown() override
    {
        // The hook captures this, so leaving it set would let a later call reach a destroyed
        // fixture.
        PopupListbox::showItemAgain = nullptr;
        Masse::ENoAskdate = Masse::ENoAsktype = Masse::ENoAskcreator = false;
        TempHomeTest::TearDown();
    }
    FolderItem file(const QString& name)
    {
        const QString path = workPath(name);
        // A failed write gives a nil item instead of one that points to a missing file.
        return Fixtures::writeFile(path, "data") ? FolderItem::fromPath(path) : FolderItem();
    }

    // Takes the button numbers to answer with, in order: as the cases show, 1 is OK and 2 is
    // Cancel.
    RecordingAlertPresenter alerts;
    FakeKeyTracker keys;
    int shownAgain = 0;
};

}

// The length check comes before the question, so a text of three or five characters brings up the
// length alert alone and leaves the file without a sidecar.
TEST_F(PopupListboxTest, TypeAndCreatorAreCheckedAskedAndWritten)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    const QString typeQuestion =
        QStringLiteral("Are you sure you want to change the file type signature of the selected items?") + kSecondLine;
    const QString creatorQuestion =
        QStringLiteral("Are you sure you want to change the creator signature of the selected items?") + kSecondLine;
    const QString lengthAlert = QStringLiteral("File types and creator codes must be 4 characters long.");
    // Field 2001 is the type and 2002 the creator. In codes, "-" means no sidecar was made at all,
    // and four dots mean a code that is unset. The last row shows that lower case is kept as
    // typed.
    const struct {
        const char* name;
        int fieldId;
        const char* text;
        QList<int> answers;
        QStringList asked;
        const char* codes;
    } cases[] = {
        {"three characters are refused without a question", 2001, "JPG", {}, {lengthAlert}, "-"},
        {"five characters likewise", 2002, "8BIMX", {}, {lengthAlert}, "-"},
        {"four characters ask; OK writes", 2001, "JPEG", {1}, {typeQuestion}, "JPEG:...."},
        {"Cancel writes nothing", 2001, "JPEG", {2}, {typeQuestion}, "-"},
        {"a creator", 2002, "8BIM", {1}, {creatorQuestion}, "....:8BIM"},
        {"a change of case is written", 2001, "jpeg", {1}, {typeQuestion}, "jpeg:...."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case, f1.jpg, f2.jpg and so on, so codes written by one case can't
        // be found by the next.
        const FolderItem item = file(QStringLiteral("f%1.jpg").arg(++n));
        alerts.alerts.clear();
        alerts.answers = c.answers;
        PopupListbox list;
        list.setAttribute(c.fieldId, QString::fromUtf8(c.text), {item});
        QStringList asked;
        for (const AlertRequest& a : alerts.alerts)
            asked << a.message;
        // Comparing whole lists checks the number and order of alerts too, so an extra question
        // fails the case.
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(codesByPython(item), QString::fromUtf8(c.codes));
    }
}

// An empty text and the placeholder "<$no value>" both mean no code. They pass the rule of four
// characters but still need the user's consent.
TEST_F(PopupListboxTest, ClearingACodeAsksTheSameQuestionAsChangingIt)
{
    const FolderItem item = file(QStringLiteral("typed.jpg"));
    ASSERT_EQ(item.setMacType(QStringLiteral("JPEG")), 0);
    // Both codes are set, so that clearing the type can be seen to leave the creator alone.
    ASSERT_EQ(item.setMacCreator(QStringLiteral("8BIM")), 0);
    PopupListbox list;
    const QString typeQuestion =
        QStringLiteral("Are you sure you want to change the file type signature of the selected items?") + kSecondLine;

    alerts.answers = {2};
    list.setAttribute(2001, QString(), {item});
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(alerts.alerts[0].message, typeQuestion);
    // The alert has a check box because the user can turn this question off for good.
    EXPECT_EQ(alerts.alerts[0].kind, AlertRequest::Kind::MessageWithCheckBox);
    EXPECT_EQ(item.MacType(), QStringLiteral("JPEG"));

    alerts.answers = {1};
    list.setAttribute(2001, QStringLiteral("<$no value>"), {item});
    ASSERT_EQ(alerts.alerts.size(), 2);
    EXPECT_EQ(alerts.alerts[1].message, typeQuestion);
    EXPECT_EQ(item.MacType(), QString());
    EXPECT_EQ(item.MacCreator(), QStringLiteral("8BIM"));
    // A cleared code is stored as four NUL bytes, which the script shows as dots.
    EXPECT_EQ(codesByPython(item), QStringLiteral("....:8BIM"));
}

// The date goes in as text made by GetSpecialDateFormat, is parsed back by the list and must reach
// all three files.
TEST_F(PopupListboxTest, ADateEditChangesEveryItemOfTheGroup)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("stat")));
    QList<FolderItem> group{file(QStringLiteral("a")), file(QStringLiteral("b")), file(QStringLiteral("c"))};
    const qint64 wanted = 1262347200;   // 2010-01-01 12:00:00 UTC
    const QString text = parseDateTime().GetSpecialDateFormat(Date::fromUnixSeconds(wanted));
    PopupListbox list;
    // With the multiple mode on and no items passed to setAttribute, the edit applies to the array
    // and not just to the shown item.
    list.setEinfoMulti(true);
    list.setEinfofArray(group);
    list.setEinfof(group.first());

    alerts.answers = {1};
    list.setAttribute(5, text);
    // One question covers the whole group, however many files it holds.
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(alerts.alerts[0].message,
              QStringLiteral("Are you sure you want to change the modification date of the selected items?") + kSecondLine);
    for (const FolderItem& item : group)
        EXPECT_EQ(mtimeByStat(item), wanted) << item.path().toStdString();
    // The display is refreshed once per edit, not once per file.
    EXPECT_EQ(shownAgain, 1);

    const struct {
        const char* name;
        const char* text;
    } invalid[] = {{"words", "yesterday-ish"}, {"empty", ""}, {"a month 13", "Mo, 13/40/26, 99:99:99"}};
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.name);
        // Emptied each time, so the count of one belongs to the current text. No answer is
        // prepared, since an invalid date is reported before any question.
        alerts.alerts.clear();
        list.setAttribute(5, QString::fromUtf8(c.text));
        ASSERT_EQ(alerts.alerts.size(), 1);
        EXPECT_EQ(alerts.alerts[0].message, QStringLiteral("This date is not valid."));
        // Not even the first item may have been changed when the date is refused.
        for (const FolderItem& item : group)
            EXPECT_EQ(mtimeByStat(item), wanted);
    }
}

// Three edits of the access date: one with the Option key, one cancelled with the box ticked, and
// one after the question has been turned off.
TEST_F(PopupListboxTest, OptionSkipsTheQuestionAndDontShowIsKeptEvenOnCancel)
{
    const FolderItem item = file(QStringLiteral("d"));
    const qint64 first = 1000000000;
    const qint64 second = 1100000000;
    PopupListbox list;

    // Qt reports the Option key as AltModifier.
    keys.setModifiers(Qt::AltModifier);
    list.setAttribute(7, parseDateTime().GetSpecialDateFormat(Date::fromUnixSeconds(first)), {item});
    EXPECT_TRUE(alerts.alerts.isEmpty());
    EXPECT_EQ(item.AccessDate()->unixSeconds(), first);

    keys.setModifiers(Qt::NoModifier);
    alerts.answers = {2};
    // Ticks the box while the alert is open, as a user would before pressing Cancel.
    alerts.whileShown = [](AlertRequest& r) { r.checkBox = true; };
    list.setAttribute(7, parseDateTime().GetSpecialDateFormat(Date::fromUnixSeconds(second)), {item});
    EXPECT_EQ(alerts.alerts.size(), 1);
    EXPECT_TRUE(Masse::ENoAskdate);
    // Cancel stops the write even though the ticked box is remembered: the time is still
    // 1000000000.
    EXPECT_EQ(item.AccessDate()->unixSeconds(), first);

    // No key is held now, so only the switch can suppress the question; the alert count stays at 1
    // and the date goes to 1100000000.
    list.setAttribute(7, parseDateTime().GetSpecialDateFormat(Date::fromUnixSeconds(second)), {item});
    EXPECT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(item.AccessDate()->unixSeconds(), second);
}

TEST_F(PopupListboxTest, LabelAndFlagsChangeTheShownItemsWithoutAQuestion)
{
    const FolderItem a = file(QStringLiteral("a"));
    const FolderItem b = file(QStringLiteral("b"));
    PopupListbox list;
    list.setEinfoMulti(true);
    list.setEinfofArray({a, b});

    // The label arrives as text and is kept in bits 1 to 3 of the Finder flags: 5 shifted left by
    // one is 0x000A.
    list.setAttribute(3, QStringLiteral("5"));
    list.setattributeFromCheckbox(1, true);
    list.setattributeFromCheckbox(2, true);
    EXPECT_TRUE(alerts.alerts.isEmpty());
    for (const FolderItem& item : {a, b}) {
        // Read after all three edits, so this also shows that setting one flag keeps the label and
        // the other flag.
        EXPECT_EQ((item.finderFlags() >> 1) & 7, 5);
        EXPECT_TRUE(item.finderFlags() & 0x0800);
        EXPECT_TRUE(item.finderFlags() & 0x0400);
    }
    // Locking takes the write permission from owner, group and others, as the mode below shows.
    list.setattributeFromCheckbox(0, true);
    EXPECT_TRUE(a.Locked() && b.Locked());
    EXPECT_EQ(modeByStat(a), QStringLiteral("-r--r--r--"));
    list.setattributeFromCheckbox(0, false);
    EXPECT_FALSE(a.Locked() || b.Locked());
    EXPECT_EQ(modeByStat(b).at(2), QLatin1Char('w'));
    list.setattributeFromCheckbox(3, true);
    EXPECT_FALSE(a.Visible() || b.Visible());
    // One label edit and five check box edits, each with one refresh for both files.
    EXPECT_EQ(shownAgain, 6);
}

// The boxes beside the list follow the rule of the main window's toggle buttons: an alias has
// no stationery pad and a name without an extension none to hide.
TEST_F(PopupListboxTest, CheckBoxesFollowTheKindOfItem)
{
    const FolderItem plain = file(QStringLiteral("plain.txt"));
    const FolderItem locked = file(QStringLiteral("locked.txt"));
    // The flag is set before the lock, so that the flag change doesn't have to get past a locked
    // file.
    ASSERT_EQ(setFinderFlagsFor(locked, 0x0400), 0);
    ASSERT_EQ(locked.setLocked(true), 0);
    const FolderItem bare = file(QStringLiteral("README"));
    // A symbolic link is what counts as an alias here.
    ASSERT_EQ(::symlink(QFile::encodeName(workPath(QStringLiteral("plain.txt"))).constData(),
                        QFile::encodeName(workPath(QStringLiteral("link.txt"))).constData()), 0);
    const FolderItem alias = FolderItem::fromPath(workPath(QStringLiteral("link.txt")));
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("folder"))));
    // The folder name and the Info.plist inside make this a package, which unlike a plain folder
    // has an extension to hide.
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("Tool.app/Contents/Info.plist")), "<plist/>"));
    const FolderItem folder = FolderItem::fromPath(workPath(QStringLiteral("folder")));
    const FolderItem package = FolderItem::fromPath(workPath(QStringLiteral("Tool.app")));

    QWidget window;
    window.resize(300, 200);
    // The window is the Qt parent and deletes the list and the boxes. Nothing connects them by
    // hand: the list finds the boxes through the shared window.
    auto* list = new PopupListbox(&window);
    std::array<AttributeCheckbox*, 5> boxes{};
    for (int i = 0; i < 5; ++i) {
        boxes[i] = new AttributeCheckbox(i, &window);
        boxes[i]->setGeometry(i * 30, 0, 20, 20);
    }
    window.show();

    using B = std::array<bool, 5>;   // Locked, Stationery Pad, Custom Icon, Invisible, Hide extension
    // A locked file still shows its custom icon flag but offers only the Locked box, the one that
    // can undo the state. Folders and packages offer neither Locked nor Stationery Pad.
    const struct {
        const char* name;
        FolderItem item;
        bool enableAll;
        B value;
        B enabled;
    } cases[] = {
        {"no item", FolderItem(), false, {}, {}},
        {"a missing item", FolderItem::fromPath(workPath(QStringLiteral("gone"))), false, {}, {}},
        {"a file", plain, false, {}, {true, true, true, true, true}},
        {"a locked file: only Locked", locked, false, {true, false, true, false, false}, {true, false, false, false, false}},
        {"a folder", folder, false, {}, {false, false, true, true, false}},
        {"a package", package, false, {}, {false, false, true, true, true}},
        {"an alias: no stationery", alias, false, {}, {true, false, true, true, true}},
        {"no extension: nothing to hide", bare, false, {}, {true, true, true, true, false}},
        {"every box enabled on request", FolderItem(), true, {}, {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same boxes serve every case, so each call must also clear what the last one set: the
        // folder after the locked file expects all boxes off.
        list->setCheckboxesvalues(c.item, c.enableAll);
        B value{};
        B enabled{};
        for (int i = 0; i < 5; ++i) {
            value[i] = boxes[i]->value();
            enabled[i] = boxes[i]->isEnabled();
        }
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(enabled, c.enabled);
    }
    // Unlocked again, so the clean-up of the test folder doesn't meet a locked file.
    ASSERT_EQ(locked.setLocked(false), 0);
}

TEST_F(PopupListboxTest, ACheckBoxClickGoesToTheLastListOfItsWindowUnlessBlocked)
{
    const FolderItem item = file(QStringLiteral("report.txt"));
    QWidget window;
    window.resize(300, 200);
    // Both lists show the same item, so one click must give a count of 1 and not 2: a single list
    // acts on it.
    auto* first = new PopupListbox(&window);
    auto* last = new PopupListbox(&window);
    first->setEinfof(item);
    last->setEinfof(item);
    // Box 4 hides the extension, which report.txt has.
    auto* box = new AttributeCheckbox(4, &window);
    box->setGeometry(0, 0, 20, 20);
    window.show();

    box->setBlocked(true);
    // The point lies inside the box, which is 20 by 20.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_TRUE(box->value());   // the box flips; its action does nothing
    EXPECT_FALSE(item.extensionHidden());
    EXPECT_EQ(shownAgain, 0);

    // Puts the box back so that the next click turns it on again; no action runs, or the count
    // below would be too high.
    box->setValue(false);
    box->setBlocked(false);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_TRUE(box->value());
    EXPECT_TRUE(item.extensionHidden());
    EXPECT_EQ(shownAgain, 1);

    last->setCheckboxesvalues(FolderItem(), false);
    EXPECT_FALSE(box->value());
    EXPECT_FALSE(box->isEnabled());
    // The tick now comes from the file, whose extension the click above has hidden.
    last->setCheckboxesvalues(item, false);
    EXPECT_TRUE(box->value());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(shownAgain, 1);   // writing the boxes runs no action
}
