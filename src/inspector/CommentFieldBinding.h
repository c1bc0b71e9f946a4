#pragma once

class CommentClass;
class ItemSet;

// Keeps a comment field and the item set in step: each shown item fills the field (read-only
// in a group display or with no item), typing is the set's edited comment, and a comment the
// field wrote becomes the set's comment when it was written to the shown item. Undone when
// either side goes.
void bindCommentField(ItemSet& set, CommentClass& field);
// The field filled once from the set, for a field made while an item is already shown.
void fillCommentField(const ItemSet& set, CommentClass& field);
