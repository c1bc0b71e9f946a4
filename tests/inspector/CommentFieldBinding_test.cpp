/*
 * Checks the two-way link that bindCommentField makes between an ItemSet and a comment field. An
 * item shown by the set fills the field, typing becomes the set's edited comment, and a save goes
 * to the comment store and, if that item is still the shown one, back into the set. The fixture's
 * in-memory store keeps each save as path and text, so a test can tell which item a comment went
 * to.
 */
#include "inspector/CommentFieldBinding.h"

#include "controls/CommentClass.h"
#include "filesystem/FinderCommentStore.h"
#include "inspector/ItemSet.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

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
        writes << item.path() + QStringLiteral(": ") + comment;
        return 0;
    }
    QStringList writes;
};

}

class CommentFieldBinding : public TempHomeTest {
protected:
    FolderItem file(const QString& name)
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), "x"));
        return FolderItem::fromPath(workPath(name));
    }
    MemoryCommentStore store;
};

TEST_F(CommentFieldBinding, TheFieldFollowsTheSetAndTheSetHearsTheField)
{
    ItemSet set;
    QWidget window;
    // The window owns the field and is declared after the set, so at the end of the test the field
    // goes first and the set it is bound to goes last.
    auto* field = new CommentClass(CommentClass::Place::MainWindow, &window);
    (new QVBoxLayout(&window))->addWidget(field);
    bindCommentField(set, *field);
    const FolderItem photo = file(QStringLiteral("photo.jpg"));
    const FolderItem other = file(QStringLiteral("other.jpg"));

    // Each shown item fills the field: editable for one item, read-only for a group or none.
    const struct {
        const char* name;
        QList<FolderItem> items;
        FolderItem item;
        // The second row raises this flag for one item and still expects an editable field: the
        // number of items decides, not the flag.
        bool group;
        bool enabled;
    } shows[] = {
        {"one item", {photo}, photo, false, true},
        {"one item treated as a group, as at the first start", {photo}, photo, true, true},
        {"a group", {photo, other}, photo, true, false},
        {"nothing", {}, FolderItem(), false, false},
        {"one item again", {photo}, photo, false, true},
    };
    for (const auto& c : shows) {
        SCOPED_TRACE(c.name);
        set.setItems(c.items);
        set.setGroup(c.group);
        set.showItem(c.item, QStringLiteral("Old comment"), 0);
        EXPECT_EQ(field->Text(), "Old comment");
        EXPECT_EQ(field->shownItem(), c.item);
        EXPECT_EQ(field->isEnabled(), c.enabled);
    }

    // Typing is the set's edited comment; a save to the shown item is the set's comment.
    field->setSelection(int(field->Text().size()), 0);
    // The empty selection set just before puts the cursor behind the 11 characters of the old
    // comment, so the insertion appends.
    field->textEdit()->insertPlainText(QStringLiteral(" and more"));
    EXPECT_EQ(set.editedComment(), "Old comment and more");
    EXPECT_EQ(set.comment(), "Old comment");
    field->savecomment();
    EXPECT_EQ(store.writes, QStringList{photo.path() + QStringLiteral(": Old comment and more")});
    EXPECT_EQ(set.comment(), "Old comment and more");

    // A comment changed elsewhere (a command on the shown item) is shown, and not written back.
    set.setComment(QStringLiteral("Set by a command"));
    EXPECT_EQ(field->Text(), "Set by a command");
    // Text that came from the set counts as already saved, so this call adds nothing to the one
    // write above.
    field->savecomment();
    EXPECT_EQ(store.writes.size(), 1);
}

TEST_F(CommentFieldBinding, TypingGoesToItsItemWhenTheNextItemIsShown)
{
    ItemSet set;
    QWidget window;
    auto* field = new CommentClass(CommentClass::Place::MainWindow, &window);
    (new QVBoxLayout(&window))->addWidget(field);
    bindCommentField(set, *field);
    const FolderItem photo = file(QStringLiteral("photo.jpg"));
    const FolderItem next = file(QStringLiteral("next.jpg"));
    window.show();
    set.showItem(photo, QStringLiteral("Old comment"), 0);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->editor()->setFocus();
    QTest::keyClick(field->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field->editor(), QStringLiteral(" typed"));
    ASSERT_TRUE(field->editor()->hasFocus());

    // Selection following shows the next item while the field still has the focus.
    set.showItem(next, QStringLiteral("Next comment"), 0);
    // No savecomment call stands here: showing the next item must itself save the typed text,
    // under the path of the item it was typed for.
    EXPECT_EQ(store.writes, QStringList{photo.path() + QStringLiteral(": Old comment typed")});
    EXPECT_EQ(field->Text(), "Next comment");
    EXPECT_EQ(field->shownItem(), next);
    EXPECT_EQ(set.comment(), "Next comment");   // the old item's save is not the shown item's comment
}
