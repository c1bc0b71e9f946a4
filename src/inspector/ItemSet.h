#pragma once

#include "platform/Date.h"
#include "items/FolderItem.h"
#include "items/ItemIdentity.h"

#include <QList>
#include <QObject>
#include <QString>

class ItemDocument;
class XZelmoArray;

// The current item set and the item it shows: the ordered items with their current index and
// group flag, and what each display learnt of the shown item, stage by stage (the item with
// its comment and label, then its kind, then its metadata, then its preview). The shown item
// is read as one document, which brings the later stages. Views bind to the signals; the
// display and the commands change it through the setters. The set's rules over it
// (XZelmoArray) attach themselves here, so the program's current set is ItemSet::shared().rules().
class ItemSet : public QObject {
    Q_OBJECT
public:
    explicit ItemSet(QObject* parent = nullptr);
    ~ItemSet() override;

    // The program's one set, made on first use.
    static ItemSet& shared();

    // The rules made over this set; nil until made, or while a test takes them away. Rules
    // made over another set are refused.
    XZelmoArray* rules() const { return m_rules; }
    void setRules(XZelmoArray* rules);

    // The set: items in order, the current index (-1 when empty), the group flag.
    const QList<FolderItem>& items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int currentIndex() const { return m_current; }
    FolderItem currentItem() const;
    bool isGroup() const { return m_group; }

    // A new set; current is clamped into it. Emits setChanged, even for the same items, since
    // a new selection is news to the views.
    void setItems(const QList<FolderItem>& items, int current = 0);
    // The same with the items' identities taken already (one per item, off the window thread
    // for a big set).
    void setItems(const QList<FolderItem>& items, const QList<ItemIdentity>& identities, int current = 0);
    void setCurrentIndex(int index);     // out of range: unchanged
    void setGroup(bool group);
    void clear();

    // What each item was when it came into the set (a link as itself), taken as it comes in:
    // a job writes an item only while its path still leads there. Unknown out of range.
    ItemIdentity identityAt(int index) const;
    // The same items picked anew, as a new selection of them takes them.
    void takeIdentities();
    void takeIdentities(const QList<ItemIdentity>& identities);    // one per item, else ignored

    // Changes in place, for the item set's own rules: an index is stored as given, even
    // outside the set (the current item is then nil); entries are appended, removed,
    // replaced, or the set resized with nil entries. Each emits what it changed.
    void storeCurrentIndex(int index);
    void appendItem(const FolderItem& item);
    void removeItemAt(int index);                 // out of range: unchanged
    void replaceItemAt(int index, const FolderItem& item);
    void resizeItems(int count);

    // The shown item read as one document: its snapshot, metadata and picture.
    ItemDocument& document() const { return *m_document; }

    // The shown item (Ecurrentfolderitem; nil when none or in a group display) and the one
    // recorded before it (Eoldcurrentfolderitem).
    const FolderItem& shownItem() const { return m_shown; }
    const FolderItem& previousShownItem() const { return m_previousShown; }
    // When the shown item was last shown or written by the program (Elastfolderitemupdate),
    // and the group of the last group display (EinfoFArrayOld).
    const Date& lastUpdate() const { return m_lastUpdate; }
    void setLastUpdate(const Date& when) { m_lastUpdate = when; }
    const QList<FolderItem>& previousGroup() const { return m_previousGroup; }
    void setPreviousGroup(const QList<FolderItem>& group) { m_previousGroup = group; }

    // The comment as read from the shown item (Ecomment_old), as last edited (Ecomment_new),
    // and the shown item's label (Elabel).
    const QString& comment() const { return m_comment; }
    const QString& editedComment() const { return m_editedComment; }
    int label() const { return m_label; }

    // The preview kind of the shown item (art) and its picture sub-kind (Earti).
    int previewKind() const { return m_previewKind; }
    int pictureKind() const { return m_pictureKind; }

    // The display stages. showItem records the item with its comment and label and emits
    // itemChanged; the later stages emit their signal each time they complete.
    void showItem(const FolderItem& item, const QString& comment, int label);
    void setKind(int previewKind, int pictureKind);
    void setMetadataRead();
    void setPreviewReady();

    // The result code of the selection fetch behind the last display (0, or a negative code
    // whose text the name field shows while no item is shown).
    int selectionError() const { return m_selectionError; }
    void setSelectionError(int code);

    // Changes made after the display (a saved comment, a label command); each emits only
    // when the value changes.
    void setComment(const QString& comment);
    void setEditedComment(const QString& comment);
    void setLabel(int label);

signals:
    void setChanged();
    void currentIndexChanged(int index);
    void groupChanged(bool group);
    void itemChanged(const FolderItem& item);
    void kindKnown(int previewKind, int pictureKind);
    void metadataRead();
    void previewReady();
    void commentChanged(const QString& comment);
    void labelChanged(int label);
    void selectionErrorChanged(int code);

private:
    QList<FolderItem> m_items;
    QList<ItemIdentity> m_identities;   // beside m_items, one for one
    int m_current = -1;
    bool m_group = false;
    FolderItem m_shown;
    FolderItem m_previousShown;
    Date m_lastUpdate;
    QList<FolderItem> m_previousGroup;
    QString m_comment;
    QString m_editedComment;
    int m_label = 0;
    int m_previewKind = 0;
    int m_pictureKind = 0;
    int m_selectionError = 0;
    XZelmoArray* m_rules = nullptr;
    ItemDocument* m_document;
};
