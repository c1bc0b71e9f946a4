#include "settings/Masse.h"
#include "controls/CommentClass.h"
#include "controls/ControlHost.h"
#include "filesystem/FinderCommentStore.h"
#include "desktop/AlertPresenter.h"
#include "multimedia/SystemBeep.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Becomes the installed store as soon as it is constructed and keeps each write in memory, in
// order. The answer is what the field gets back as the result: 0 counts as written, while another
// value such as -5000 makes the save fail. A failed write is recorded too, so writes counts
// attempts, not successes.
class MemoryCommentStore : public FinderCommentStore {
public:
    MemoryCommentStore() { install(this); }
    int setComment(const FolderItem& item, const QString& comment) override
    {
        writes.push_back({item.path(), comment});
        return answer;
    }
    std::vector<std::pair<QString, QString>> writes;
    int answer = 0;
};

// Where the windows above say the comment area is, and whether a presentation runs.
class LayoutHost : public ControlHost {
public:
    LayoutHost() { install(this); }
    // The tests use 1 for a comment area in the main window, 2 for one in its own window and 0 for
    // a closed one.
    int ezu4() override { return commentArea; }
    int EzuS() override { return presentation; }
    int commentArea = 1;
    int presentation = 0;
};

// A shown window with one comment field in it. The window owns the field as its Qt child, so the
// plain pointer is valid only as long as this object lives.
struct CommentWindow {
    QWidget window;
    CommentClass* field;
    explicit CommentWindow(CommentClass::Place place = CommentClass::Place::MainWindow)
    {
        auto* layout = new QVBoxLayout(&window);
        field = new CommentClass(place, &window);
        layout->addWidget(field);
        // The window can take the keyboard focus itself, so the editor is not the only place for
        // it.
        window.setFocusPolicy(Qt::StrongFocus);
        window.resize(300, 120);
        window.show();
        window.activateWindow();
        // A Qt widget reports hasFocus() only while its window is the active one, and activation
        // comes later through the event loop, hence the wait.
        active = QTest::qWaitForWindowActive(&window);
    }
    void focus()
    {
        // Activated again because a test may have shown other windows since; with three of them
        // open, the last one shown would otherwise be the active one.
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        field->editor()->setFocus();
    }
    bool active = false;
};

}

// Gives each test a real file to comment on and freshly made recorders. GoogleTest builds a new
// fixture for each test, so writes, beeps and alerts start empty; a test that loops over cases has
// to clear them itself.
class CommentField : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because workPath() is needed right after it.
        TempHomeTest::SetUp();
        const QString path = workPath("photo.jpg");
        ASSERT_TRUE(Fixtures::writeFile(path, "jpeg"));
        item = FolderItem::fromPath(path);
    }
    // Leaves the field focused, with the same text shown and stored, so a save has nothing to
    // write until the test changes the text.
    void show(CommentWindow& w)
    {
        w.field->setComment(item, QStringLiteral("Old comment"), false);
        w.focus();
    }
    void typeAtEnd(CommentWindow& w, const QString& text)
    {
        // Control and End move the caret behind the last character, so the text is appended
        // wherever the caret was.
        QTest::keyClick(w.field->editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.field->editor(), text);
    }

    FolderItem item;
    MemoryCommentStore store;
    CountingBeep beeps;
    RecordingAlertPresenter alerts;
    LayoutHost host;
};

TEST_F(CommentField, WithoutAnItemKeysBeepAndTheFieldLetsGo)
{
    CommentWindow w;
    // A field given no item, then enabled and focused by its window all the same.
    w.field->setComment(FolderItem(), QStringLiteral("Old comment"), false);
    w.field->setEnabled(true);
    w.focus();
    ASSERT_TRUE(w.field->editor()->hasFocus());
    QTest::keyClick(w.field->editor(), Qt::Key_X);
    EXPECT_EQ(w.field->Text(), "Old comment");
    EXPECT_EQ(beeps.count, 1);
    EXPECT_FALSE(w.field->editor()->hasFocus());
    // Losing the focus saves a changed comment elsewhere in these tests; without an item nothing
    // may reach the store.
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(CommentField, ReturnEnterAndTabLeaveTheFieldAndWriteOnce)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store belongs to the fixture and outlives the window of each case, so writes of the
        // case before have to go.
        store.writes.clear();
        CommentWindow w;
        show(w);
        typeAtEnd(w, "!");
        QTest::keyClick(w.field->editor(), c.key, c.modifiers);
        EXPECT_FALSE(w.field->editor()->hasFocus());
        EXPECT_EQ(w.field->Text(), "Old comment!");
        // The key takes the focus away as well, and however many of these steps ask for a save,
        // only one write may come of it.
        ASSERT_EQ(store.writes.size(), 1u);
        EXPECT_EQ(store.writes[0], std::make_pair(item.path(), QStringLiteral("Old comment!")));
    }
}

TEST_F(CommentField, NeverHoldsMoreThan255Characters)
{
    const QString full(255, QLatin1Char('c'));
    const QString long300(300, QLatin1Char('p'));
    const QString emoji200 = QStringLiteral("\U0001F600").repeated(200);
    const struct {
        const char* name;
        QString start;
        std::function<void(CommentClass&)> change;
        QString expected;
        // One beep for each insertion that is refused or cut, not for each character lost: two
        // keys typed at the limit give 2, a paste that loses 45 of its 300 characters gives 1.
        int beeps;
    } cases[] = {
        {"typing at the limit", full, [](CommentClass& f) { QTest::keyClicks(f.editor(), "xy"); }, full, 2},
        {"typing in the middle keeps the old text", full,
         [](CommentClass& f) { f.setSelection(10, 0); QTest::keyClicks(f.editor(), "x"); }, full, 1},
        {"typing below the limit", "short", [](CommentClass& f) { QTest::keyClicks(f.editor(), "er"); }, "shorter", 0},
        {"pasting 300 characters", "", [&](CommentClass& f) {
             QApplication::clipboard()->setText(long300);
             f.ContextExe("Paste", 0, 0);
         }, long300.left(255), 1},
        {"a drop of 300 characters", "ab", [&](CommentClass& f) {
             // Puts the caret between the two letters without selecting anything. They take 2 of
             // the 255 places, so 253 of the dropped characters fit between them and the b stays
             // at the end.
             f.setSelection(1, 0);
             f.textEdit()->insertPlainText(long300);
         }, "a" + long300.left(253) + "b", 1},
        // Characters are code points: an emoji is one, however many UTF-16 units it takes.
        {"an emoji as the 255th character", QString(254, QLatin1Char('c')),
         [](CommentClass& f) { f.textEdit()->insertPlainText(QStringLiteral("\U0001F600")); },
         QString(254, QLatin1Char('c')) + QStringLiteral("\U0001F600"), 0},
        {"one letter after 200 emoji", emoji200, [](CommentClass& f) { QTest::keyClicks(f.editor(), "x"); },
         emoji200 + "x", 0},
        {"an emoji beyond the limit", full,
         [](CommentClass& f) { f.textEdit()->insertPlainText(QStringLiteral("\U0001F600")); }, full, 1},
        // A paste is cut between grapheme clusters, never inside one.
        {"accented letters cut after a whole letter", QString(253, QLatin1Char('c')),
         [](CommentClass& f) { f.textEdit()->insertPlainText(QStringLiteral("e\u0301e\u0301")); },
         QString(253, QLatin1Char('c')) + QStringLiteral("e\u0301"), 1},
        {"a family emoji that does not fit goes whole", QString(252, QLatin1Char('c')),
         [](CommentClass& f) {
             // Three emoji held together by two joiners, five code points in one grapheme cluster.
             // After 252 characters only three would fit, and as the cluster may not be cut, none
             // of it goes in.
             f.textEdit()->insertPlainText(QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"));
         }, QString(252, QLatin1Char('c')), 1},
        {"a combining mark typed onto the last letter", full,
         [](CommentClass& f) { f.textEdit()->insertPlainText(QStringLiteral("\u0301")); }, full, 1},
        // A longer comment stored by another program stays whole: only the new text goes.
        {"typing inside a stored 300-character comment", long300,
         [](CommentClass& f) { f.setSelection(10, 0); QTest::keyClicks(f.editor(), "x"); }, long300, 1},
        {"deleting from a stored 300-character comment", long300,
         [](CommentClass& f) { QTest::keyClick(f.editor(), Qt::Key_Backspace); }, long300.left(299), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beeps.count = 0;
        CommentWindow w;
        w.field->setComment(item, c.start, false);
        w.focus();
        // The caret starts behind the text, which the typing and Backspace cases rely on; the
        // cases that work further in set their own position.
        QTest::keyClick(w.field->editor(), Qt::Key_End, Qt::ControlModifier);
        c.change(*w.field);
        EXPECT_EQ(w.field->Text(), c.expected);
        // Counted in code points, since 200 emoji already take 400 UTF-16 units. A comment that
        // was longer from the start may keep its length but not grow: with 300 characters stored
        // the bound is 300, otherwise 255.
        EXPECT_LE(w.field->Text().toUcs4().size(), std::max<qsizetype>(255, c.start.toUcs4().size()));
        EXPECT_EQ(beeps.count, c.beeps);
    }
}

TEST_F(CommentField, ComparesExactlyAndWritesOncePerChange)
{
    CommentWindow w;
    show(w);
    w.field->SetText("old comment");   // only the letter case differs from what was read
    QEvent leave(QEvent::Leave);
    w.field->setString("old comment");
    // The mouse leaving the field is one of the events that save. sendEvent() delivers it before
    // returning, so the store can be looked at straight away.
    QApplication::sendEvent(w.field, &leave);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0].second, "old comment");
    QApplication::sendEvent(w.field, &leave);
    EXPECT_EQ(store.writes.size(), 1u);   // the same text is not written again
    typeAtEnd(w, "!");
    QApplication::sendEvent(w.field, &leave);
    // The first leave has made the typed text the stored one, so the second finds no difference
    // and writes nothing.
    QApplication::sendEvent(w.field, &leave);
    ASSERT_EQ(store.writes.size(), 2u);
    EXPECT_EQ(store.writes[1].second, "old comment!");
}

TEST_F(CommentField, FailedWriteIsReportedAndKeepsTheText)
{
    // A result other than 0 is a failure, and the number has to turn up in the alert.
    store.answer = -5000;
    CommentWindow w;
    show(w);
    typeAtEnd(w, " and more");
    w.field->savecomment();
    EXPECT_EQ(alerts.messages.size(), 1);
    EXPECT_TRUE(alerts.messages.value(0).contains("-5000"));
    EXPECT_EQ(w.field->Text(), "Old comment and more");
    // The stored comment moves on only after a successful write. The text therefore still differs
    // from it, and that difference is what makes the next save try again.
    EXPECT_EQ(w.field->storedComment(), "Old comment");
    store.answer = 0;
    // Set up after the failed save, so it counts only the signal of the second one.
    QSignalSpy saved(w.field, &CommentClass::commentSaved);
    w.field->savecomment();   // tried again: the change was never written
    EXPECT_EQ(store.writes.size(), 2u);
    EXPECT_EQ(w.field->storedComment(), "Old comment and more");
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(1).toString(), "Old comment and more");
}

// The alert of a failed write takes the mouse and the focus from the field as it shows: the
// leave and the focus-out it causes do not save again and raise a second alert inside the first
// (each one's showing caused the next, until the stack ran out).
TEST_F(CommentField, TheAlertOfAFailedWriteRaisesNoSecondOneAsItTakesTheMouseAndFocus)
{
    // Does to the field what a real alert would, while the field is still inside its save: the
    // mouse leaves it and the editor loses the focus. A save started by either would come back
    // into inform() one level deeper.
    struct ShowingPresenter : RecordingAlertPresenter {
        CommentClass* field = nullptr;
        int depth = 0;
        void inform(const QString& message) override
        {
            // Recorded before the bound is looked at, so nested alerts show up in the message
            // count as well.
            RecordingAlertPresenter::inform(message);
            // Bounded, so a field that alerts again fails here rather than running out of stack.
            if (depth >= 4)
                return;
            ++depth;
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(field, &leave);
            field->editor()->clearFocus();
            --depth;
        }
    };
    for (const bool byLeaving : {true, false}) {
        SCOPED_TRACE(byLeaving ? "the mouse leaves the field" : "the field loses the focus");
        ShowingPresenter presenter;
        store.writes.clear();
        store.answer = -5000;
        CommentWindow w;
        // inform() sends its events to this field, so it has to be set before anything can fail to
        // save.
        presenter.field = w.field;
        show(w);
        typeAtEnd(w, " and more");
        if (byLeaving) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(w.field, &leave);
        } else {
            w.field->editor()->clearFocus();
        }
        // One message and one write mean that neither of the events sent from within the alert
        // started another save.
        EXPECT_EQ(presenter.messages.size(), 1);
        EXPECT_EQ(store.writes.size(), 1u);
        EXPECT_EQ(w.field->storedComment(), "Old comment");
        // Answered: the next leave tries the write again.
        store.answer = 0;
        store.writes.clear();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w.field, &leave);
        EXPECT_EQ(store.writes.size(), 1u);
        EXPECT_EQ(w.field->storedComment(), "Old comment and more");
    }
}

TEST_F(CommentField, WithoutAStoreOfItsOwnTheCommentGoesIntoTheSidecar)
{
    // With no store installed the comment goes into the "._" file next to the picture, on the real
    // disk.
    FinderCommentStore::install(nullptr);
    CommentWindow w;
    show(w);
    typeAtEnd(w, " for the agency");
    w.field->savecomment();
    EXPECT_TRUE(alerts.messages.isEmpty());
    EXPECT_EQ(w.field->storedComment(), "Old comment for the agency");
    EXPECT_TRUE(QFileInfo::exists(workPath("._photo.jpg")));
    // Read through a new FolderItem, so the text comes from what was saved and not from the field.
    EXPECT_EQ(FolderItem::fromPath(item.path()).comment(), "Old comment for the agency");
    EXPECT_EQ(Fixtures::readFile(item.path()), "jpeg");   // the picture itself is not touched
    FinderCommentStore::install(&store);
}

TEST_F(CommentField, CommentsOfAnyScriptReachTheSidecarWhole)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const struct {
        const char* name;
        QString stored;
        // Inserted in one piece at the end of the stored text. The row of 255 emoji takes 510
        // UTF-16 units and must still fit, because the limit counts characters.
        QString typed;
        // In the Japanese row 130 pairs make 260 characters, of which 255 stay. Each of them is a
        // single UTF-16 unit, so left(255) cuts at the right place.
        QString expected;
    } cases[] = {
        {"200 emoji and one more letter", emoji.repeated(200), "x", emoji.repeated(200) + "x"},
        {"255 emoji", QString(), emoji.repeated(255), emoji.repeated(255)},
        {"Japanese up to the limit", QString(),
         QStringLiteral("\u5199\u771F").repeated(130), QStringLiteral("\u5199\u771F").repeated(130).left(255)},
        {"letters with combining accents", QStringLiteral("Cafe\u0301 "), QStringLiteral("Zu\u0308rich \u00C5"),
         QStringLiteral("Cafe\u0301 Zu\u0308rich \u00C5")},
        {"flags and a family", QStringLiteral("\U0001F1E8\U0001F1ED "),
         QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
         QStringLiteral("\U0001F1E8\U0001F1ED \U0001F468\u200D\U0001F469\u200D\U0001F467")},
    };
    FinderCommentStore::install(nullptr);
    // All rows write the same sidecar, and their expected texts differ, so a row passes only if
    // its own comment replaced the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommentWindow w;
        w.field->setComment(item, c.stored, false);
        w.focus();
        QTest::keyClick(w.field->editor(), Qt::Key_End, Qt::ControlModifier);
        w.field->textEdit()->insertPlainText(c.typed);
        w.field->savecomment();
        EXPECT_TRUE(alerts.messages.isEmpty());
        // A separate Python script reads the sidecar, so an error that the program's own writing
        // and reading had in common would still show.
        const Fixtures::ToolResult read = Fixtures::runTool(
            "python3", {Fixtures::sourceDir() + "/tests/platform/support/appledouble.py", "read", workPath("._photo.jpg")});
        ASSERT_EQ(read.exitCode, 0) << read.err.constData();
        EXPECT_EQ(QJsonDocument::fromJson(read.out).object().value("comment").toString(), c.expected);
    }
    FinderCommentStore::install(&store);
}

TEST_F(CommentField, SidecarThatCannotBeWrittenIsReportedAndKeepsTheText)
{
    // A "._" file that is no sidecar is never overwritten, so the write fails.
    ASSERT_TRUE(Fixtures::writeFile(workPath("._photo.jpg"), "not a sidecar"));
    FinderCommentStore::install(nullptr);
    CommentWindow w;
    show(w);
    typeAtEnd(w, "x");
    w.field->savecomment();
    ASSERT_EQ(alerts.messages.size(), 1);
    EXPECT_TRUE(alerts.messages.value(0).contains("photo.jpg"));
    EXPECT_EQ(w.field->Text(), "Old commentx");
    EXPECT_EQ(w.field->storedComment(), "Old comment");
    // The failed save has to leave the foreign file byte for byte as it was.
    EXPECT_EQ(Fixtures::readFile(workPath("._photo.jpg")), "not a sidecar");
    FinderCommentStore::install(&store);
}

TEST_F(CommentField, VanishedItemIsNotWritten)
{
    CommentWindow w;
    show(w);
    typeAtEnd(w, "x");
    // Removed only after the typing, so the save has a change to write but no file to write it to.
    ASSERT_TRUE(QFile::remove(item.path()));
    w.field->savecomment();
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(w.field->Text(), "Old commentx");
    // Unlike a failed write, a vanished item raises no alert; the typed text simply stays in the
    // field.
    EXPECT_TRUE(alerts.messages.isEmpty());
}

TEST_F(CommentField, SavingUpdatesTheOtherCommentFields)
{
    const struct {
        const char* name;
        CommentClass::Place from;
        // This and the next value go to the host, which the field asks where the comment area is
        // and whether a presentation runs.
        int ezu4;
        int ezuS;
        bool mainGetsIt;
        bool commentWindowGetsIt;
        bool panelShowsStaticText;
    } cases[] = {
        {"panel, area in the main window", CommentClass::Place::ControlPanel, 1, 1, true, false, false},
        {"panel, area in its own window", CommentClass::Place::ControlPanel, 2, 1, false, true, false},
        {"panel, area closed", CommentClass::Place::ControlPanel, 0, 1, false, false, false},
        {"main window during a presentation", CommentClass::Place::MainWindow, 1, 1, false, false, true},
        {"main window without a presentation", CommentClass::Place::MainWindow, 1, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.commentArea = c.ezu4;
        host.presentation = c.ezuS;
        CommentWindow main(CommentClass::Place::MainWindow);
        CommentWindow own(CommentClass::Place::CommentWindow);
        CommentWindow panel(CommentClass::Place::ControlPanel);
        panel.window.setWindowTitle("Control");
        // Declared after panel and so destroyed before it. The other way round the window would
        // try to delete a child that lives on the stack.
        QLabel clipS(&panel.window);
        clipS.hide();
        panel.field->setClipS(&clipS);
        for (CommentWindow* w : {&main, &own, &panel})
            w->field->setComment(item, "Old comment", false);
        CommentWindow& from = c.from == CommentClass::Place::MainWindow ? main : panel;
        from.focus();
        typeAtEnd(from, " new");
        from.field->savecomment();
        // The field that was typed in has the new text in any case, so the main window's field is
        // expected to have it when it is the source, too.
        EXPECT_EQ(main.field->Text() == "Old comment new", c.mainGetsIt || &from == &main);
        EXPECT_EQ(own.field->Text() == "Old comment new", c.commentWindowGetsIt);
        // isVisibleTo() asks whether the label would show with its window, so the answer doesn't
        // depend on the state of the window itself.
        EXPECT_EQ(clipS.isVisibleTo(&panel.window), c.panelShowsStaticText);
        if (c.panelShowsStaticText) {
            EXPECT_EQ(clipS.text(), "Old comment new");
            // The label takes the place of the editable field, which is hidden but still receives
            // the new text.
            EXPECT_FALSE(panel.field->isVisibleTo(&panel.window));
            EXPECT_EQ(panel.field->Text(), "Old comment new");
        }
    }
}

TEST_F(CommentField, SetCommentEnablesOnlyForOneUnlockedItem)
{
    CommentWindow w;
    // Set up once before the loop, so the check at the end covers all four rows: showing a comment
    // is not an edit and raises no Textchange.
    QSignalSpy changes(w.field, &TexteditClass::Textchange);
    const struct {
        const char* name;
        bool nilItem;
        bool locked;
        bool enabled;
    } cases[] = {{"one item", false, false, true}, {"several items", false, true, false}, {"no item", true, false, false},
                 {"both", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.field->setComment(c.nilItem ? FolderItem() : item, "shown", c.locked);
        EXPECT_EQ(w.field->isEnabled(), c.enabled);
        EXPECT_EQ(w.field->Text(), "shown");
        // Undo must not reach back past setComment(), or it could bring the text of an earlier
        // item into this one.
        EXPECT_EQ(w.field->Undopossible(), 0);
    }
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(CommentField, ShowingTheNextItemWritesTheTypingToTheItemItWasTypedFor)
{
    const QString nextPath = workPath("next.jpg");
    ASSERT_TRUE(Fixtures::writeFile(nextPath, "jpeg"));
    const struct {
        const char* name;
        bool locked;
    } cases[] = {{"the next item alone", false}, {"the next item in a multi-selection", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.writes.clear();
        CommentWindow w;
        show(w);
        typeAtEnd(w, " for the first");
        // The focus has not moved, so no focus-out has saved the typing yet; setComment() itself
        // has to do it.
        ASSERT_TRUE(w.field->editor()->hasFocus());
        // The order inside this call matters: the pending text goes to the old item first, and
        // only then do item, text and stored comment change to the next one.
        w.field->setComment(FolderItem::fromPath(nextPath), "Next comment", c.locked);
        ASSERT_EQ(store.writes.size(), 1u);   // never the old text onto the next item
        EXPECT_EQ(store.writes[0], std::make_pair(item.path(), QStringLiteral("Old comment for the first")));
        EXPECT_EQ(w.field->Text(), "Next comment");
        EXPECT_EQ(w.field->storedComment(), "Next comment");
        // Leaving the field now writes nothing: the next item's comment is unchanged.
        w.field->editor()->clearFocus();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w.field, &leave);
        EXPECT_EQ(store.writes.size(), 1u);
    }
}

TEST_F(CommentField, LosingTheFocusSavesAndRaisesLostfocus)
{
    CommentWindow w;
    QSignalSpy lost(w.field, &CommentClass::Lostfocus);
    show(w);
    // The shared variable holds the object name of the field being edited and is emptied when the
    // focus goes.
    EXPECT_EQ(Masse::Eeditfieldfocus, w.field->objectName());
    typeAtEnd(w, "?");
    w.field->editor()->clearFocus();
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(Masse::Eeditfieldfocus.isEmpty());
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0].second, "Old comment?");
}

TEST_F(CommentField, TextIsSizedInPixelsLikeTheOtherControls)
{
    CommentWindow w;
    show(w);
    // QFont::pixelSize() gives -1 for a font sized in points, so this fails if the size was set
    // that way. The next check looks at the font actually resolved.
    EXPECT_EQ(w.field->editor()->font().pixelSize(), Masse::Esystemfontsize);
    EXPECT_EQ(QFontInfo(w.field->editor()->font()).pixelSize(), Masse::Esystemfontsize);
}
