/*
 * Drives a text field in its single-line and multi-line forms through simulated keys, menu
 * commands and direct calls, and checks its text, selection, undo state and signals. Most tests
 * put the field in a shown window, act on the inner editor that takes the keys, and read the
 * result back through the field's own accessors. Undo is one swap between the current text and a
 * single kept state, which is why a second undo works as a redo. The clipboard, the focus globals,
 * the file command hook and the menu bar are shared by the whole process, so a test sets up the
 * ones its result depends on.
 */
#include "controls/EditfieldDragHelper.h"
#include "controls/TexteditClass.h"
#include "foundation/DateTexts.h"
#include "foundation/globalrunning.h"
#include "settings/Masse.h"
#include "desktop/AlertPresenter.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "desktop/MenuChooser.h"
#include "desktop/WebBrowser.h"
#include "controls/ControlHost.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Lines = TexteditClass::Lines;

// The window is the field's Qt parent, so the field is destroyed with it and needs no delete. Keep
// the Shown in scope for as long as its field is used.
struct Shown {
    QWidget window;
    TexteditClass* field;
    explicit Shown(Lines lines)
    {
        auto* layout = new QVBoxLayout(&window);
        field = new TexteditClass(lines, &window);
        layout->addWidget(field);
        window.resize(300, 120);
        window.show();
        window.activateWindow();
        field->editor()->setFocus();
    }
};

// The keys go to the inner editor, not to the field around it. Each character is a press and
// release of its own, so "ab" makes two edits and not one.
void type(TexteditClass& field, const char* text)
{
    QTest::keyClicks(field.editor(), QString::fromUtf8(text));
}

void key(TexteditClass& field, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(field.editor(), k, modifiers);
}

// What a step must leave behind. A selection of length 0 is a bare caret at selStart.
struct State {
    QString text;
    int selStart;
    int selLength;
    // 0 when there is nothing to swap, 1 when the next undo takes an edit back, 2 when the next
    // undo brings that edit in again.
    int undopossible;
};

// Uses EXPECT and not ASSERT, so one wrong value does not hide the other three. The failing case
// and step are named by the traces the caller has set.
void expectState(const TexteditClass& field, const State& expected)
{
    EXPECT_EQ(field.Text(), expected.text);
    EXPECT_EQ(field.SelStart(), expected.selStart);
    EXPECT_EQ(field.SelLength(), expected.selLength);
    EXPECT_EQ(field.Undopossible(), expected.undopossible);
}

}

// Tests written against this fixture run once per kind of field; GetParam() tells which, and it
// has to be passed on to Shown.
class TexteditBothKinds : public ::testing::TestWithParam<Lines> {};

INSTANTIATE_TEST_SUITE_P(Fields, TexteditBothKinds, ::testing::Values(Lines::Single, Lines::Multi),
                         [](const auto& info) { return info.param == Lines::Single ? "SingleLine" : "MultiLine"; });

// Runs scripts of edits against a fresh field and compares the full state after each step, so a
// step may build on the one before. With "abc" typed, the caret moved to 1 and "XY" typed, undo
// gives "abc" with the caret at 1, and the next undo gives "aXYbc" again, not the empty text:
// there is one level only. Moving the caret by hand is what separates the two typed runs.
TEST_P(TexteditBothKinds, UndoSequences)
{
    struct Step {
        std::function<void(TexteditClass&)> act;
        State after;
    };
    // These helpers return the action instead of running it, so that a table row can hold it. They
    // capture the bare pointer, which is fine for string literals but not for a temporary string.
    const auto setText = [](const char* t) { return [t](TexteditClass& f) { f.SetText(QString::fromUtf8(t)); }; };
    const auto typed = [](const char* t) { return [t](TexteditClass& f) { type(f, t); }; };
    const auto press = [](Qt::Key k) { return [k](TexteditClass& f) { key(f, k); }; };
    // Takes a start and a length, not a start and an end: select(0, 5) marks "hello" in "hello
    // world".
    const auto select = [](int s, int l) { return [s, l](TexteditClass& f) { f.setSelection(s, l); }; };
    const auto undo = [](TexteditClass& f) { f.undo(); };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"set text, type, undo, undo again redoes",
         {{setText("start"), {"start", 0, 0, 0}},
          {press(Qt::Key_End), {"start", 5, 0, 0}},
          {typed("abc"), {"startabc", 8, 0, 1}},
          {undo, {"start", 5, 0, 2}},
          {undo, {"startabc", 8, 0, 1}}}},
        {"type, click elsewhere, type, undo takes back only the second run",
         {{setText(""), {"", 0, 0, 0}},
          {typed("abc"), {"abc", 3, 0, 1}},
          {select(1, 0), {"abc", 1, 0, 1}},
          {typed("XY"), {"aXYbc", 3, 0, 1}},
          {undo, {"abc", 1, 0, 2}},
          {undo, {"aXYbc", 3, 0, 1}}}},
        {"a typed run replaces a selection and undo brings the selection back",
         {{setText("hello world"), {"hello world", 0, 0, 0}},
          {select(0, 5), {"hello world", 0, 5, 0}},
          {typed("bye"), {"bye world", 3, 0, 1}},
          {undo, {"hello world", 0, 5, 2}}}},
        {"deleting is one step with the typing before it",
         {{setText("ab"), {"ab", 0, 0, 0}},
          {press(Qt::Key_End), {"ab", 2, 0, 0}},
          {typed("cd"), {"abcd", 4, 0, 1}},
          {press(Qt::Key_Backspace), {"abc", 3, 0, 1}},
          {undo, {"ab", 2, 0, 2}}}},
        {"a new edit after undo drops the redo",
         {{setText("a"), {"a", 0, 0, 0}},
          {press(Qt::Key_End), {"a", 1, 0, 0}},
          {typed("b"), {"ab", 2, 0, 1}},
          {undo, {"a", 1, 0, 2}},
          {typed("c"), {"ac", 2, 0, 1}},
          {undo, {"a", 1, 0, 2}},
          {undo, {"ac", 2, 0, 1}}}},
        {"undo with nothing to undo swaps with the text set last",
         {{setText("same"), {"same", 0, 0, 0}}, {undo, {"same", 0, 0, 0}}}},
        {"set text after typing leaves nothing to undo",
         {{typed("x"), {"x", 1, 0, 1}},
          {setText("new"), {"new", 0, 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each case, because the undo state left by one script would change the
        // first results of the next.
        Shown shown(GetParam());
        QSignalSpy changes(shown.field, &TexteditClass::Textchange);
        int step = 0;
        for (const Step& s : c.steps) {
            // The step index counts from 0, so a failure traced with 3 lies in the fourth row of
            // the script.
            SCOPED_TRACE(step++);
            s.act(*shown.field);
            expectState(*shown.field, s.after);
        }
    }
}

// Textchange reports edits by the user. Setting the text, and an undo that has nothing to take
// back, stay silent; the two typed characters then raise one signal apiece.
TEST_P(TexteditBothKinds, SetTextRaisesNoTextchangeButTypingDoes)
{
    Shown shown(GetParam());
    QSignalSpy changes(shown.field, &TexteditClass::Textchange);
    shown.field->SetText("program");
    shown.field->undo();
    EXPECT_EQ(changes.count(), 0);
    type(*shown.field, "ab");
    EXPECT_EQ(changes.count(), 2);
}

// Since undo is a swap, running it twice for one command gives back the text it started from and
// looks as if nothing had happened. The test therefore checks the text after every single command.
TEST_P(TexteditBothKinds, UndoKeyAndMenuSwapExactlyOnce)
{
    Shown shown(GetParam());
    TexteditClass& field = *shown.field;
    field.SetText("base");
    key(field, Qt::Key_End);
    type(field, "+more");
    // Swaps "base+more" for "base"; the shifted key below swaps it back, so both must reach the
    // same kept state.
    key(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.Text(), "base");
    key(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.Text(), "base+more");

    // Created just before the menu command, so that the undo it defers waits until the clock is
    // advanced by hand.
    FakeTimerClock clock;
    EXPECT_TRUE(field.editundo());
    EXPECT_EQ(field.Text(), "base+more");   // deferred to the next pass of the loop
    clock.advance(0);
    EXPECT_EQ(field.Text(), "base");
    // A second swap still waiting would run within this time and bring "+more" back.
    clock.advance(1000);
    EXPECT_EQ(field.Text(), "base");
    // The redo takes effect at once: the next check reads the new text without the clock being
    // advanced.
    EXPECT_TRUE(field.Editredo());
    EXPECT_EQ(field.Text(), "base+more");
}

// Undo must leave the view where the user has scrolled to, rather than where the edit took place
// or where the caret returns to.
TEST(Textedit, UndoKeepsTheScrollPositionOfTheMoment)
{
    Shown shown(Lines::Multi);
    TexteditClass& field = *shown.field;
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    field.SetText(lines.join('\n'));
    // Puts the caret in the last line, so that the typing happens at the bottom of the text.
    key(field, Qt::Key_End, Qt::ControlModifier);
    type(field, "tail");
    QScrollBar* bar = field.textEdit()->verticalScrollBar();
    // Without a scroll range a third of the maximum would be 0, and the comparison below would
    // hold whatever undo did.
    ASSERT_GT(bar->maximum(), 0);
    // Moves the view away from the caret, so a jump to the caret during undo would show as a
    // changed value.
    bar->setValue(bar->maximum() / 3);
    const int before = bar->value();
    field.undo();
    EXPECT_EQ(bar->value(), before);
    EXPECT_EQ(field.UndoScrollP(), before);
}

// The style stores must be empty exactly when the field is set to keep no style, while the plain
// text comes back from undo in both settings.
TEST(Textedit, NoStyleKeepsNoStyleData)
{
    for (const bool noStyle : {false, true}) {
        SCOPED_TRACE(noStyle);
        Shown shown(Lines::Multi);
        TexteditClass& field = *shown.field;
        field.textEdit()->setAcceptRichText(true);
        field.setNoStyle(noStyle);
        field.SetText("styled");
        field.setSelection(0, 6);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // textCursor() returns a copy, but a format merged through it still changes the document,
        // here over the six selected characters.
        field.textEdit()->textCursor().mergeCharFormat(bold);
        // Drops the selection first; otherwise the "!" would replace the word instead of following
        // it.
        key(field, Qt::Key_End);
        type(field, "!");
        EXPECT_EQ(field.UndoStoreStyle().isEmpty(), noStyle);
        EXPECT_EQ(field.TUndoStoreStyle().isEmpty(), noStyle);
        field.undo();
        EXPECT_EQ(field.Text(), "styled");
    }
}

// Checks which signals a key raises, in which order, and whether it still ends up in the text.
// Return gives OK first and the key handler second; the Tab keys of an info list field raise their
// own signal and never reach the handler.
TEST(Textedit, KeyDispatchRaisesItsEventsInOrder)
{
    const struct {
        const char* name;
        const char* control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList events;
        bool inserted;
    } cases[] = {
        {"Return", "f", Qt::Key_Return, Qt::NoModifier, {"OK", "keydown 13"}, false},
        {"Enter", "f", Qt::Key_Enter, Qt::KeypadModifier, {"OK", "keydown 3"}, false},
        {"Escape", "f", Qt::Key_Escape, Qt::NoModifier, {"cancel", "keydown 27"}, false},
        {"Command-period", "f", Qt::Key_Period, Qt::ControlModifier, {"cancel", "keydown 46"}, false},
        {"period", "f", Qt::Key_Period, Qt::NoModifier, {"keydown 46"}, true},
        {"Tab in the info list field", "infoes", Qt::Key_Tab, Qt::NoModifier, {"IPTCTab"}, false},
        {"Shift-Tab in the info list field", "infoe", Qt::Key_Backtab, Qt::ShiftModifier, {"IPTCTabBack"}, false},
        {"Tab elsewhere", "f", Qt::Key_Tab, Qt::NoModifier, {"keydown 9"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown(Lines::Multi);
        TexteditClass& field = *shown.field;
        // The object name decides how Tab is treated: "infoes" and "infoe" raise the IPTC signals,
        // while "f" hands character 9 to the key handler.
        field.setObjectName(QString::fromLatin1(c.control));
        QStringList events;
        QObject::connect(&field, &TexteditClass::OK, [&] { events << "OK"; });
        QObject::connect(&field, &TexteditClass::cancel, [&] { events << "cancel"; });
        QObject::connect(&field, &TexteditClass::IPTCTab, [&] { events << "IPTCTab"; });
        QObject::connect(&field, &TexteditClass::IPTCTabBack, [&] { events << "IPTCTabBack"; });
        // Returning true keeps the key out of the text. The period is 46, not below 32, so the
        // plain one goes on to the editor and is inserted.
        field.onKeydown = [&](const QString& k) {
            events << QStringLiteral("keydown %1").arg(k.isEmpty() ? -1 : k.at(0).unicode());
            return k.at(0).unicode() < 32;   // the handler takes the control keys
        };
        key(field, c.key, c.modifiers);
        EXPECT_EQ(events, c.events);
        // The field starts empty, so its whole text equals "." only if the period was inserted and
        // nothing else was.
        EXPECT_EQ(field.Text() == ".", c.inserted);
    }
}

// Follows the focus through gain, move, loss and destruction. After each change the global
// pointer, the global name and the host must agree with the field that really has it.
TEST(Textedit, FocusGlobalsFollowTheField)
{
    // The window layer hears which window's field has the focus.
    struct FocusHost : ControlHost {
        QWidget* window = nullptr;
        bool focused = false;
        void editFieldFocused(QWidget* w, bool f) override
        {
            window = w;
            focused = f;
        }
    } host;
    ControlHost::install(&host);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new TexteditClass(Lines::Single, &window);
    first->setObjectName("first");
    auto* second = new TexteditClass(Lines::Multi, &window);
    second->setObjectName("second");
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    // Qt gives the focus to a widget only in an active window, so the checks below mean nothing
    // until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy lost(first, &TexteditClass::LostFocus);

    first->editor()->setFocus();
    EXPECT_EQ(globalrunning::EcurrEditField, first);
    EXPECT_EQ(Masse::Eeditfieldfocus, "first");
    EXPECT_TRUE(host.focused);
    EXPECT_EQ(host.window, &window);
    EXPECT_TRUE(first->HasFocus());

    // Moving the focus brings a loss and a gain. The globals must end up naming the second field,
    // so the first one's loss must not wipe what the gain has set.
    second->editor()->setFocus();
    EXPECT_EQ(globalrunning::EcurrEditField, second);
    EXPECT_EQ(Masse::Eeditfieldfocus, "second");
    EXPECT_FALSE(first->HasFocus());
    EXPECT_EQ(lost.count(), 1);

    second->editor()->clearFocus();
    EXPECT_EQ(globalrunning::EcurrEditField, nullptr);
    EXPECT_TRUE(Masse::Eeditfieldfocus.isEmpty());
    EXPECT_FALSE(host.focused);

    // Takes the focus again so that the field is destroyed while the global still points at it; a
    // pointer left behind would refer to a dead object.
    second->editor()->setFocus();
    delete second;
    EXPECT_EQ(globalrunning::EcurrEditField, nullptr);
}

// One field serves all rows, since SetText puts its undo state back to nothing. Cut, Copy and
// Clear depend on the selection, Paste on the clipboard, and the undo item on the edits made.
TEST(Textedit, EditMenuFollowsSelectionClipboardAndUndo)
{
    Shown shown(Lines::Single);
    TexteditClass& field = *shown.field;
    const struct {
        const char* name;
        const char* clipboard;
        int selLength;
        bool typeFirst;
        int undos;
        bool copyCutClear;
        bool paste;
        const char* caption;
    } cases[] = {
        {"empty selection, empty clipboard", "", 0, false, 0, false, false, "no undo"},
        {"selection", "", 3, false, 0, true, false, "no undo"},
        {"text on the clipboard", "clip", 0, false, 0, false, true, "no undo"},
        {"after typing", "", 0, true, 0, false, false, "undo"},
        {"after an undo", "", 0, true, 1, false, false, "redo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        field.SetText("some text");
        if (c.typeFirst)
            type(field, "x");
        for (int i = 0; i < c.undos; ++i)
            field.undo();
        // Has to follow the typing and the undos, because both of them move the selection.
        field.setSelection(0, c.selLength);
        const TexteditClass::EditMenu menu = field.EnableMenuItems();
        EXPECT_EQ(menu.copyEnabled, c.copyCutClear);
        EXPECT_EQ(menu.cutEnabled, c.copyCutClear);
        EXPECT_EQ(menu.clearEnabled, c.copyCutClear);
        EXPECT_EQ(menu.pasteEnabled, c.paste);
        EXPECT_TRUE(menu.selectAllEnabled);
        EXPECT_TRUE(menu.copyVisible && menu.pasteVisible && menu.clearVisible && menu.undoVisible);
        EXPECT_EQ(menu.undoCaption, QString::fromLatin1(c.caption));
        // The item stays usable for a redo as well; only the "no undo" caption goes with a
        // disabled one.
        EXPECT_EQ(menu.undoEnabled, QString::fromLatin1(c.caption) != "no undo");
    }
}

// Each command replaces the whole text with a date counted from the day supplied. A weekday means
// the last one strictly before that day, so "Monday" on Monday 13 May gives 6 May. A year is a
// calendar year and not 365 days: 29 February 2024 gives 28 February 2023, where 365 days would
// give 1 March.
TEST(Textedit, DateCommandsCountBackFromTheInjectedDay)
{
    const struct {
        const char* command;
        QDate today;
        QDate expected;
    } cases[] = {
        {"Today", QDate(2024, 5, 17), QDate(2024, 5, 17)},
        {"Yesterday", QDate(2024, 3, 1), QDate(2024, 2, 29)},
        {"Yesterday", QDate(2024, 1, 1), QDate(2023, 12, 31)},
        {"2 days ago", QDate(2024, 5, 1), QDate(2024, 4, 29)},
        {"1 week ago", QDate(2024, 5, 3), QDate(2024, 4, 26)},
        {"2 weeks ago", QDate(2024, 5, 17), QDate(2024, 5, 3)},
        {"3 weeks ago", QDate(2024, 5, 17), QDate(2024, 4, 26)},
        {"4 weeks ago", QDate(2024, 5, 17), QDate(2024, 4, 19)},
        {"1 year ago", QDate(2024, 2, 29), QDate(2023, 2, 28)},
        {"1 year ago", QDate(2025, 3, 1), QDate(2024, 3, 1)},
        {"Monday", QDate(2024, 5, 13), QDate(2024, 5, 6)},       // on a Monday: a week before
        {"Monday", QDate(2024, 10, 2), QDate(2024, 9, 30)},      // Wednesday the 2nd
        {"Sunday", QDate(2024, 5, 13), QDate(2024, 5, 12)},
        {"Saturday", QDate(2024, 5, 12), QDate(2024, 5, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.today.toString(Qt::ISODate).toStdString());
        Shown shown(Lines::Single);
        TexteditClass& field = *shown.field;
        // Replaces the field's source for the current day, so the results do not depend on when
        // the test runs.
        field.today = [&] { return c.today; };
        field.SetText("before");
        field.ContextExe(QString::fromLatin1(c.command), 0, 0);
        // Compared through the same formatter the program has, so the check does not depend on the
        // locale's date order.
        EXPECT_EQ(field.Text(), DateTexts::shortDate(c.expected));
        field.undo();
        EXPECT_EQ(field.Text(), "before");
    }
    Shown shown(Lines::Single);
    shown.field->today = [] { return QDate(2024, 10, 2); };
    // Counted from Wednesday 2 October, the answer 30 is a day in September, so the count has to
    // cross the month boundary.
    EXPECT_EQ(shown.field->TestDay(2), 30);
    EXPECT_EQ(shown.field->TestDay(0), 0);
}

// The steps build on each other. Cutting "one " leaves "two", pasting at position 3 gives "twoone
// ", and one undo takes back the paste but not the cut.
TEST(Textedit, ClipboardCommandsAreUndoableEdits)
{
    Shown shown(Lines::Single);
    TexteditClass& field = *shown.field;
    field.SetText("one two");
    field.setSelection(0, 4);
    field.ContextExe("Cut", 0, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "one ");
    EXPECT_EQ(field.Text(), "two");
    field.setSelection(3, 0);
    field.ContextExe("Paste", 0, 0);
    EXPECT_EQ(field.Text(), "twoone ");
    field.undo();
    EXPECT_EQ(field.Text(), "two");
    field.ContextExe("Select All", 0, 0);
    EXPECT_EQ(field.SelLength(), 3);
    field.ContextExe("Copy", 0, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "two");
    // Replaces the selected "two" and leaves the new text selected, which is why clear() below
    // empties the field.
    field.seltextAndSel("three");
    EXPECT_EQ(field.Text(), "three");
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 5);
    field.clear();
    EXPECT_EQ(field.Text(), "");

    QStringList ran;
    // The hook is static and captures the local list by reference, so it has to be reset before
    // this test returns.
    TexteditClass::runFileCommand = [&](const QString& command) { ran << command; };
    field.ContextExe("Save Text", 0, 0);
    TexteditClass::runFileCommand = nullptr;
    EXPECT_EQ(ran, QStringList{"Save Text"});
}

TEST(Textedit, OpenUrlOpensOnlyWebAndMailAddresses)
{
    FakeWebBrowser browser;
    RecordingAlertPresenter alerts;
    const struct {
        const char* text;
        int start;
        int length;
        const char* expected;    // empty: refused, with a message
    } cases[] = {
        {"see www.example.com today", 4, 15, "http://www.example.com"},
        {"https://exa mple.org/a b", 0, 24, "https://example.org/ab"},
        {"mailto:someone@example.com", 0, 26, "mailto:someone@example.com"},
        {"javascript:alert(1)", 0, 19, ""},
        {"file:///etc/passwd", 0, 18, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The two fakes live across the loop and collect what they receive, so the previous row
        // has to be cleared out.
        browser.opened.clear();
        alerts.messages.clear();
        Shown shown(Lines::Single);
        shown.field->SetText(QString::fromLatin1(c.text));
        shown.field->setSelection(c.start, c.length);
        shown.field->ContextExe("Open URL", 0, 0);
        EXPECT_EQ(browser.openedTexts(), *c.expected ? QStringList{QString::fromLatin1(c.expected)} : QStringList{});
        EXPECT_EQ(alerts.messages.size(), *c.expected ? 0 : 1);
    }

    // Without a selection: the word under the click, found from the point in the field.
    browser.opened.clear();
    Shown shown(Lines::Single);
    TexteditClass& field = *shown.field;
    field.SetText("go to www.example.com now");
    field.setSelection(0, 0);
    QLineEdit* edit = field.lineEdit();
    int x = 0;
    while (x < edit->width() && edit->cursorPositionAt(QPoint(x, edit->height() / 2)) < 10)
        ++x;
    ASSERT_LT(x, edit->width());
    // ContextExe takes the point in the field's coordinates, while the search above worked in
    // those of the inner editor.
    const QPoint at = edit->mapTo(&field, QPoint(x, edit->height() / 2));
    field.ContextExe("Open URL", at.x(), at.y());
    EXPECT_EQ(browser.openedTexts(), QStringList{"http://www.example.com"});
}

// Sends a real context menu event to the inner editor and lets the scripted chooser answer with
// Copy, so the path from the click to the command is covered as well as the list of items.
TEST(Textedit, ContextMenuOfTheFieldRunsTheChosenCommand)
{
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    Shown shown(Lines::Single);
    TexteditClass& field = *shown.field;
    field.SetText("abc");
    field.setSelection(0, 3);
    // Emptied first, so that "abc" can only have come from the chosen command.
    QApplication::clipboard()->clear();
    chooser.answerWithPath({"Copy"});
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field.editor()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field.editor(), &event);
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    EXPECT_EQ(chooser.lastTexts(), (QStringList{"-", "Cut", "Copy", "Paste", "Select All", "Open URL"}));
}

// The strip over the field takes a click only while both keys are held. In Qt on the Mac
// MetaModifier is the Control key and ControlModifier the Command key, so the fourth row must be
// refused.
TEST(EditfieldDragHelper, TakesTheClickOnlyWithControlAndShift)
{
    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
        bool taken;
    } cases[] = {
        {"Control and Shift", Qt::MetaModifier | Qt::ShiftModifier, true},
        {"Control alone", Qt::MetaModifier, false},
        {"Shift alone", Qt::ShiftModifier, false},
        {"Command and Shift", Qt::ControlModifier | Qt::ShiftModifier, false},
        {"nothing", Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeKeyTracker keys;
        keys.setModifiers(c.held);
        Shown shown(Lines::Single);
        shown.field->SetText("drag me out");
        shown.field->setSelection(0, 0);
        auto* strip = new EditfieldDragHelper(shown.field->lineEdit());
        QSignalSpy ups(strip, &EditfieldDragHelper::MouseUp);
        // Near the right end, past the text, so a click that does reach the field moves the caret
        // away from 0.
        const QPoint end(shown.field->lineEdit()->width() - 4, shown.field->lineEdit()->height() / 2);
        // The click carries no modifiers itself; the held keys come from the key tracker.
        QTest::mouseClick(shown.field->lineEdit(), Qt::LeftButton, Qt::NoModifier, end);
        EXPECT_EQ(ups.count(), c.taken ? 1 : 0);
        // A click the strip takes never reaches the field, so the caret stays put.
        EXPECT_EQ(shown.field->SelStart() == 0, c.taken);
    }
}

// The field finds the menu bar's items by object name and updates them. They start disabled and
// hidden, so what the checks find switched on was switched on by the field.
TEST(Textedit, EditMenuOfTheMenuBarFollowsTheFocusedField)
{
    QMenuBar bar;
    QMenu* edit = bar.addMenu("Edit");
    for (const char* name : {"editundo", "editcut", "editcopy", "editpaste", "editclear", "editselectall"}) {
        QAction* action = edit->addAction(QString::fromLatin1(name));
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(false);
        action->setVisible(false);
    }
    ApplicationMenuBar::set(&bar);
    Shown shown(Lines::Single);
    TexteditClass& field = *shown.field;
    QApplication::clipboard()->setText("clip");
    field.SetText("abc");
    field.setSelection(0, 2);
    // Replaces the selected "ab", which leaves "zc" with a bare caret and one edit to undo.
    type(field, "z");
    field.EnableMenuItems();
    // The bar is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    ApplicationMenuBar::set(nullptr);
    const auto item = [&](const char* name) { return edit->findChild<QAction*>(QString::fromLatin1(name)); };
    EXPECT_EQ(item("editundo")->text(), "undo");
    EXPECT_TRUE(item("editundo")->isEnabled());
    EXPECT_TRUE(item("editpaste")->isVisible());
    EXPECT_TRUE(item("editpaste")->isEnabled());
    EXPECT_TRUE(item("editclear")->isVisible());
    EXPECT_FALSE(item("editcopy")->isEnabled());   // nothing selected after typing
    EXPECT_TRUE(item("editselectall")->isEnabled());
}
