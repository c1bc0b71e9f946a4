/*
 * Checks the search, replace and replace-all operations on a QTextDocument through a QTextCursor,
 * with no widget involved. Apart from the replace-all test, the tests hand tables to one runner,
 * whose steps share the cursor and the last found position: each step starts from what the one
 * before it left, so the order of the rows matters. Replace-all has no such shared state, and its
 * cases each get a document of their own.
 */
#include "text/TextFind.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

struct Step {
    const char* name;
    TextFind::Search search;
    bool found;
    int selStart;       // the selection after the step
    int selLength;
    // One more than the match's start, counted in the text that was searched: a match at 5 in the
    // whole document gives 6, one at the very start of a searched selection gives 1. A miss gives
    // -1.
    int lastfind;
    bool beep;
};

// Each table runs its steps in order on one document, from the insertion point at selStart.
void run(const QString& text, int selStart, int selLength, const QList<Step>& steps, const QString& after = {})
{
    QTextDocument document(text);
    QTextCursor cursor(&document);
    cursor.setPosition(selStart);
    cursor.setPosition(selStart + selLength, QTextCursor::KeepAnchor);
    int lastfind = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        bool beep = false;
        EXPECT_EQ(TextFind::findNext(cursor, step.search, lastfind, beep), step.found);
        EXPECT_EQ(cursor.selectionStart(), step.selStart);
        EXPECT_EQ(cursor.selectionEnd() - cursor.selectionStart(), step.selLength);
        EXPECT_EQ(lastfind, step.lastfind);
        EXPECT_EQ(beep, step.beep);
    }
    // A null text, the default, means that the table leaves the document's text unchecked.
    if (!after.isNull()) {
        EXPECT_EQ(document.toPlainText(), after);
    }
}

TEST(TextFindTest, SearchesGoOnAfterTheSelectionAndWrapOnlyWhenAsked)
{
    TextFind::Search wrap{"abc", "", false, false, false, true};
    TextFind::Search noWrap{"abc", "", false, false, false, false};
    // The match just found stays selected and the next search starts behind it, so 1 is followed
    // by 5. A miss leaves the match at 5 selected, and from there only the wrapping search gets
    // back to 1.
    run("xabcyabc", 0, 0,
        {{"first", noWrap, true, 1, 3, 2, false},
         {"second", noWrap, true, 5, 3, 6, false},
         {"none left", noWrap, false, 5, 3, -1, true},
         {"again without wrap", noWrap, false, 5, 3, -1, true},
         {"wrap after a miss", wrap, true, 1, 3, 2, false}});
    TextFind::Search exact{"ABC", "", false, true, false, false};
    run("xabcyABC", 0, 0, {{"exact case", exact, true, 5, 3, 6, false}});
}

TEST(TextFindTest, ASelectionThatIsNotTheFindTextIsSearchedAlone)
{
    TextFind::Search plain{"b", "", false, false, false, false};
    TextFind::Search within{"q", "", false, false, true, false};
    TextFind::Search outside{"q", "", false, false, false, false};
    // The selection from 2 to 6 is "bbaa". Its first letter matches, so lastfind is 1 although the
    // match lies at 2 in the document.
    run("aabbaab", 2, 4, {{"inside the selection", plain, true, 2, 1, 1, false}});
    run("aabbaab", 2, 4, {{"a miss keeps the selection within", within, false, 2, 4, -1, true}});
    run("aabbaab", 2, 4, {{"a miss moves to the selection's end", outside, false, 6, 0, -1, true}});
}

TEST(TextFindTest, ReplaceAndFindSelectsTheNextMatchAndAnswersFalse)
{
    TextFind::Search replace{"cat", "dog", true, false, false, false};
    // The selected "cat" at 0 becomes "dog" and the one at 4 is selected, then 4 and 8 in the same
    // way. The last step still replaces at 8, finds nothing more and beeps.
    run("cat cat cat", 0, 3,
        {{"replaces and finds", replace, false, 4, 3, 5, false},
         {"again", replace, false, 8, 3, 9, false},
         {"last", replace, false, 8, 3, -1, true}},
        "dog dog dog");
}

TEST(TextFindTest, ReplaceAllHonoursCaseAndTheSelection)
{
    struct Case {
        const char* name;
        QString text;
        int selStart;
        int selLength;
        bool caseSensitive;
        bool replaced;
        QString after;
    };
    const QList<Case> cases{
        {"whole text, any case", "Ab ab AB", 0, 0, false, true, "x x x"},
        {"whole text, case sensitive", "Ab ab AB", 0, 0, true, true, "Ab x AB"},
        {"within the selection", "ab ab ab", 3, 5, false, true, "ab x x"},
        {"nothing to replace", "cd cd", 0, 0, false, false, "cd cd"},
        {"over paragraph ends", "ab\nab", 0, 0, false, true, "x\nx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document(c.text);
        QTextCursor cursor(&document);
        cursor.setPosition(c.selStart);
        cursor.setPosition(c.selStart + c.selLength, QTextCursor::KeepAnchor);
        EXPECT_EQ(TextFind::replaceAll(cursor, "ab", "x", c.caseSensitive), c.replaced);
        EXPECT_EQ(document.toPlainText(), c.after);
        // One undo takes every replacement back.
        if (c.replaced) {
            document.undo();
            EXPECT_EQ(document.toPlainText(), c.text);
        }
    }
}

}
