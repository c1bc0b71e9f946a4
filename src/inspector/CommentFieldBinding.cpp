#include "inspector/CommentFieldBinding.h"

#include "controls/CommentClass.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"

void fillCommentField(const ItemSet& set, CommentClass& field)
{
    // Only a real group locks the field: "Treat selection as group" with one item shows that
    // item, whose comment is typed like any other.
    field.setComment(set.shownItem(), set.comment(), set.isGroup() && set.count() > 1);
}

void bindCommentField(ItemSet& set, CommentClass& field)
{
    ItemSet* model = &set;
    CommentClass* view = &field;
    const auto fill = [model, view] { fillCommentField(*model, *view); };
    QObject::connect(model, &ItemSet::itemChanged, view, fill);
    QObject::connect(model, &ItemSet::commentChanged, view, [model, view, fill] {
        // The field's own save comes back here; it already shows that text.
        if (view->shownItem() != model->shownItem() || view->storedComment() != model->comment())
            fill();
    });
    QObject::connect(view, &TexteditClass::Textchange, model, [model, view] {
        model->setEditedComment(view->Text());
    });
    QObject::connect(view, &CommentClass::commentSaved, model, [model](const FolderItem& item, const QString& comment) {
        if (item != model->shownItem())
            return;
        model->setComment(comment);
        // The program's own write to the sidecar is no change to show again.
        ItemDisplay::SetLastUpdateTime();
    });
}
