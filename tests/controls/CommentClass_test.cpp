#include "settings/Masse.h"
#include "controls/CommentClass.h"
#include "filesystem/FinderCommentStore.h"
#include "platform/AlertPresenter.h"
#include "platform/SystemBeep.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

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

struct CommentWindow {
    QWidget window;
    CommentClass* field;
    explicit CommentWindow(CommentClass::Place place = CommentClass::Place::MainWindow)
    {
        auto* layout = new QVBoxLayout(&window);
        field = new CommentClass(place, &window);
        layout->addWidget(field);
        window.setFocusPolicy(Qt::StrongFocus);
        window.resize(300, 120);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }
    void focus()
    {
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        field->editor()->setFocus();
    }
    bool active = false;
};

}

class CommentField : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        const QString path = workPath("photo.jpg");
        ASSERT_TRUE(Fixtures::writeFile(path, "jpeg"));
        item = FolderItem::fromPath(path);
        Masse::ezu4 = 1;
        Masse::EzuS = 0;
    }
    void show(CommentWindow& w)
    {
        w.field->setComment(item, QStringLiteral("Old comment"), false);
        w.focus();
    }
    void typeAtEnd(CommentWindow& w, const QString& text)
    {
        QTest::keyClick(w.field->editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.field->editor(), text);
    }

    FolderItem item;
    MemoryCommentStore store;
    CountingBeep beeps;
    RecordingAlertPresenter alerts;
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
        store.writes.clear();
        CommentWindow w;
        show(w);
        typeAtEnd(w, "!");
        QTest::keyClick(w.field->editor(), c.key, c.modifiers);
        EXPECT_FALSE(w.field->editor()->hasFocus());
        EXPECT_EQ(w.field->Text(), "Old comment!");
        ASSERT_EQ(store.writes.size(), 1u);
        EXPECT_EQ(store.writes[0], std::make_pair(item.path(), QStringLiteral("Old comment!")));
    }
}

TEST_F(CommentField, NeverHoldsMoreThan255Characters)
{
    const QString full(255, QLatin1Char('c'));
    const QString long300(300, QLatin1Char('p'));
    const struct {
        const char* name;
        QString start;
        std::function<void(CommentClass&)> change;
        QString expected;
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
             f.setSelection(1, 0);
             f.textEdit()->insertPlainText(long300);
         }, "a" + long300.left(253) + "b", 1},
        {"no half of a surrogate pair is left", QString(254, QLatin1Char('c')),
         [](CommentClass& f) { f.textEdit()->insertPlainText(QStringLiteral("\U0001F600")); },
         QString(254, QLatin1Char('c')), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beeps.count = 0;
        CommentWindow w;
        w.field->setComment(item, c.start, false);
        w.focus();
        QTest::keyClick(w.field->editor(), Qt::Key_End, Qt::ControlModifier);
        c.change(*w.field);
        EXPECT_EQ(w.field->Text(), c.expected);
        EXPECT_LE(w.field->Text().size(), 255);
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
    QApplication::sendEvent(w.field, &leave);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0].second, "old comment");
    QApplication::sendEvent(w.field, &leave);
    EXPECT_EQ(store.writes.size(), 1u);   // the same text is not written again
    typeAtEnd(w, "!");
    QApplication::sendEvent(w.field, &leave);
    QApplication::sendEvent(w.field, &leave);
    ASSERT_EQ(store.writes.size(), 2u);
    EXPECT_EQ(store.writes[1].second, "old comment!");
}

TEST_F(CommentField, FailedWriteIsReportedAndKeepsTheText)
{
    store.answer = -5000;
    CommentWindow w;
    show(w);
    typeAtEnd(w, " and more");
    w.field->savecomment();
    EXPECT_EQ(alerts.messages.size(), 1);
    EXPECT_TRUE(alerts.messages.value(0).contains("-5000"));
    EXPECT_EQ(w.field->Text(), "Old comment and more");
    EXPECT_EQ(w.field->storedComment(), "Old comment");
    store.answer = 0;
    QSignalSpy saved(w.field, &CommentClass::commentSaved);
    w.field->savecomment();   // tried again: the change was never written
    EXPECT_EQ(store.writes.size(), 2u);
    EXPECT_EQ(w.field->storedComment(), "Old comment and more");
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(1).toString(), "Old comment and more");
}

TEST_F(CommentField, WithoutAStoreOfItsOwnTheCommentGoesIntoTheSidecar)
{
    FinderCommentStore::install(nullptr);
    CommentWindow w;
    show(w);
    typeAtEnd(w, " for the agency");
    w.field->savecomment();
    EXPECT_TRUE(alerts.messages.isEmpty());
    EXPECT_EQ(w.field->storedComment(), "Old comment for the agency");
    EXPECT_TRUE(QFileInfo::exists(workPath("._photo.jpg")));
    EXPECT_EQ(FolderItem::fromPath(item.path()).comment(), "Old comment for the agency");
    EXPECT_EQ(Fixtures::readFile(item.path()), "jpeg");   // the picture itself is not touched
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
    EXPECT_EQ(Fixtures::readFile(workPath("._photo.jpg")), "not a sidecar");
    FinderCommentStore::install(&store);
}

TEST_F(CommentField, VanishedItemIsNotWritten)
{
    CommentWindow w;
    show(w);
    typeAtEnd(w, "x");
    ASSERT_TRUE(QFile::remove(item.path()));
    w.field->savecomment();
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(w.field->Text(), "Old commentx");
    EXPECT_TRUE(alerts.messages.isEmpty());
}

TEST_F(CommentField, SavingUpdatesTheOtherCommentFields)
{
    const struct {
        const char* name;
        CommentClass::Place from;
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
        Masse::ezu4 = c.ezu4;
        Masse::EzuS = c.ezuS;
        CommentWindow main(CommentClass::Place::MainWindow);
        CommentWindow own(CommentClass::Place::CommentWindow);
        CommentWindow panel(CommentClass::Place::ControlPanel);
        panel.window.setWindowTitle("Control");
        QLabel clipS(&panel.window);
        clipS.hide();
        panel.field->ClipS = &clipS;
        for (CommentWindow* w : {&main, &own, &panel})
            w->field->setComment(item, "Old comment", false);
        CommentWindow& from = c.from == CommentClass::Place::MainWindow ? main : panel;
        from.focus();
        typeAtEnd(from, " new");
        from.field->savecomment();
        EXPECT_EQ(main.field->Text() == "Old comment new", c.mainGetsIt || &from == &main);
        EXPECT_EQ(own.field->Text() == "Old comment new", c.commentWindowGetsIt);
        EXPECT_EQ(clipS.isVisibleTo(&panel.window), c.panelShowsStaticText);
        if (c.panelShowsStaticText) {
            EXPECT_EQ(clipS.text(), "Old comment new");
            EXPECT_FALSE(panel.field->isVisibleTo(&panel.window));
            EXPECT_EQ(panel.field->Text(), "Old comment new");
        }
    }
}

TEST_F(CommentField, SetCommentEnablesOnlyForOneUnlockedItem)
{
    CommentWindow w;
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
        EXPECT_EQ(w.field->Undopossible, 0);
    }
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(CommentField, ShowingTheNextItemNeverWritesTheOldTextOntoIt)
{
    CommentWindow w;
    show(w);
    typeAtEnd(w, " for the first");
    const QString nextPath = workPath("next.jpg");
    ASSERT_TRUE(Fixtures::writeFile(nextPath, "jpeg"));
    // The item display fills the field for the next item, locked for a multi-selection.
    w.field->setComment(FolderItem::fromPath(nextPath), "Next comment", true);
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(w.field->Text(), "Next comment");
}

TEST_F(CommentField, LosingTheFocusSavesAndRaisesLostfocus)
{
    CommentWindow w;
    QSignalSpy lost(w.field, &CommentClass::Lostfocus);
    show(w);
    EXPECT_EQ(Masse::Eeditfieldfocus, w.field->objectName());
    typeAtEnd(w, "?");
    w.field->editor()->clearFocus();
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(Masse::Eeditfieldfocus.isEmpty());
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0].second, "Old comment?");
}
