#include "inspector/History.h"

#include "filesystem/FolderitemExt.h"
#include "filesystem/ItemRenames.h"
#include "foundation/Exc.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <algorithm>

namespace {

bool historyWindowOpen()
{
    return Masse::ezuHist == 1;
}

}

History::History(QObject* parent)
    : QObject(parent)
{
    connect(&ItemRenames::shared(), &ItemRenames::renamed, this, &History::itemRenamed);
}

History::~History() = default;

History& History::standard()
{
    static History history;
    return history;
}

// The entry as the only item of the set, asked to be shown; without a set nothing is shown,
// and a navigation that shows nothing must not keep the next display from being recorded.
void History::showEntry(const FolderItem& entry)
{
    ItemDisplay::stopSelectionFollowing();
    if (entry.isNil() || !entry.Exists()) {
        Mitemgone();
        return;
    }
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set) {
        m_historyCall = false;
        return;
    }
    set->setF(entry);
    ItemDisplay::MShowItemmmmmmmmmmm(true, Masse::EAutoplay > 0, false, false, false, false);
}

void History::step(int by)
{
    const int target = m_index + by;
    if (target < 0 || target > m_entries.size() - 1) {
        SystemBeep::current().beep();
        return;
    }
    m_index = target;
    m_historyCall = true;
    showEntry(m_entries.at(target));
}

void History::MHistoryAppend(const FolderItem& item)
{
    try {
        if (item.isNil())
            return;
        m_entries.append(item);
        if (m_entries.size() - 1 > ZelmoGlobals::XXHistoryMaxitems) {
            m_entries.removeFirst();
            if (historyWindowOpen()) {
                m_historyRows.removeIf([](const HistoryRow& row) { return row.index == 0; });
                for (HistoryRow& row : m_historyRows)
                    --row.index;
            }
        }
        if (!historyWindowOpen())
            return;
        m_historyRows.append({item.DisplayName(), FolderitemExt::Mabsolutepath(item), int(m_entries.size()) - 1});
        std::stable_sort(m_historyRows.begin(), m_historyRows.end(),
                         [](const HistoryRow& a, const HistoryRow& b) { return a.index > b.index; });
        m_historySelectedRow = 0;
        emit rowsChanged();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryAppend"));
    }
}

void History::MHistoryBack()
{
    try {
        step(-1);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryBack"));
    }
}

void History::MHistoryForw()
{
    try {
        step(1);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryForw"));
    }
}

FolderItem History::MHistoryGetIndex(int index)
{
    try {
        if (index < 0)
            return {};
        if (index > m_entries.size() - 1) {
            Mitemgone();
            return {};
        }
        m_index = index;
        m_historyCall = true;
        return m_entries.at(index);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryGetIndex"));
        return {};
    }
}

void History::MHistoryShowindex(int index)
{
    try {
        const FolderItem entry = MHistoryGetIndex(index);
        if (entry.isNil() || !entry.Exists()) {
            Mitemgone();
            return;
        }
        m_historyCall = true;
        showEntry(entry);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryShowindex"));
    }
}

void History::MHistoryDeleteHistory()
{
    try {
        m_entries.clear();
        m_index = 0;
        if (!historyWindowOpen())
            return;
        m_historyRows.clear();
        m_historySelectedRow = -1;
        emit rowsChanged();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryDeleteHistory"));
    }
}

void History::Mitemgone()
{
    try {
        if (historyWindowOpen()) {
            m_historySelectedRow = -1;
            emit selectionChanged(-1);
        }
        // Nothing is shown, so the next display of any item is recorded as usual.
        m_historyCall = false;
        SystemBeep::current().beep();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.Mitemgone"));
    }
}

void History::MHistoryIni()
{
    try {
        if (!historyWindowOpen())
            return;
        m_historyRows.clear();
        m_historySelectedRow = -1;
        for (int n = int(m_entries.size()) - 1; n >= 0; --n) {
            const FolderItem& entry = m_entries.at(n);
            if (entry.Exists())
                m_historyRows.append({entry.DisplayName(), FolderitemExt::MabsolutepathUTF8(entry), n});
        }
        emit rowsChanged();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryIni"));
    }
}

void History::itemRenamed(const FolderItem& before, const FolderItem& after)
{
    try {
        const QByteArray& old = before.nativePath();
        bool changed = false;
        for (FolderItem& entry : m_entries) {
            const QByteArray& path = entry.nativePath();
            if (path == old) {
                entry = after;
                changed = true;
            } else if (path.startsWith(old + '/')) {
                entry = FolderItem::fromNativePath(after.nativePath() + path.mid(old.size()));
                changed = true;
            }
        }
        if (!changed || !historyWindowOpen())
            return;
        for (HistoryRow& row : m_historyRows) {
            if (row.index < 0 || row.index >= m_entries.size())
                continue;
            const FolderItem& entry = m_entries.at(row.index);
            row.name = entry.DisplayName();
            row.path = FolderitemExt::MabsolutepathUTF8(entry);
        }
        emit rowsChanged();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.itemRenamed"));
    }
}

void History::Mpath(const FolderItem& item)
{
    try {
        if (Masse::ezupath != 1)
            return;
        m_pathRows.clear();
        if (item.isNil() || !item.Exists()) {
            emit pathChanged();
            return;
        }
        m_pathItem = item;
        QList<FolderItem> chain;
        for (FolderItem level = item; !level.isNil(); level = level.Parent())
            chain.prepend(level);
        m_pathRows.append({Masse::EMachineName, FolderItem()});
        for (const FolderItem& level : chain)
            m_pathRows.append({level.DisplayName(), level});
        emit pathChanged();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.Mpath"));
    }
}
