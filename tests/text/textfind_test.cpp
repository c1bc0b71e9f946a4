/*
 * Drives the find and replace panel with real key and mouse events over a styled and a plain text
 * view, then compares the view's text and selection with worked-out positions. A test loads bytes
 * with show(), which makes the view the current one, and opens the panel through the view's own
 * find command; the panel then acts on whichever view is current. Search options, the kept texts
 * and the panel's place are static settings that outlive a panel and a test, so each test starts
 * by resetting them. Misses are heard as beeps, which the fixture counts.
 */
#include "text/textfind.h"

#include "controls/Buttonclass.h"
#include "controls/CCheckbox.h"
#include "controls/TexteditClass.h"
#include "desktop/FakeKeyTracker.h"
#include "items/FolderItem.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/RtfEditField.h"
#include "text/TextFind.h"
#include "text/Textmodul.h"
#include "text/previewfieldclass.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The panel over one text view of either kind, driven with key and mouse events.
class FindPanelTest : public TempHomeTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // These settings are static, so texts or options left by an earlier test would otherwise
        // fill the new panel and change what it finds.
        Masse::Etftempfind.clear();
        Masse::Etftemprep.clear();
        Masse::Etfx = Masse::Etfy = 0;
        Masse::ETFCaseSensitive = Masse::ETFwithinSelection = Masse::ETFwrapAround = false;
        textfind::install();
        if (styled()) {
            m_styled = std::make_unique<RtfEditField>(&window);
            // Both pointers only borrow the view. The styled field is itself the text edit, so
            // view and edit are one object here; the plain view holds its edit inside.
            view = m_styled.get();
            edit = m_styled.get();
        } else {
            m_plain = std::make_unique<previewfieldclass>(&window);
            view = m_plain.get();
            edit = m_plain->textEdit();
        }
        // Only a view that is shown can be hidden.
        window.show();
    }
    void TearDown() override
    {
        // Deleting null does nothing, so this also suits a test whose panel is already gone. The
        // static hooks are emptied further down so that nothing from this test is called in the
        // next one.
        delete textfind::existing();
        m_styled.reset();
        m_plain.reset();
        Textmodul::openFindPanel = nullptr;
        Textmodul::currentViewChanged = nullptr;
        TempHomeTest::TearDown();
    }

    // The parameter is a plain C string; the byte view compares its letters, where == on two such
    // pointers would compare addresses.
    bool styled() const { return QByteArrayView(GetParam()) == "styled"; }

    // Shows bytes as a text file in the view, which becomes the current one.
    void show(const QByteArray& bytes)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on with whatever the
        // view holds.
        ASSERT_TRUE(Fixtures::writeFile(workPath("shown.txt"), bytes));
        const FolderItem item = FolderItem::fromPath(workPath("shown.txt"));
        if (m_styled) {
            // The spy is set up before the load starts, so the signal cannot slip by. The wait is
            // entered only while loading is still going on, because wait() looks for a further
            // signal and would time out after a load that had already ended.
            QSignalSpy done(m_styled.get(), &RtfEditField::loadFinished);
            m_styled->LoadstyledText(item, nullptr, 0, -1, 2);
            if (m_styled->loading()) {
                ASSERT_TRUE(done.wait(20000));
            }
        } else {
            ASSERT_EQ(m_plain->LoadstyledText(item, nullptr, 1, -1, 2), 0);
        }
        ASSERT_EQ(Textmodul::ECurrEditOrWastefield, view);
    }
    void hideView()
    {
        if (m_styled)
            m_styled->hide();
        else
            m_plain->hide();
    }
    // Opens the panel the way the view's find command does.
    textfind* openPanel()
    {
        // The empty string brings no search text along, so the find field shows what the panel
        // itself puts there.
        view->find(QString());
        textfind* panel = textfind::existing();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    void select(int start, int length)
    {
        // textCursor() hands out a copy, so the edit changes only at setTextCursor. The first
        // setPosition moves anchor and position together, the second stretches the selection; a
        // length of 0 just places the caret.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
    static void type(TexteditClass* field, const QString& text)
    {
        // Selecting everything first makes the typed keys replace the old content. An empty text
        // types no key and so leaves the old content in place.
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }
    QString text() const { return TextFind::plainText(edit->textCursor()); }
    std::pair<int, int> selection() const
    {
        // The pair is start and length, not start and end: a selection from 4 to 7 reads as {4,
        // 3}.
        const QTextCursor cursor = edit->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }

    QWidget window;
    CountingBeep beeps;
    FakeKeyTracker keys;
    Textworks_i* view = nullptr;
    QTextEdit* edit = nullptr;

private:
    // Both views are children of window and are owned here too, so they must go before it; a
    // parent that went first would delete them a second time. TearDown resets them, and being
    // declared after window gives the same order.
    std::unique_ptr<RtfEditField> m_styled;
    std::unique_ptr<previewfieldclass> m_plain;
};

}

TEST(FindPanelMarkers, ReplaceSpecialsTurnsEachMarkerIntoItsCharacters)
{
    // Capitals in a marker make no difference, but its spacing does: the blanks around the plus
    // sign are enough to leave "<asc 10 + 13>" as plain text.
    const struct { const char* name; QString in; QString out; } cases[] = {
        {"tab between letters", "a<asc 9>b", "a\tb"},
        {"capitals", "a<ASC 9>b<Asc 13>", "a\tb\r"},
        {"return", "x<asc 13>", "x\r"},
        {"line feed", "<asc 10>", "\n"},
        {"line feed then return, not the other way", "<asc 10+13>", "\n\r"},
        {"every occurrence", "<asc 9><asc 9>", "\t\t"},
        {"markers side by side", "<asc 13><asc 10>", "\r\n"},
        {"not a marker", "<asc 11> <asc 10 + 13> asc 9", "<asc 11> <asc 10 + 13> asc 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textfind::replaceSpecials(c.in), c.out);
    }
}

TEST_P(FindPanelTest, FindsNextAndWrapsAfterAMissWithOneBeep)
{
    // The three matches start at 4, 13 and 24, the line end at 17 counting as one character. They
    // differ in case, so finding all three shows that the search ignores case by default.
    show("one cat, two Cat.\nthree CAT");
    textfind* panel = openPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(Textmodul::Etextfindopen);
    type(panel->f, "cat");
    QTest::mouseClick(panel->buf, Qt::LeftButton);
    EXPECT_EQ(selection(), std::make_pair(4, 3));
    QTest::keyClick(panel->f->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(selection(), std::make_pair(13, 3));
    // Key_Enter is the key of the number pad, a different code from Key_Return; both have to
    // search.
    QTest::keyClick(panel->f->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(selection(), std::make_pair(24, 3));
    EXPECT_EQ(beeps.count, 0);
    // Past the last one: a beep, and without wrap around the next search misses again.
    QTest::keyClick(panel->f->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(beeps.count, 1);
    // A miss leaves the last match selected.
    EXPECT_EQ(selection(), std::make_pair(24, 3));
    QTest::mouseClick(panel->wa, Qt::LeftButton);
    EXPECT_TRUE(Masse::ETFwrapAround);
    QTest::keyClick(panel->f->lineEdit(), Qt::Key_Return);
    // With wrap around on, the search runs past the end and comes back to the first match without
    // another beep.
    EXPECT_EQ(selection(), std::make_pair(4, 3));
    EXPECT_EQ(beeps.count, 1);
    // Case sensitive: only the capitals.
    QTest::mouseClick(panel->caseS, Qt::LeftButton);
    EXPECT_TRUE(Masse::ETFCaseSensitive);
    type(panel->f, "CAT");
    QTest::mouseClick(panel->buf, Qt::LeftButton);
    // The search goes on from the match at 4 and passes over "Cat" at 13, whose case differs.
    EXPECT_EQ(selection(), std::make_pair(24, 3));
    EXPECT_EQ(text(), "one cat, two Cat.\nthree CAT");
}

TEST_P(FindPanelTest, ReplacesAndFindsOnAndReplacesAllHonouringCase)
{
    show("cat Cat CAT cat");
    textfind* panel = openPanel();
    type(panel->f, "cat");
    type(panel->rep, "dog");
    select(0, 3);
    // Replace acts on the selected match and then searches on, so "dog" takes the place of the
    // first word and "Cat" at 4 is selected, ready for the next press.
    QTest::mouseClick(panel->bur, Qt::LeftButton);
    EXPECT_EQ(text(), "dog Cat CAT cat");
    EXPECT_EQ(selection(), std::make_pair(4, 3));
    // Return in the replacement field searches, it neither replaces nor breaks the line.
    QTest::keyClick(panel->rep->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(panel->rep->Text(), "dog");
    EXPECT_EQ(text(), "dog Cat CAT cat");
    EXPECT_EQ(selection(), std::make_pair(8, 3));

    QTest::mouseClick(panel->caseS, Qt::LeftButton);
    // Puts the caret at the start with nothing selected, so the whole text lies after it when
    // replace all runs.
    select(0, 0);
    QTest::mouseClick(panel->repall, Qt::LeftButton);
    // Only the last word matches "cat" exactly; the first was already replaced above.
    EXPECT_EQ(text(), "dog Cat CAT dog");
    // No exact-case occurrence left: a beep and no change.
    QTest::mouseClick(panel->repall, Qt::LeftButton);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(text(), "dog Cat CAT dog");
    QTest::mouseClick(panel->caseS, Qt::LeftButton);
    select(0, 0);
    type(panel->rep, "bird");
    QTest::mouseClick(panel->repall, Qt::LeftButton);
    // With case ignored again, "Cat" and "CAT" both match, and the two earlier "dog" stay.
    EXPECT_EQ(text(), "dog bird bird dog");
}

TEST_P(FindPanelTest, MarkersInBothFieldsStandForTheirCharacters)
{
    // In "a\nb\tc\nd" the letters stand at 0, 2, 4 and 6, so "b", tab, "c" is {2, 3} and "c", line
    // end, "d" is {4, 3}. Either line end marker matches the view's line end, and a return put in
    // as replacement reads back as a line feed.
    const struct {
        const char* name;
        QString find;
        QString replacement;    // empty: search only
        std::pair<int, int> selection;
        QString after;
    } cases[] = {
        {"a tab between letters", "b<asc 9>c", "", {2, 3}, "a\nb\tc\nd"},
        {"a line end as line feed", "a<ASC 10>b", "", {0, 3}, "a\nb\tc\nd"},
        {"a line end as return", "c<asc 13>d", "", {4, 3}, "a\nb\tc\nd"},
        {"line ends replaced by tabs", "<asc 10>", "<asc 9>", {0, 0}, "a\tb\tc\td"},
        {"tabs replaced by line ends", "<asc 9>", "<asc 13>", {0, 0}, "a\nb\nc\nd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded afresh for each case, since the replacing ones change the text.
        show("a\nb\tc\nd");
        textfind* panel = openPanel();
        type(panel->f, c.find);
        select(0, 0);
        if (c.replacement.isEmpty()) {
            QTest::mouseClick(panel->buf, Qt::LeftButton);
        } else {
            type(panel->rep, c.replacement);
            QTest::mouseClick(panel->repall, Qt::LeftButton);
        }
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(selection(), c.selection);
        EXPECT_EQ(beeps.count, 0);
        panel->rep->SetText(QString());
    }
}

TEST_P(FindPanelTest, ButtonsFollowTheCurrentTextView)
{
    show("abc abc");
    textfind* panel = openPanel();
    const QList<QWidget*> buttons{panel->buf, panel->bur, panel->repall};
    for (QWidget* button : buttons)
        EXPECT_TRUE(button->isEnabled());
    hideView();
    // Hiding the current view leaves no current view at all, and the buttons follow that at once,
    // without the panel being reopened.
    EXPECT_EQ(Textmodul::ECurrEditOrWastefield, nullptr);
    for (QWidget* button : buttons)
        EXPECT_FALSE(button->isEnabled());
    // Return still asks: nothing to search in, a beep.
    type(panel->f, "abc");
    // The key reaches the search although its button is disabled, so the search itself has to cope
    // with having no view.
    QTest::keyClick(panel->f->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(beeps.count, 1);
    // Loading makes the view current again, which turns the buttons back on in the panel that is
    // still open.
    show("abc abc");
    for (QWidget* button : buttons)
        EXPECT_TRUE(button->isEnabled());
    QTest::keyClick(panel->f->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(selection(), std::make_pair(0, 3));
}

TEST_P(FindPanelTest, SpecialCharactersGoToTheFocusedFieldElseTheFindField)
{
    show("abc");
    textfind* panel = openPanel();
    ScriptedMenuChooser menus;
    MenuChooser::Installed installed(menus);
    panel->activateWindow();
    // Focus events reach a widget only in the active window, and focusfield follows the focus, so
    // the panel must be active before setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    panel->rep->setFocus();
    ASSERT_EQ(panel->focusfield, "rep");
    // The answer is laid ready before the click, because the menu is asked for while the click is
    // being handled.
    menus.answerWithPath({"Tabulator <asc 9>"});
    QTest::mouseClick(panel->specialchars, Qt::LeftButton);
    EXPECT_EQ(menus.lastTexts(),
              QStringList({"-", "Return <asc 13>", "Return <asc 10>", "Return <asc 10+13>", "Tabulator <asc 9>"}));
    EXPECT_EQ(panel->rep->Text(), "<asc 9>");
    EXPECT_TRUE(panel->f->Text().isEmpty());
    // Neither field focused: the find field, its selection replaced.
    panel->f->SetText("xy");
    // Both letters are selected, so the marker takes their place instead of being added to them.
    panel->f->setSelection(0, 2);
    panel->buf->setFocus();
    ASSERT_TRUE(panel->focusfield.isEmpty());
    menus.answerWithPath({"Return <asc 10+13>"});
    QTest::mouseClick(panel->specialchars, Qt::LeftButton);
    EXPECT_EQ(panel->f->Text(), "<asc 10+13>");
    EXPECT_EQ(panel->rep->Text(), "<asc 9>");
}

TEST_P(FindPanelTest, ClosingKeepsTextsAndPlaceForTheRunAndCommandWCloses)
{
    show("abc");
    textfind* panel = openPanel();
    type(panel->f, "find me");
    type(panel->rep, "put me");
    panel->move(120, 140);
    // Read back rather than taken as 120, 140: move() places the window with its frame, geometry()
    // leaves the frame out.
    const QPoint place = panel->geometry().topLeft();
    QSignalSpy destroyed(panel, &QObject::destroyed);
    // Control is set in the fake key tracker as well as in the event, so both sources agree during
    // the key press; it is released again for the steps that follow.
    keys.setModifiers(Qt::ControlModifier);
    QTest::keyClick(panel->rep->lineEdit(), Qt::Key_W, Qt::ControlModifier);
    keys.setModifiers(Qt::NoModifier);
    EXPECT_FALSE(Textmodul::Etextfindopen);
    // Deferred deletes wait for an event loop to take them up, so they are sent by hand. From here
    // the old pointer is dead until the panel is opened again below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(destroyed.count(), 1);
    EXPECT_EQ(Masse::Etftempfind, "find me");
    EXPECT_EQ(Masse::Etftemprep, "put me");

    panel = openPanel();
    EXPECT_EQ(panel->f->Text(), "find me");
    // The kept search text comes back selected, so typing replaces it.
    EXPECT_EQ(panel->f->SelText(), "find me");
    EXPECT_EQ(panel->rep->Text(), "put me");
    EXPECT_EQ(panel->geometry().topLeft(), place);
}

// Runs every panel test once per view and puts the parameter into the test name, which must
// therefore stay letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothViews, FindPanelTest, ::testing::Values("styled", "plain"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
