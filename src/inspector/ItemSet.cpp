/*
 * Holds the item set, the position in it and what is known of the shown item, and announces
 * changes by signals. Setters store first and emit afterwards, so a slot that reads back sees the
 * new state. Items and identities are parallel lists and have to change together. A display runs
 * through showItem and setKind, while the document's two signals are passed on as the later
 * stages.
 */
#include "inspector/ItemSet.h"

#include "inspector/ItemDocument.h"
#include "inspector/XZelmoArray.h"

#include <algorithm>

ItemSet::ItemSet(QObject* parent)
    : QObject(parent)
    , m_document(new ItemDocument(this))
{
    connect(m_document, &ItemDocument::metadataRead, this, &ItemSet::setMetadataRead);
    connect(m_document, &ItemDocument::pictureReady, this, &ItemSet::setPreviewReady);
}

ItemSet::~ItemSet() = default;

ItemSet& ItemSet::shared()
{
    static ItemSet set;
    return set;
}

void ItemSet::setRules(XZelmoArray* rules)
{
    // Null passes this test and so detaches the current rules.
    if (rules && &rules->model() != this)
        return;
    m_rules = rules;
}

FolderItem ItemSet::currentItem() const
{
    // The index can lie outside the list after storeCurrentIndex, a removal or a resize, hence the
    // check at both ends.
    return m_current >= 0 && m_current < m_items.size() ? m_items.at(m_current) : FolderItem();
}

void ItemSet::setItems(const QList<FolderItem>& items, int current)
{
    m_items = items;
    takeIdentities();
    // With three items, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs a lower bound no greater than the upper.
    m_current = m_items.isEmpty() ? -1 : std::clamp(current, 0, int(m_items.size()) - 1);
    emit setChanged();
    // Emitted even when the number is the same, since another item may now stand at it.
    emit currentIndexChanged(m_current);
}

void ItemSet::setItems(const QList<FolderItem>& items, const QList<ItemIdentity>& identities, int current)
{
    m_items = items;
    // Identities that don't match one for one are discarded and taken again from the paths.
    if (identities.size() == m_items.size())
        m_identities = identities;
    else
        takeIdentities();
    m_current = m_items.isEmpty() ? -1 : std::clamp(current, 0, int(m_items.size()) - 1);
    emit setChanged();
    emit currentIndexChanged(m_current);
}

void ItemSet::takeIdentities(const QList<ItemIdentity>& identities)
{
    if (identities.size() == m_items.size())
        m_identities = identities;
}

ItemIdentity ItemSet::identityAt(int index) const
{
    return index >= 0 && index < m_identities.size() ? m_identities.at(index) : ItemIdentity();
}

void ItemSet::takeIdentities()
{
    m_identities.clear();
    m_identities.reserve(m_items.size());
    for (const FolderItem& item : std::as_const(m_items))
        m_identities.append(ItemIdentity::of(item.nativePath()));
}

void ItemSet::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_items.size() || index == m_current)
        return;
    m_current = index;
    emit currentIndexChanged(m_current);
}

void ItemSet::setGroup(bool group)
{
    if (group == m_group)
        return;
    m_group = group;
    emit groupChanged(m_group);
}

void ItemSet::clear()
{
    // Leaves the index at -1; the group flag and the shown item stay as they were.
    setItems({});
}

void ItemSet::storeCurrentIndex(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    emit currentIndexChanged(m_current);
}

void ItemSet::appendItem(const FolderItem& item)
{
    // What the item is comes from the look just taken, when the caller took one; the set keeps
    // the plain item, so what runs later asks the disk.
    m_identities.append(item.identity());
    m_items.append(item.withoutSnapshot());
    emit setChanged();
}

void ItemSet::removeItemAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The current index is not moved: removing one of four items while it is 3 leaves it past the
    // end, and currentItem is then nil.
    m_items.removeAt(index);
    m_identities.removeAt(index);
    emit setChanged();
}

void ItemSet::replaceItemAt(int index, const FolderItem& item)
{
    if (index < 0 || index >= m_items.size() || m_items.at(index) == item)
        return;
    m_items[index] = item;
    // An item that carries what was picked (one the program renamed) keeps it: a look now would
    // take whatever stands at the new name by then.
    m_identities[index] = item.picked().isKnown() ? item.picked() : ItemIdentity::of(item.nativePath());
    emit setChanged();
}

void ItemSet::resizeItems(int count)
{
    // A negative count empties the set; both lists grow or shrink together.
    m_items.resize(std::max(count, 0));
    m_identities.resize(m_items.size());
    emit setChanged();
}

void ItemSet::showItem(const FolderItem& item, const QString& comment, int label)
{
    // Showing the same item twice makes the previous and the shown item equal.
    m_previousShown = m_shown;
    m_shown = item;
    m_comment = comment;
    m_editedComment = comment;
    m_label = label;
    // The kinds of the item before must not linger until setKind brings the new ones.
    m_previewKind = 0;
    m_pictureKind = 0;
    emit itemChanged(m_shown);
}

void ItemSet::setKind(int previewKind, int pictureKind)
{
    m_previewKind = previewKind;
    m_pictureKind = pictureKind;
    emit kindKnown(m_previewKind, m_pictureKind);
}

void ItemSet::setMetadataRead()
{
    emit metadataRead();
}

void ItemSet::setPreviewReady()
{
    emit previewReady();
}

void ItemSet::setComment(const QString& comment)
{
    // Set before the early return, so an unsaved edit is dropped even when the comment itself is
    // unchanged: with "a" stored and "ab" edited, setting "a" resets the edit without a signal.
    m_editedComment = comment;
    if (comment == m_comment)
        return;
    m_comment = comment;
    emit commentChanged(m_comment);
}

void ItemSet::setEditedComment(const QString& comment)
{
    // No signal here: commentChanged reports only the stored comment.
    m_editedComment = comment;
}

void ItemSet::setLabel(int label)
{
    if (label == m_label)
        return;
    m_label = label;
    emit labelChanged(m_label);
}

void ItemSet::setSelectionError(int code)
{
    if (code == m_selectionError)
        return;
    m_selectionError = code;
    emit selectionErrorChanged(code);
}
