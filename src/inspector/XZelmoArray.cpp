/*
 * Applies the rules of the inspector's item set on top of the ItemSet model, which holds the
 * items, the current index and the group state. This class adds a list of alias data running
 * parallel to the items, so that item() can find a moved item again and write its new place back.
 * Replacing the set goes through storeAll(), reached from null(), setF(), fill() and take(), which
 * refuse while a walk over the items is counted in m_walking. Reading the current item goes
 * through currIndex(), which decides whether there is one at all.
 */
#include "inspector/XZelmoArray.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/globalrunning.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "items/ItemAliases.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <algorithm>

namespace {

// Counts a walk for the life of the guard, also when an exception ends it. A count instead of a
// flag lets walks nest: the inner one ending does not open the set to replacement while the outer
// still runs.
class WalkGuard {
public:
    explicit WalkGuard(int& walking) : m_walking(walking) { ++m_walking; }
    ~WalkGuard() { --m_walking; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& m_walking;
};

// Whether IPTC data can be written into the item: a file that is an image by its type, or a
// stored IPTC record or template.
bool isIPTCwritableFile(const FolderItem& item)
{
    if (item.isNil() || item.Directory())
        return false;
    const QString type = item.MacType();
    return FileTypes::McheckMacTypeImg(item) || type == QLatin1String("IPTC") || type == QLatin1String("XTip");
}

}

XZelmoArray::XZelmoArray(ItemSet& set)
    : m_set(set)
{
    m_set.storeCurrentIndex(0);
    // One empty alias per item already in the model, so both lists have the same length before the
    // rules are registered.
    m_aliases.resize(m_set.count());
    m_set.setRules(this);
}

XZelmoArray& XZelmoArray::makeCurrent()
{
    // Made on the first call and never deleted, so the pointer given to the model stays valid. The
    // group state is taken from the settings only then; later calls just attach it again.
    static XZelmoArray* const current = [] {
        auto* set = new XZelmoArray(ItemSet::shared());
        set->setGroupinfo(ZelmoGlobals::XXgroupinfo);
        return set;
    }();
    current->attach();
    return *current;
}

void XZelmoArray::attach()
{
    try {
        if (m_set.rules() == this)
            return;
        // Other rules had the model meanwhile and may have left other items in it: the alias
        // data no longer fits them, so they are taken as they are, as a new set takes them.
        releaseAliases(0, int(m_aliases.size()));
        // Cleared first, because resize() alone would keep the old strings for the new items.
        m_aliases.clear();
        m_aliases.resize(m_set.count());
        m_set.setRules(this);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.attach"));
    }
}

XZelmoArray::~XZelmoArray()
{
    releaseAliases(0, int(m_aliases.size()));
    // Other rules may have taken the model over since; theirs must stay registered.
    if (m_set.rules() == this)
        m_set.setRules(nullptr);
}

const QList<FolderItem>& XZelmoArray::arr() const
{
    return m_set.items();
}

int XZelmoArray::curri() const
{
    return m_set.currentIndex();
}

void XZelmoArray::setCurri(int index)
{
    m_set.storeCurrentIndex(index);
}

bool XZelmoArray::groupinfo() const
{
    return m_set.isGroup();
}

void XZelmoArray::setGroupinfo(bool group)
{
    m_set.setGroup(group);
}

// Releases the range from from up to, but not including, to, cut to the list's bounds. The strings
// stay in the list, so the caller must drop or overwrite them at once, or they would be released
// again later.
void XZelmoArray::releaseAliases(int from, int to)
{
    for (int i = std::max(from, 0); i < to && i < m_aliases.size(); ++i)
        ItemAliases::release(m_aliases.at(i));
}

void XZelmoArray::Append(const FolderItem& item)
{
    try {
        m_set.appendItem(item);
        // After the item is in: in a group of two or more it gets no alias data.
        m_aliases.append(FAlias(item));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.Append"));
    }
}

void XZelmoArray::remove(int index)
{
    try {
        if (index < 0 || index > DoUbound())
            return;
        // The alias is released while its string is still at hand, then leaves the list together
        // with its item; otherwise each later item would be paired with its neighbour's alias.
        ItemAliases::release(m_aliases.at(index));
        m_aliases.removeAt(index);
        m_set.removeItemAt(index);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.remove"));
    }
}

int XZelmoArray::count() const
{
    return m_set.count();
}

// The argument is the last index, not the size: 2 keeps three entries, and -1 or less empties the
// set.
void XZelmoArray::DoRedim(int last)
{
    try {
        const int size = std::max(last + 1, 0);
        releaseAliases(size, int(m_aliases.size()));
        m_aliases.resize(size);
        m_set.resizeItems(size);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.DoRedim"));
    }
}

// Does not look at m_walking itself: the callers must, and fill() calls it inside its own walk.
// The group editing mark belongs to the old set and falls with it.
void XZelmoArray::storeAll(const QList<FolderItem>& items, const QStringList& aliases,
                           const QList<ItemIdentity>& identities)
{
    releaseAliases(0, int(m_aliases.size()));
    m_aliases = aliases;
    m_iptcgroupediting = false;
    // One change for the views: a null followed by the new items, the first current.
    m_set.setItems(items, identities, 0);
}

void XZelmoArray::null()
{
    try {
        if (m_walking > 0)
            return;
        storeAll({}, {});
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.null"));
    }
}

int XZelmoArray::DoUbound() const
{
    return m_set.count() - 1;
}

// Limits the index at the top only: 7 in a set of five becomes 4, and in an empty set the value
// passed on is -1.
void XZelmoArray::setcurrTo(int index)
{
    m_set.storeCurrentIndex(std::min(index, DoUbound()));
}

// last wins over first, and both over direction; a direction other than 1 steps back. The answer
// is false at the end of the way and in group display, while an empty set gives true without a
// step. From 2 of 0 to 4, direction 1 stores 3.
bool XZelmoArray::NextItem(bool last, bool first, int direction)
{
    try {
        if (groupinfo())
            return false;
        const int top = DoUbound();
        if (top < 0)
            return true;
        const int now = curri();
        int next = now - 1;
        if (last) {
            if (now == top)
                return false;
            next = top;
        } else if (first) {
            if (now == 0)
                return false;
            next = 0;
        } else if (direction == 1) {
            if (now == top)
                return false;
            next = now + 1;
        } else if (now == 0) {
            return false;
        }
        setCurri(next);
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.NextItem"));
        return false;
    }
}

bool XZelmoArray::switchType()
{
    setGroupinfo(!groupinfo());
    return groupinfo();
}

// Steps of 10 and -10 jump to the last and first item, 1 goes forward and any other value back.
// atEnd is the index from which the step leads nowhere: with five items at index 4, step 1 answers
// -1, while -1 moves to 3 and answers 0. Group display is not asked about here.
int XZelmoArray::dostep(int step)
{
    try {
        const int top = DoUbound();
        if (top < 0)
            return 0;
        const int now = curri();
        int target = now - 1;
        int atEnd = 0;
        if (step == 10) {
            target = top;
            atEnd = top;
        } else if (step == -10) {
            target = 0;
        } else if (step == 1) {
            target = now + 1;
            atEnd = top;
        }
        if (now == atEnd)
            return -1;
        setCurri(target);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.dostep"));
        return -1;
    }
}

FolderItem XZelmoArray::item(int index)
{
    // Goes into the error report, to tell whether the bounds, the search or the writing back
    // failed.
    int step = 1;
    try {
        if (index < 0 || index > DoUbound())
            return {};
        step = 2;
        const FolderItem stored = arr().at(index);
        const FolderItem found = foundAgain(stored, m_aliases.value(index));
        step = 3;
        // Written back only when the item turned up elsewhere, so a plain read does not replace
        // anything in the model. An item that cannot be found is answered as empty, but its stored
        // entry stays.
        if (!found.isNil() && !(found == stored))
            m_set.replaceItemAt(index, found);
        return found;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.item %1").arg(step));
        return {};
    }
}

// The stored place comes first; the alias is resolved only when nothing exists there. Without
// alias data, as in a group filled with several items, a moved item is not found.
FolderItem XZelmoArray::foundAgain(const FolderItem& stored, const QString& alias)
{
    if (!stored.isNil() && stored.Exists())
        return stored;
    if (!alias.isEmpty()) {
        const FolderItem found = ItemAliases::resolve(alias);
        if (!found.isNil() && found.Exists())
            return found;
    }
    return {};
}

int XZelmoArray::setCurrF(const FolderItem& item)
{
    try {
        // The stored index is used as it is: if it lies past the end, nothing is replaced,
        // although currIndex() would fall back to item 0.
        const int index = curri();
        if (index < 0 || index > DoUbound())
            return -1;
        m_set.replaceItemAt(index, item);
        ItemAliases::release(m_aliases.at(index));
        m_aliases[index] = FAlias(item);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.setCurrF"));
        return -1;
    }
}

int XZelmoArray::setItemAt(int index, const FolderItem& was, const FolderItem& item)
{
    try {
        // The caller's index may be out of date, so the entry must still equal was before it is
        // overwritten.
        if (index < 0 || index > DoUbound() || !(arr().at(index) == was))
            return -1;
        m_set.replaceItemAt(index, item);
        if (index < m_aliases.size()) {
            ItemAliases::release(m_aliases.at(index));
            m_aliases[index] = FAlias(item);
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.setItemAt"));
        return -1;
    }
}

// Answers a state, not a position: -1 in group display with no item or several, otherwise 0,
// whatever the current index is.
int XZelmoArray::getCurri() const
{
    return groupinfo() && count() != 1 ? -1 : 0;
}

void XZelmoArray::setF(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists() || m_walking > 0)
            return;
        // Emptied first, so Append() sees a set of one and FAlias() makes alias data even in group
        // display.
        storeAll({}, {});
        Append(item);
        setCurri(0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.setF"));
    }
}

int XZelmoArray::showcurrf(bool previewerrormessage, bool forceReload)
{
    try {
        // Group display is refused even with a single item, unlike in the methods that ask
        // Realgroupinfo().
        if (groupinfo())
            return -1;
        if (currF().isNil())
            return -43;
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, previewerrormessage, false, false,
                                            forceReload);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.showcurrf"));
        return ResultCodes::kIOError;
    }
}

// Replaces the set only if the length or an item differs, and answers whether it asked for that.
// The items are compared in order, so the same items in another order count as a new set.
bool XZelmoArray::refill(const QList<FolderItem>& items)
{
    try {
        if (m_walking > 0)
            return false;
        if (items.size() != count()) {
            fill(items);
            return true;
        }
        bool differs = false;
        {
            // The guard's block closes before fill() is called below, since fill() refuses to work
            // during a walk.
            const WalkGuard walk(m_walking);
            for (int i = 0; i < items.size() && !differs; ++i)
                differs = FolderitemExt2::FSZCompareFSRefs(item(i), items.at(i)) != 0;
        }
        if (differs)
            fill(items);
        else
            m_set.takeIdentities();   // picked again: what stands there now is what was picked
        return differs;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.refill"));
        return false;
    }
}

void XZelmoArray::fill(const QList<FolderItem>& items)
{
    try {
        if (m_walking > 0)
            return;
        // Held until the new items are stored, so a call that comes back here meanwhile cannot
        // replace the set halfway.
        const WalkGuard walk(m_walking);
        QStringList aliases;
        aliases.reserve(items.size());
        // The set has its full length when the alias data are made.
        const bool noAliases = groupinfo() && items.size() > 1;
        // Asked once: each answer builds the program folder's path.
        const bool trace = globalrunning::debugOutputOn();
        for (const FolderItem& entry : items) {
            // An item without alias data still gets an empty string, which keeps both lists in
            // step.
            aliases.append(noAliases || entry.isNil() ? QString() : ItemAliases::make(entry));
            if (trace)
                globalrunning::ccc(entry.Name());
        }
        storeAll(items, aliases);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.fill"));
    }
}

void XZelmoArray::take(const QList<FolderItem>& items, const QStringList& aliases,
                       const QList<ItemIdentity>& identities)
{
    try {
        if (m_walking > 0)
            return;
        QStringList kept = aliases;
        // Missing alias data are filled up with empty strings and surplus ones cut off, so each
        // item has exactly one. Unlike fill(), this makes no aliases of its own.
        kept.resize(items.size());
        if (globalrunning::debugOutputOn()) {
            for (const FolderItem& entry : items)
                globalrunning::ccc(entry.Name());
        }
        storeAll(items, kept, identities);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.take"));
    }
}

// True only with two items or more; one item in group display is treated as a single item.
bool XZelmoArray::Realgroupinfo() const
{
    return groupinfo() && DoUbound() > 0;
}

// Judges by the length the set has now, so the item must already be in it when this is called.
QString XZelmoArray::FAlias(const FolderItem& item) const
{
    try {
        if ((groupinfo() && DoUbound() > 0) || item.isNil())
            return {};
        return ItemAliases::make(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.FAlias"));
        return {};
    }
}

// With several items in a group, or no current item, the answer is 0 and both strings stay as the
// caller passed them.
int XZelmoArray::currName(QString& name, QString& suffix)
{
    try {
        if (Realgroupinfo())
            return 0;
        const FolderItem current = currF();
        if (current.isNil())
            return 0;
        return SFolderitemManager::MGetshortfilename(current, name, suffix);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.currName"));
        return 0;
    }
}

QString XZelmoArray::currDisplayname()
{
    try {
        if (Realgroupinfo())
            return {};
        return currF().DisplayName();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.currDisplayname"));
        return {};
    }
}

bool XZelmoArray::currFisAlias()
{
    try {
        if (Realgroupinfo())
            return false;
        // The current item, not the first: no caller asks about item 0 while stepping.
        const FolderItem current = currF();
        return !current.isNil() && current.Alias();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.currFisAlias"));
        return false;
    }
}

bool XZelmoArray::hasSelection()
{
    // Asks whether the first item can be found, not whether the set has entries; a moved one is
    // written back on the way.
    return !item(0).isNil();
}

// A group has a current item only when it holds exactly one. Outside a group, a stored index past
// the end falls back to the first: 5 in a set of three gives 0.
int XZelmoArray::currIndex() const
{
    const int top = DoUbound();
    if (groupinfo())
        return top == 0 ? 0 : -1;
    if (top < 0)
        return -1;
    return curri() > top ? 0 : curri();
}

FolderItem XZelmoArray::currF()
{
    try {
        const int index = currIndex();
        return index < 0 ? FolderItem() : item(index);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.currF"));
        return {};
    }
}

FolderItem XZelmoArray::pickedCurrF()
{
    try {
        const int index = currIndex();
        // item() first: an item found again under a new name is picked as it is found.
        return index < 0 ? FolderItem() : item(index).pickedAs(m_set.identityAt(index));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.pickedCurrF"));
        return {};
    }
}

// Works on a copy of the list, taking the items as stored without searching for moved ones.
QList<FolderItem> XZelmoArray::pickedArr() const
{
    QList<FolderItem> items = arr();
    for (int i = 0; i < items.size(); ++i)
        items[i] = items.at(i).pickedAs(m_set.identityAt(i));
    return items;
}

int XZelmoArray::Label()
{
    try {
        const int top = DoUbound();
        if (top < 0)
            return 0;
        if (!groupinfo() || top == 0) {
            const int index = groupinfo() || curri() > top ? 0 : curri();
            return SFolderitemManager::MGetLabel(item(index));
        }
        const WalkGuard walk(m_walking);
        const FolderItem first = item(0);
        // The first item sets the label the others must match, and counts as 0 if it has vanished;
        // later vanished items are passed over. Labels 2, gone, 2 give 2, while 2, 3 give -1.
        const int reference = first.isNil() ? 0 : SFolderitemManager::MGetLabel(first);
        for (int i = 1; i <= top; ++i) {
            const FolderItem entry = item(i);
            if (entry.isNil())
                continue;
            if (SFolderitemManager::MGetLabel(entry) != reference) {
                if (globalrunning::debugOutputOn())
                    globalrunning::ccc(QStringLiteral("Label differs: ") + entry.Name());
                return -1;
            }
        }
        return reference;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.Label"));
        return 0;
    }
}

void XZelmoArray::Iptcgroupeditcheck()
{
    try {
        // Once set, only a new set clears it: a check could change nothing.
        if (count() < 2 || m_iptcgroupediting)
            return;
        // The check below goes through the model's own list by reference, so the set must not be
        // replaced until it ends.
        const WalkGuard walk(m_walking);
        // As stored: a vanished entry is not looked for here.
        m_iptcgroupediting = allIPTCwritable(arr());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XZelmoArray.Iptcgroupeditcheck"));
    }
}

// Takes over a result worked out elsewhere. A false one does not clear the mark, and a set of
// fewer than two items ignores it.
void XZelmoArray::takeIptcgroupeditcheck(bool allWritable)
{
    if (count() >= 2 && allWritable)
        m_iptcgroupediting = true;
}

// Uses only its arguments and no member. An empty list gives true, which is why both callers of
// the result ask for at least two items themselves.
bool XZelmoArray::allIPTCwritable(const QList<FolderItem>& items, const std::atomic<bool>* cancelled)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Looked at for items 0, 256, 512 and so on, to keep the cost low. A cancelled check
        // answers false just like a failed one, so the caller has to read the flag to tell them
        // apart.
        if (cancelled && (i & 255) == 0 && *cancelled)
            return false;
        if (!isIPTCwritableFile(items.at(i)))
            return false;
    }
    return true;
}
