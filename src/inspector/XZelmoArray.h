#pragma once

#include "items/FolderItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

class ItemSet;

// The current item set's rules over its model: the items, current index and group flag live
// in the ItemSet the views bind to; this keeps beside them the alias data that finds a moved
// or renamed item again, and whether the whole set may have its IPTC data edited at once.
class XZelmoArray {
public:
    explicit XZelmoArray(ItemSet& set);
    ~XZelmoArray();
    XZelmoArray(const XZelmoArray&) = delete;
    XZelmoArray& operator=(const XZelmoArray&) = delete;

    // The program's one set, on the shared model: made once, with the stored group flag, and
    // attached to the model, where the program finds it (ItemSet::shared().rules()).
    static XZelmoArray& makeCurrent();
    // Makes these the rules of their model again (the constructor attaches them first).
    void attach();

    ItemSet& model() const { return m_set; }

    // The properties other parts read and write directly.
    const QList<FolderItem>& arr() const;
    const QStringList& Aarr() const { return m_aliases; }
    int curri() const;
    void setCurri(int index);
    bool groupinfo() const;
    void setGroupinfo(bool group);

    void Append(const FolderItem& item);
    void remove(int index);                        // outside the set (negative too): nothing
    int count() const;
    void DoRedim(int last);
    void null();
    int DoUbound() const;
    void setcurrTo(int index);
    void update() {}
    bool NextItem(bool last, bool first, int direction);
    bool switchType();
    int dostep(int step);
    FolderItem item(int index);
    int setCurrF(const FolderItem& item);
    // A batch job's item back at its index under its new name, unless the set changed meanwhile
    // (the index no longer holds was); 0 or -1.
    int setItemAt(int index, const FolderItem& was, const FolderItem& item);
    // The items and the current item as a job works on them: each carries what it was when it
    // came into the set (ItemSet::identityAt), which its writers check before they write.
    QList<FolderItem> pickedArr() const;
    FolderItem pickedCurrF();
    int getCurri() const;
    void setF(const FolderItem& item);
    int showcurrf(bool previewerrormessage, bool forceReload);
    bool refill(const QList<FolderItem>& items);
    void fill(const QList<FolderItem>& items);
    // A fill whose items, alias data and identities were made elsewhere (ItemSetBuild): aliases
    // holds one text per item, or none; identities one per item.
    void take(const QList<FolderItem>& items, const QStringList& aliases, const QList<ItemIdentity>& identities);
    bool Realgroupinfo() const;
    QString FAlias(const FolderItem& item) const;
    int currName(QString& name, QString& suffix);
    QString currDisplayname();
    bool currFisAlias();
    bool hasSelection();
    FolderItem currF();
    int Label();
    bool iptcgroupedit() const { return m_iptcgroupediting; }
    void Iptcgroupeditcheck();
    // The check's answer worked out off the window thread (allIPTCwritable) for the set as it is.
    void takeIptcgroupeditcheck(bool allWritable);
    // Whether every item is a file whose IPTC data can be written; false once cancelled.
    static bool allIPTCwritable(const QList<FolderItem>& items, const std::atomic<bool>* cancelled = nullptr);

    // The entry as item(index) finds it, without storing anything: stored while it exists, else
    // the item its alias data leads to, else nil. Safe on any thread.
    static FolderItem foundAgain(const FolderItem& stored, const QString& alias);

private:
    // The index currF takes its item from; -1 for none.
    int currIndex() const;
    void releaseAliases(int from, int to);
    void storeAll(const QList<FolderItem>& items, const QStringList& aliases,
                  const QList<ItemIdentity>& identities = {});

    ItemSet& m_set;
    QStringList m_aliases;
    bool m_iptcgroupediting = false;
    // Set while a loop walks the set: a signal handler that calls back into a replacing
    // operation then finds it refused instead of pulling the items from under the loop.
    int m_walking = 0;
};
