/*
 * Drives toolbar buttons with synthetic presses, releases, drops and clock steps and checks what
 * comes out at the other end. Mzuordnung gives a button its type; a click then ends as a line in
 * CommandShell's calls or opens a menu, which ScriptedMenuChooser answers in place of a user, so
 * the answer is queued before the click. Menu edits and drops change the CommandButtonRow and
 * Masse::ESymbolLastitem, and the zuordnung callback reports them. Held buttons depend on the
 * fixture's clock, which the tests advance by hand. The last two tests use the buttons of a main
 * window instead.
 */
#include "commands/CButton.h"

#include "commands/CommandControls.h"
#include "commands/CommandsShell.h"
#include "commands/TembrySymbols.h"
#include "controls/HCMenu.h"
#include "foundation/ApplicationFolder.h"
#include "infolist/InfoListShell.h"
#include "inspector/ButtonTimer.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/list.h"
#include "inspector/support/DisplayFixture.h"
#include "inspector/support/MainWindowFixture.h"
#include "desktop/AlertPresenter.h"
#include "desktop/MenuChooser.h"
#include "multimedia/Graphics.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Takes what a button sends and writes it to calls as text, in the order sent, so that a test can
// compare whole lists. A beep leaves no entry there, and of the editor commands only Save does.
class CommandShell : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell, CommandsShell> {
public:
    bool hasMenuCommand(MenuCommand command) override { return !missing.contains(static_cast<int>(command)); }
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}
    void MFileCommand(const QString& command) override { calls << "MFileCommand " + command; }
    // Bars stand between the parts. Type 5 sends "Open " with its trailing space, code 0 and a nil
    // item, which gives "MFileCommand Open |0|". The nil item is caught before its name is asked
    // for and leaves the last part empty.
    void MFileCommand(const QString& command, int code, const FolderItem& item) override
    {
        calls << QStringLiteral("MFileCommand %1|%2|%3").arg(command).arg(code).arg(item.isNil() ? "" : item.Name());
    }
    // The flag is written as a number: false with the value 6 reads "MfileExeBatch Change
    // label|0|6".
    void MfileExeBatch(const QString& command, bool flag, int value) override
    {
        calls << QStringLiteral("MfileExeBatch %1|%2|%3").arg(command).arg(flag).arg(value);
    }
    void textEditorCommand(EditorCommand command) override
    {
        if (command == EditorCommand::Save)
            calls << QStringLiteral("save text");
    }
    QStringList calls;
    // Holds MenuCommand values as ints, the form in which hasMenuCommand looks them up. It starts
    // empty, so a test that adds nothing has every part present.
    QSet<int> missing;     // parts of the program the test leaves out
};

// The file command, lossless JPEG and metadata menus as their builders would answer.
class FakeMenus : public CommandButtonMenus {
public:
    // Making one in a test is enough to put these menus in force. A test that makes none sees how
    // the buttons act without them.
    FakeMenus() { install(this); }
    std::unique_ptr<HCMenu> MoreMenu() override
    {
        auto menu = std::make_unique<HCMenu>();
        menu->AddItem(QStringLiteral("Show in Finder"));
        auto colours = std::make_unique<ConItem>(QStringLiteral("Colors"));
        // Red carries the string changeLabel and the number 6 besides its text. Choosing it is
        // expected to arrive at MfileExeBatch as "Change label" with 6, and not at MFileCommand as
        // "Red".
        colours->setHierMenu(std::make_unique<HCMenu>());
        colours->HierMenu()->AddItem(QStringLiteral("Red"));
        colours->HierMenu()->x().setUserString(QStringLiteral("changeLabel"));
        colours->HierMenu()->x().setUserInt(6);
        colours->setHierarchical(true);
        menu->append(std::move(colours));
        return menu;
    }
    std::unique_ptr<HCMenu> LosslessJPEGTransMenu(bool isJpeg) override
    {
        jpegAsked << isJpeg;
        auto menu = std::make_unique<HCMenu>();
        menu->AddItem(QStringLiteral("MIrror Vertical"));
        menu->x().setUserInt(10);
        return menu;
    }
    bool hasMetaMenu() override { return true; }
    bool MetaMenu(int x, int y) override
    {
        // Kept so that the test can check that the menu was asked for just under the button, in
        // global coordinates.
        metaAt = QPoint(x, y);
        return true;
    }
    QList<bool> jpegAsked;
    QPoint metaAt;
};

class CButtonTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // A button shown without a call of Mzuordnung takes its type from the installed row, so
        // the row is installed before the buttons are made and filled before the window is shown.
        CommandButtonRow::install(&m_row);
        Masse::Emenufontsize = 12;
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(100, 50, 400, 60);
        // Four buttons of 30 by 30 pixels side by side, slot i at x = 30 * i. The window owns them
        // as their parent, so the pointers in m_buttons are good until m_window is reset.
        for (int i = 0; i < 4; ++i) {
            m_buttons[i] = new CButton(i, m_window.get());
            m_buttons[i]->setGeometry(i * 30, 10, 30, 30);
            m_buttons[i]->setWin(1);
            m_buttons[i]->zuordnung = [this] { ++m_zuordnung; };
        }
        setRow({35, 3, 12});
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override
    {
        // The window and its buttons go first, while the row, the chooser and what the base
        // fixture set up are still there.
        m_window.reset();
        DisplayTest::TearDown();
    }

    // Puts used into the first slots and 999, the empty type, into the rest. ESymbolLastitem is an
    // index and not a count: {35, 3, 12} gives 2, and an empty list would give -1. The list must
    // fit the row, since std::copy checks no bounds.
    void setRow(std::initializer_list<int> used)
    {
        CommandButtonRow::Slots row;
        row.fill(999);
        std::copy(used.begin(), used.end(), row.begin());
        m_row.setESymbolArray(row);
        Masse::ESymbolLastitem = int(used.size()) - 1;
    }

    // Button 0 made a button of type id.
    CButton& button(int id, bool enabled = true)
    {
        CButton& b = *m_buttons[0];
        // Mzuordnung sets the enabled state itself, so the test's own choice has to come after it.
        // Type 39, for one, comes out disabled with this shell, and the setEEnabled(true) that
        // follows lets a click on it through.
        b.Mzuordnung(id);
        b.setEEnabled(enabled);
        return b;
    }

    // (15, 15) is the middle of a 30 by 30 button. With another releaseAt the mouse goes up
    // elsewhere, but the release is still delivered to the button that was pressed, as Qt does for
    // a real mouse.
    static void click(CButton& b, QPoint at = QPoint(15, 15), QPoint releaseAt = QPoint(15, 15),
                      Qt::MouseButton mouse = Qt::LeftButton)
    {
        QTest::mousePress(&b, mouse, {}, at);
        QTest::mouseRelease(&b, mouse, {}, releaseAt);
    }

    // The event keeps a pointer to data, so data must outlive it. The cast is there for access:
    // event is public in QObject but protected in QWidget, and as a virtual call it still reaches
    // the button's own handler. The tests vary x, the side of the button the drop lands on.
    void drop(CButton& onto, const QByteArray& type, int x)
    {
        QMimeData data;
        data.setData(QLatin1String(CButton::kDragType), type);
        QDropEvent event(QPointF(x, 15), Qt::MoveAction, &data, Qt::LeftButton, {});
        // Straight to the widget: the application hands a drop on only during a drag it runs.
        static_cast<QObject&>(onto).event(&event);
    }

    std::array<int, 5> firstSlots() const
    {
        return {m_row.commandAt(0), m_row.commandAt(1), m_row.commandAt(2), m_row.commandAt(3), m_row.commandAt(4)};
    }

    // Declared before m_installed, which takes it by reference. Members are destroyed in reverse
    // order, so the installation ends while the chooser still exists.
    ScriptedMenuChooser m_chooser;
    MenuChooser::Installed m_installed{m_chooser};
    CommandShell m_shell;
    CommandButtonRow m_row;
    std::unique_ptr<QWidget> m_window;
    std::array<CButton*, 4> m_buttons{};
    // Counts the zuordnung calls of the four buttons. Tests that check it set it to 0 for each
    // case and expect 1 when the row was changed and 0 when it was left alone.
    int m_zuordnung = 0;
};

}

// One button goes through the types in turn, so a type must also clear what the one before it set:
// after 33 with its caption 0/0, type 34 has to come out with an empty caption. Type 77 keeps its
// id but otherwise gets the same values as the empty type 999. The test adds no items to the set,
// which is why the chooser counts 0/0.
TEST_F(CButtonTest, EachTypeGetsItsLookAndReaction)
{
    const struct {
        int id;
        int btype;
        int bart;
        int width;
        bool enabled;
        bool selcall;
        const char* tooltip;
        int code;
        bool picture;
        const char* caption;
    } cases[] = {
        {35, 3, 2, 30, true, false, "History back", 0, true, ""},
        {3, 2, 0, 0, true, false, "Edit...", 0, true, ""},
        {8, 1, 0, 0, true, true, "Save Text", 0, true, ""},
        {31, 0, 0, 30, false, true, "Previous Item", 0, true, ""},
        {33, 5, 0, 85, false, true, "Choose item", 0, true, "0/0"},
        {34, 999, 0, 15, true, false, "", 0, true, ""},
        {39, 0, 13, 30, false, false, "Finder Scripts", 0, true, ""},   // no file command of that text
        {41, 17, 0, 0, true, true, "Lossless JPEG Transformation", 10, true, ""},
        {42, 0, 0, 0, true, true, "JPEG Rotate 90º Clockwise", 10, true, ""},
        {45, 123, 0, 0, true, true, "Shell Scripts", 123, true, ""},
        {999, 999, 0, 0, false, false, "", 0, false, ""},
        {77, 999, 0, 0, false, false, "", 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CButton& b = *m_buttons[0];
        b.Mzuordnung(c.id);
        EXPECT_EQ(b.id(), c.id);
        EXPECT_EQ(b.Btype, c.btype);
        EXPECT_EQ(b.EBart, c.bart);
        EXPECT_EQ(b.mywidth(), c.width);
        EXPECT_EQ(b.EEnabled(), c.enabled);
        EXPECT_EQ(b.selcall(), c.selcall);
        EXPECT_EQ(b.Balloonhelp(), QString::fromUtf8(c.tooltip));
        EXPECT_EQ(b.Ecommandi(), c.code);
        EXPECT_EQ(bool(b.EIconID1), c.picture);
        EXPECT_EQ(b.caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(b.vis());
    }
    // The tooltip of this type begins with "JPEG", but the command must not, or its receiver would
    // get a different text.
    m_buttons[0]->Mzuordnung(42);
    EXPECT_EQ(m_buttons[0]->ECommand(), QStringLiteral("Rotate 90º Clockwise")) << "the plain text is sent";
}

TEST_F(CButtonTest, TheRowsChangesToWhatAButtonShowsRepaintItOnlyWhenTheyChangeIt)
{
    class CountingButton : public CButton {
    public:
        using CButton::CButton;
        int paints = 0;

    protected:
        // Counts the call and still paints through the base class, so the button under test looks
        // and acts as usual.
        void paint(Graphics& g) override
        {
            ++paints;
            CButton::paint(g);
        }
    };
    const struct {
        const char* name;
        std::function<void(CommandButton&)> change;
    } cases[] = {
        {"disabled", [](CommandButton& b) { b.setEEnabled(false); }},
        {"cut off by the window's edge", [](CommandButton& b) { b.setVis(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 0 of the row: "History back", enabled once opened.
        auto* b = new CountingButton(0, m_window.get());
        b->setGeometry(200, 10, 30, 30);
        b->show();
        ASSERT_TRUE(QTest::qWaitFor([b] { return b->paints > 0; }));
        // Waits until a whole pass of the event loop brings no further paint. The start value -1
        // differs from any count and forces the first pass. Without this, a late paint from
        // showing the button would be counted as the effect of the change below.
        for (int last = -1; last != b->paints;) {
            last = b->paints;
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(b->id(), 35);
        ASSERT_TRUE(b->EEnabled() && b->vis());
        // The same change is made twice: the first must bring exactly one paint, the second none,
        // because the button is already in that state.
        for (const int expected : {1, 0}) {
            const int before = b->paints;
            c.change(*b);
            QCoreApplication::processEvents();
            EXPECT_EQ(b->paints - before, expected);
        }
        // Deleted by hand, or it would stay in the window, which lives on, and lie under the
        // button of the next case.
        delete b;
    }
}

TEST_F(CButtonTest, AClickSendsItsCommandOnlyWhenReleasedInsideAnActiveButton)
{
    // The button covers x = 0 to 29, so a release at 30 is already outside, just like one at 40.
    // The separator is enabled and released inside, yet has no command to send. Type 39 sends here
    // because button() enables it after it has taken its type.
    const struct {
        const char* name;
        int id;
        bool enabled;
        QPoint release;
        QStringList calls;
    } cases[] = {
        {"open", 5, true, {15, 15}, {"MFileCommand Open |0|"}},
        {"rotate with its code", 43, true, {15, 15}, {"MFileCommand Rotate 90º Counterclockwise|10|"}},
        {"finder scripts", 39, true, {15, 15}, {"MFileCommand Finder Scripts|0|"}},
        {"save text", 8, true, {15, 15}, {"save text"}},
        {"released outside", 5, true, {40, 15}, {}},
        {"released on the edge", 5, true, {30, 15}, {}},
        {"inactive", 5, false, {15, 15}, {}},
        {"separator", 34, true, {15, 15}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_shell.calls.clear();
        click(button(c.id, c.enabled), {15, 15}, c.release);
        EXPECT_EQ(m_shell.calls, c.calls);
        EXPECT_FALSE(m_buttons[0]->md);
        EXPECT_TRUE(m_chooser.showings().empty());
    }
}

// A button whose command goes to a part of the program that is not built (or to no command at
// all) is disabled when it takes its command, and a click sends nothing.
TEST_F(CButtonTest, AButtonWhoseCommandIsNotBuiltIsDisabledAndSendsNothing)
{
    using Command = InspectorShell::MenuCommand;
    // These go into missing before the loop, because a button settles whether its command is built
    // at the moment Mzuordnung gives it the type.
    for (const Command part : {Command::Presentation, Command::StoredPreviews, Command::MetadataTemplates,
                               Command::TextEditor})
        m_shell.missing.insert(static_cast<int>(part));
    const struct {
        int id;
        bool built;
    } cases[] = {
        {5, true},  {9, true},  {35, true},  {42, true},  {3, true},  {41, true},
        {12, false}, {40, false}, {29, false}, {8, false}, {39, false}, {28, false},
    };
    for (const auto& c : cases) {
        CButton& b = *m_buttons[0];
        // Called directly and not through button(), which would enable the button again and hide
        // the state this test is about.
        b.Mzuordnung(c.id);
        SCOPED_TRACE(b.ECommand().toStdString());
        EXPECT_EQ(b.built(), c.built);
        EXPECT_EQ(b.EEnabled(), c.built);
        // A click on a built type would send its command or open its menu, which other tests
        // cover.
        if (c.built)
            continue;
        m_shell.calls.clear();
        click(b);
        EXPECT_TRUE(m_shell.calls.isEmpty());
        EXPECT_TRUE(m_chooser.showings().empty());
    }
}

// button() hands out the same object both times, so open and save are one button that changes its
// type between the two halves. The first half ends with a release outside and sends nothing, which
// is why the calls at the end hold just the one "save text".
TEST_F(CButtonTest, PressedLookFollowsTheMouseButNotForSaveTextAtThePress)
{
    CButton& open = button(5);
    QTest::mousePress(&open, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_TRUE(open.md);
    QTest::mouseMove(&open, QPoint(40, 15));
    EXPECT_FALSE(open.md);
    QTest::mouseRelease(&open, Qt::LeftButton, {}, QPoint(40, 15));

    CButton& save = button(8);
    QTest::mousePress(&save, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_FALSE(save.md);
    QTest::mouseMove(&save, QPoint(16, 15));
    EXPECT_TRUE(save.md);
    QTest::mouseRelease(&save, Qt::LeftButton, {}, QPoint(16, 15));
    EXPECT_EQ(m_shell.calls, QStringList({"save text"}));
}

TEST_F(CButtonTest, TheLookClampsEveryChannel)
{
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(30, 50, 20));
    picture.setPixel(2, 0, qRgb(200, 100, 90));
    picture.setPixel(3, 0, qRgb(0, 0, 0));
    // Pressing takes 60 from red and green and 40 from blue: (200, 100, 90) becomes (140, 40, 50),
    // and (30, 50, 20) stops at 0 instead of wrapping. The inactive values fit 105 + v * 150 / 255
    // rounded down, so 30 gives 122 and 0 gives 105. With both, the lightening comes first: 122 -
    // 60 = 62. White stays white in all four cases, even when pressed.
    const struct {
        const char* name;
        bool lighter;
        bool darker;
        QRgb expected[4];
    } cases[] = {
        {"as it is", false, false, {qRgb(255, 255, 255), qRgb(30, 50, 20), qRgb(200, 100, 90), qRgb(0, 0, 0)}},
        {"pressed: dark pixels stop at black", false, true,
         {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(140, 40, 50), qRgb(0, 0, 0)}},
        {"inactive", true, false,
         {qRgb(255, 255, 255), qRgb(122, 134, 116), qRgb(222, 163, 157), qRgb(105, 105, 105)}},
        {"inactive, then pressed", true, true,
         {qRgb(255, 255, 255), qRgb(62, 74, 76), qRgb(162, 103, 117), qRgb(45, 45, 65)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = CButton::look(picture, c.lighter, c.darker);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out.pixel(x, 0), c.expected[x]) << "pixel " << x;
    }
}

TEST_F(CButtonTest, TheSeparatorIsADottedLine)
{
    const PictureRef separator = CButton::GetSeperator();
    ASSERT_EQ(separator->size(), QSize(1, 22));
    QString dots;
    // Two rows of grey alternate with two of another colour. As 22 is five times 4 plus 2, the
    // line begins and ends with a grey pair.
    for (int y = 0; y < 22; ++y)
        dots += separator->pixel(0, y) == qRgb(100, 100, 100) ? QLatin1Char('#') : QLatin1Char('.');
    EXPECT_EQ(dots, QStringLiteral("##..##..##..##..##..##"));
}

TEST_F(CButtonTest, AnEmptySlotOrAContextualClickOpensTheRowMenu)
{
    // The menu is answered while the click is still being handled, so the scripted answer has to
    // be there beforehand.
    m_chooser.answerNothing();
    click(button(999), {5, 5}, {5, 5});
    ASSERT_EQ(m_chooser.showings().size(), 1u);
    const auto& empty = m_chooser.showings().back();
    EXPECT_EQ(m_chooser.lastTexts(), QStringList({"Remove item", "Add item...", "-", "Remove all toolbar items",
                                                  "Use default toolbar set"}));
    // The slot is empty, so there is nothing to remove. The button of type 5 further down has this
    // entry enabled.
    EXPECT_FALSE(empty.entries[0].enabled);
    EXPECT_EQ(empty.point, m_buttons[0]->mapToGlobal(QPoint(5, 5)));
    QStringList added;
    for (const auto& entry : empty.entries[1].submenu)
        added << (entry.separator ? QStringLiteral("-") : entry.text);
    EXPECT_EQ(added, QStringList({"Choose item", "Previous Item", "Next Item", "History back", "History forward", "-",
                                  "Edit...", "-", "Open ", "Show in Finder", "Create Preview", "-",
                                  "Lossless JPEG Transformation", "Rotate 90º Clockwise",
                                  "Rotate 90º Counterclockwise", "Rotate 180º", "Meta Data", "Use Standard", "-",
                                  "Save Text", "Start Presentation", "Print Document", "-", "Move to Trash",
                                  "Shell Scripts", "Separator", "-", QString(QChar(8)) + "Help"}));

    // Inactive or not, a contextual click edits the row; its release sends nothing.
    m_chooser.answerNothing();
    click(button(5, false), {15, 15}, {15, 15}, Qt::RightButton);
    ASSERT_EQ(m_chooser.showings().size(), 2u);
    EXPECT_TRUE(m_chooser.showings().back().entries[0].enabled);
    EXPECT_TRUE(m_shell.calls.isEmpty());

    // Outside the main window the history types are not offered.
    m_buttons[0]->setWin(2);
    m_chooser.answerNothing();
    click(button(999), {5, 5}, {5, 5});
    // Index 3 is "History back" in the main window's list above. Without the two history entries,
    // the separator that followed them moves up to this place.
    EXPECT_TRUE(m_chooser.showings().back().entries[1].submenu[3].separator);
}

TEST_F(CButtonTest, TheRowMenuEditsTheStoredRow)
{
    // The half of the button that was clicked decides the place: in slot 2, x = 20 puts type 32
    // after 12 and x = 5 before it. A type already in the row is moved and not doubled, so adding
    // 35 turns {35, 3, 12} into {3, 12, 35} and the last index stays 2. Cases that leave the row
    // alone expect no zuordnung call.
    const struct {
        const char* name;
        int slot;
        int x;
        QStringList path;
        std::array<int, 5> row;
        int last;
        int events;
    } cases[] = {
        {"add on the right half", 2, 20, {"Add item...", "Next Item"}, {35, 3, 12, 32, 999}, 3, 1},
        {"add on the left half", 2, 5, {"Add item...", "Next Item"}, {35, 3, 32, 12, 999}, 3, 1},
        {"move a held type", 2, 20, {"Add item...", "History back"}, {3, 12, 35, 999, 999}, 2, 1},
        {"remove", 1, 5, {"Remove item"}, {35, 12, 999, 999, 999}, 1, 1},
        {"help leaves the row", 1, 5, {"Add item...", QString(QChar(8)) + "Help"}, {35, 3, 12, 999, 999}, 2, 0},
        {"nothing chosen", 1, 5, {}, {35, 3, 12, 999, 999}, 2, 0},
    };
    RecordingAlertPresenter alerts;
    ApplicationFolder::setPathForTesting(workPath(QStringLiteral("app")));   // no help folder
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRow({35, 3, 12});
        m_zuordnung = 0;
        CButton& b = *m_buttons[c.slot];
        // The button must hold the type stored in its slot, as it would in a real row, for the
        // edit to be made at the right place.
        b.Mzuordnung(m_row.commandAt(c.slot));
        c.path.isEmpty() ? m_chooser.answerNothing() : m_chooser.answerWithPath(c.path);
        click(b, {c.x, 15}, {c.x, 15}, Qt::RightButton);
        EXPECT_EQ(firstSlots(), c.row);
        EXPECT_EQ(Masse::ESymbolLastitem, c.last);
        EXPECT_EQ(m_zuordnung, c.events);
    }
    ApplicationFolder::setPathForTesting(QString());
    // Checked once for the whole loop: just the help case may have put up a message, and no edit
    // of the row did.
    EXPECT_EQ(alerts.messages, QStringList({"The helpfolder could not be found."}));
}

TEST_F(CButtonTest, RemovingAllOrTakingTheStandardSetAsksFirst)
{
    RecordingAlertPresenter alerts;
    // The answer is the number of the button pressed in the alert, counted from 1: 1 is OK, 2 is
    // Stop. After Stop the row, its last index and the event count must be as before. The standard
    // set has nine types, hence the last index 8, of which the first five are compared.
    const struct {
        const char* name;
        const char* item;
        int answer;
        std::array<int, 5> row;
        int last;
        int events;
    } cases[] = {
        {"remove all, stopped", "Remove all toolbar items", 2, {35, 3, 12, 999, 999}, 2, 0},
        {"remove all", "Remove all toolbar items", 1, {999, 999, 999, 999, 999}, -1, 1},
        {"standard, stopped", "Use default toolbar set", 2, {35, 3, 12, 999, 999}, 2, 0},
        {"standard", "Use default toolbar set", 1, {35, 3, 12, 31, 32}, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRow({35, 3, 12});
        m_zuordnung = 0;
        alerts.answers = {c.answer};
        m_chooser.answerWithPath({QString::fromUtf8(c.item)});
        click(button(5), {15, 15}, {15, 15}, Qt::RightButton);
        ASSERT_FALSE(alerts.alerts.isEmpty());
        EXPECT_EQ(alerts.alerts.back().captions[0], QStringLiteral("OK"));
        EXPECT_EQ(alerts.alerts.back().captions[1], QStringLiteral("Stop"));
        EXPECT_EQ(firstSlots(), c.row);
        EXPECT_EQ(Masse::ESymbolLastitem, c.last);
        EXPECT_EQ(m_zuordnung, c.events);
    }
    EXPECT_EQ(alerts.alerts[0].message, QStringLiteral("Do you really want to remove all symbols?"));
    // Each case puts up one alert, so 0 and 1 belong to removing and 2 is the first about the
    // standard set.
    EXPECT_EQ(alerts.alerts[2].message, QStringLiteral("Do you want to use the standard symbols?"));
}

TEST_F(CButtonTest, ADroppedButtonGoesBeforeOrAfterTheOneItLandsOn)
{
    // Dropping 35 on slot 3 first takes it out of slot 0, leaving {3, 12, 31}, and then puts it
    // before 31 for x = 5 or after it for x = 25. The last three cases must be refused without an
    // event: the button's own type, text that is no number, and the empty type 999.
    const struct {
        const char* name;
        int onto;
        QByteArray type;
        int x;
        std::array<int, 5> row;
        int events;
    } cases[] = {
        {"slot 0 onto the left half of slot 3", 3, "35", 5, {3, 12, 35, 31, 999}, 1},
        {"slot 0 onto the right half of slot 3", 3, "35", 25, {3, 12, 31, 35, 999}, 1},
        {"onto itself", 0, "35", 25, {35, 3, 12, 31, 999}, 0},
        {"not a number", 2, "x", 25, {35, 3, 12, 31, 999}, 0},
        {"the empty type", 2, "999", 25, {35, 3, 12, 31, 999}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRow({35, 3, 12, 31});
        m_zuordnung = 0;
        // The loop before may have changed the row, so the buttons are brought back in line with
        // their slots before the next drop.
        for (CButton* b : m_buttons)
            b->Mzuordnung(m_row.commandAt(b->slot));
        drop(*m_buttons[c.onto], c.type, c.x);
        EXPECT_EQ(firstSlots(), c.row);
        EXPECT_EQ(m_zuordnung, c.events);
    }
}

TEST_F(CButtonTest, AHeldHistoryButtonShowsTheMenuAndItsReleaseSendsNothing)
{
    CButton& back = button(35);
    m_chooser.answerNothing();
    QTest::mousePress(&back, Qt::LeftButton, {}, QPoint(15, 15));
    // Moving the clock on by the hold period fires the button's timer at once, without real
    // waiting, and the menu is answered inside this call.
    m_clock.advance(ButtonTimer::kHoldPeriod);
    ASSERT_EQ(m_chooser.showings().size(), 1u);
    // The button is 30 pixels high, so the point lies just below its lower edge and one pixel in
    // from the left.
    EXPECT_EQ(m_chooser.showings().back().point, back.mapToGlobal(QPoint(1, 31)));
    QTest::mouseRelease(&back, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_TRUE(m_shell.calls.isEmpty());

    // Released sooner, the command goes at once and the timer is off.
    QTest::mousePress(&back, Qt::LeftButton, {}, QPoint(15, 15));
    // One step short of the hold period, so the release still counts as a click. The 10 added
    // after it go past the period, and a timer left running would open a second menu.
    m_clock.advance(ButtonTimer::kHoldPeriod - 1);
    QTest::mouseRelease(&back, Qt::LeftButton, {}, QPoint(15, 15));
    m_clock.advance(10);
    EXPECT_EQ(m_chooser.showings().size(), 1u);
    EXPECT_EQ(m_shell.calls, QStringList({"MFileCommand History back|0|"}));

    // Leaving the button while holding it stops the timer.
    QTest::mousePress(&back, Qt::LeftButton, {}, QPoint(15, 15));
    // Sent by hand, as no real pointer moves here. The count of showings below stays at 1 although
    // the whole hold period passes.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&back, &leave);
    m_clock.advance(ButtonTimer::kHoldPeriod);
    EXPECT_EQ(m_chooser.showings().size(), 1u);
    QTest::mouseRelease(&back, Qt::LeftButton, {}, QPoint(15, 15));
}

TEST_F(CButtonTest, APressOnTheButtonWhileItsHistoryMenuIsOpenOnlyClosesIt)
{
    CButton& back = button(35);
    // The press that dismisses the menu reaches the button before the menu's wait is over.
    m_chooser.answer([&back](QMenu&) -> QAction* {
        QTest::mousePress(&back, Qt::LeftButton, {}, QPoint(15, 15));
        QTest::mouseRelease(&back, Qt::LeftButton, {}, QPoint(15, 15));
        return nullptr;
    });
    QTest::mousePress(&back, Qt::LeftButton, {}, QPoint(15, 15));
    m_clock.advance(ButtonTimer::kHoldPeriod);
    QTest::mouseRelease(&back, Qt::LeftButton, {}, QPoint(15, 15));
    // A second full period shows that the press made during the menu has not left a hold timer
    // running, which would open the menu again.
    m_clock.advance(ButtonTimer::kHoldPeriod);
    EXPECT_EQ(m_chooser.showings().size(), 1u);
    EXPECT_TRUE(m_shell.calls.isEmpty()) << "no step back";

    // After the menu a click steps as usual.
    click(back);
    EXPECT_EQ(m_shell.calls, QStringList({"MFileCommand History back|0|"}));
}

TEST_F(CButtonTest, TheWindowMayCloseWhileTheHistoryButtonIsHeldOrItsMenuIsOpen)
{
    // During the hold: the timer goes with its button.
    QTest::mousePress(&button(35), Qt::LeftButton, {}, QPoint(15, 15));
    // Deletes the pressed button while its timer runs. From here on the pointers in m_buttons are
    // dangling, so the second half makes a window and a button of its own.
    m_window.reset();
    m_clock.advance(ButtonTimer::kHoldPeriod);
    EXPECT_TRUE(m_chooser.showings().empty());

    // While the menu is open: the choice still comes, from a button and timer now gone.
    m_window = std::make_unique<QWidget>();
    m_window->setGeometry(100, 50, 400, 60);
    auto* held = new CButton(0, m_window.get());
    held->setGeometry(0, 10, 30, 30);
    held->setWin(1);
    held->Mzuordnung(35);
    held->setEEnabled(true);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // Closes the window from within the menu's wait and only then returns the choice. The code
    // that carries it out must therefore touch neither the button nor its timer, and held must not
    // be used after the clock step.
    m_chooser.answer([this](QMenu& menu) {
        m_window.reset();
        return ScriptedMenuChooser::findPath(menu, {QStringLiteral("Delete History")});
    });
    // Gives the history an entry, as an empty one could not show that "Delete History" was carried
    // out.
    m_history->MHistoryAppend(file(QStringLiteral("a.txt")));
    QTest::mousePress(held, Qt::LeftButton, {}, QPoint(15, 15));
    m_clock.advance(ButtonTimer::kHoldPeriod);
    EXPECT_FALSE(m_window);
    EXPECT_TRUE(m_history->EHistory0().isEmpty());
}

TEST_F(CButtonTest, TheItemChooserListsTheItemsStillThereAndShowsTheChosenOne)
{
    m_set->fill({file("one"), file("two"), file("three")});
    m_set->setcurrTo(0);
    // Removed after the set was filled, so the set still has three entries while only two files
    // exist. The menu must leave out the middle one without renumbering the rest.
    ASSERT_TRUE(QFile::remove(workPath("two")));
    m_chooser.answerWithPath({QStringLiteral("three")});

    CButton& chooser = button(33);
    click(chooser);
    ASSERT_EQ(m_chooser.showings().size(), 1u);
    EXPECT_EQ(m_chooser.lastTexts(), QStringList({"one", "three"}));
    EXPECT_TRUE(m_chooser.showings().back().entries[0].checked);
    EXPECT_FALSE(m_chooser.showings().back().entries[1].checked);
    EXPECT_EQ(m_chooser.showings().back().point, chooser.mapToGlobal(QPoint(1, 31)));
    ASSERT_TRUE(chooser.menu);
    // The second menu entry carries 2, its index in the set, and not 1, its place in the menu.
    // Taking the place instead would select the missing file.
    EXPECT_EQ(chooser.menu->Items()[1]->UserData().toInt(), 2);
    EXPECT_EQ(m_set->curri(), 2);
    EXPECT_FALSE(chooser.md) << "the pressed look ends with the release";

    // A group shows no mark, and a choice ends the group display.
    m_set->setGroupinfo(true);
    m_chooser.answerWithPath({QStringLiteral("one")});
    click(chooser);
    EXPECT_FALSE(m_chooser.showings().back().entries[0].checked);
    EXPECT_FALSE(m_chooser.showings().back().entries[1].checked);
    EXPECT_FALSE(m_set->groupinfo());
    EXPECT_EQ(m_set->curri(), 0);
}

TEST_F(CButtonTest, MenuButtonsSendWhatTheirMenusChoose)
{
    // Installs itself, and must outlive the clicks below.
    FakeMenus menus;
    // A .jpg as current item is what makes both requests for the lossless menu come with true.
    m_set->fill({file("photo.jpg")});

    m_chooser.answerWithPath({QStringLiteral("Colors"), QStringLiteral("Red")});
    click(button(3));
    m_chooser.answerWithPath({QStringLiteral("Show in Finder")});
    click(button(3));
    m_chooser.answerWithPath({QStringLiteral("MIrror Vertical")});
    click(button(41));
    m_chooser.answerNothing();
    click(button(41));
    click(button(28));

    // Five clicks give three calls: the menu closed without a choice sends nothing, and the
    // metadata button opens its menu through MetaMenu and not through the shell.
    EXPECT_EQ(m_shell.calls, QStringList({"MfileExeBatch Change label|0|6", "MFileCommand Show in Finder|0|",
                                          "MFileCommand MIrror Vertical|10|"}));
    EXPECT_EQ(menus.jpegAsked, QList<bool>({true, true}));
    EXPECT_EQ(menus.metaAt, m_buttons[0]->mapToGlobal(QPoint(1, 31)));
    EXPECT_EQ(m_beep.count, 0);
}

TEST_F(CButtonTest, WithoutItsMenuTheMetaDataButtonBeeps)
{
    // No FakeMenus is made in this test, so there is no metadata menu to open. The click must end
    // in a beep, and the edit button below must open no empty menu.
    click(button(28));
    EXPECT_EQ(m_beep.count, 1);
    click(button(3));
    EXPECT_TRUE(m_chooser.showings().empty());
    EXPECT_TRUE(m_shell.calls.isEmpty());
}

TEST_F(CButtonTest, TheShellScriptButtonRunsTheChosenScript)
{
    ApplicationFolder::setPathForTesting(workPath(QStringLiteral("app")));
    // The folder name is what the button looks for under the application folder. The script is
    // listed and its name sent on, with the button's code 123; the recording shell does not run
    // it.
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("app/Shell Scripts/tidy.sh")), "#!/bin/sh\n"));
    m_chooser.answerWithPath({QStringLiteral("tidy.sh")});
    click(button(45));
    m_chooser.answerNothing();
    click(button(45));
    ApplicationFolder::setPathForTesting(QString());
    EXPECT_EQ(m_shell.calls, QStringList({"MFileCommand Shell Scripts|123|tidy.sh"}));
}

namespace {

// The row as the main window makes it through the command floor.
class CButtonInWindowTest : public MainWindowTest {
protected:
    CommandControls m_controls;
    ScriptedMenuChooser m_chooser;
    MenuChooser::Installed m_installed{m_chooser};
};

}

TEST_F(CButtonInWindowTest, TheWindowShowsTheStoredRowAndFollowsItsEditing)
{
    // Stores the standard row before the window is made, so that the window starts with it
    // whatever row was there before.
    TembrySymbols().SymbolsToStandard(1);
    class list* window = list();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QList<int> ids;
    QList<int> lefts;
    for (int i = 0; i < 10; ++i) {
        auto* b = dynamic_cast<CButton*>(window->butt()[std::size_t(i)]);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->slot, i);
        EXPECT_EQ(b->win(), 1);
        ids << b->id();
        lefts << b->x();
    }
    EXPECT_EQ(ids, QList<int>({35, 3, 12, 31, 32, 33, 40, 29, 41, 999}));
    // A button begins where the one before it ends. The steps are 30 except after the item
    // chooser, type 33, which is 85 wide: 150 + 85 = 235.
    EXPECT_EQ(lefts, QList<int>({0, 30, 60, 90, 120, 150, 235, 265, 295, 325}));

    // Editing through one button reassigns the whole row.
    auto* third = dynamic_cast<CButton*>(window->butt()[2]);
    m_chooser.answerWithPath({QStringLiteral("Add item..."), QStringLiteral("Shell Scripts")});
    // x = 20 lies in the right half of a button 30 wide, so the new type 45 goes into slot 3 and
    // 31 moves on to slot 4. The last index of the nine standard types grows from 8 to 9.
    QTest::mousePress(third, Qt::RightButton, {}, QPoint(20, 10));
    QTest::mouseRelease(third, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(dynamic_cast<CButton*>(window->butt()[3])->id(), 45);
    EXPECT_EQ(dynamic_cast<CButton*>(window->butt()[4])->id(), 31);
    EXPECT_EQ(Masse::ESymbolLastitem, 9);
}

// The item counter on screen follows the item set as soon as it changes, also from one group
// display to the next: the window's pixels under the counter are what it paints for the new
// count, without the pointer passing over it.
TEST_F(CButtonInWindowTest, TheCounterOnScreenFollowsEachNewSelection)
{
    TembrySymbols().SymbolsToStandard(1);
    class list* window = list();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* counter = dynamic_cast<CButton*>(window->butt()[5]);
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->id(), 33);
    // Items that exist: a selection's set keeps only those, and a big one is built on a worker.
    QStringList items;
    for (int i = 0; i < 999; ++i) {
        items << workPath(QStringLiteral("item %1").arg(i));
        ASSERT_TRUE(Fixtures::writeFile(items.last(), "x"));
    }
    const struct {
        const char* name;
        int count;
        bool group;
        const char* text;
    } cases[] = {
        {"a group of 999", 999, true, "999"},
        {"a group of 100", 100, true, "100"},
        {"100 one by one", 100, false, "1/100"},
        {"a group of 7", 7, true, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown as a new selection is: the set filled and the item display run.
        window->myXZelmoArr()->setGroupinfo(c.group);
        ASSERT_TRUE(ItemDisplay::showItemSet(items.mid(0, c.count)));
        // Waits with the event loop running, up to 30 seconds, because the set may be finished
        // later than showItemSet returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter->caption == QLatin1String(c.text); }, 30000))
            << counter->caption.toStdString();
        // Lets the repaint that came with the new caption reach the screen before its pixels are
        // read.
        QCoreApplication::processEvents();
        const QRect area(counter->mapTo(window, QPoint(0, 0)), counter->size());
        // Reads what the screen really shows, while grab below makes the window paint itself anew.
        // If the counter had changed its caption without asking for a repaint, the screen would
        // still have the old number and the two would differ. Both are converted to RGB32 so that
        // the comparison is of pixels and not of formats.
        const QImage onScreen = window->screen()->grabWindow(window->winId(), area.x(), area.y(), area.width(),
                                                             area.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage painted = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onScreen.size(), painted.size());
        EXPECT_TRUE(onScreen == painted) << "the counter on screen is not what it paints now";
    }
}
