#include "inspector/History.h"

#include "filesystem/FolderitemExt.h"
#include "foundation/Exc.h"
#include "inspector/ItemDisplay.h"
#include "inspector/XZelmoArray.h"
#include "platform/SystemBeep.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QCoreApplication>

#include <algorithm>

namespace History {

namespace {

bool historyWindowOpen()
{
    return Masse::ezuHist == 1;
}

void tellHistoryRows()
{
    if (historyWindowOpen() && historyRowsChanged)
        historyRowsChanged();
}

// The entry as the only item of the set, asked to be shown; without a set nothing is shown,
// and a navigation that shows nothing must not keep the next display from being recorded.
void showEntry(const FolderItem& entry)
{
    ItemDisplay::stopSelectionFollowing();
    if (entry.isNil() || !entry.Exists()) {
        Mitemgone();
        return;
    }
    XZelmoArray* set = ZelmoGlobals::XXcurrFarr;
    if (!set) {
        HIstoryCall = false;
        return;
    }
    set->setF(entry);
    ItemDisplay::MShowItemmmmmmmmmmm(true, Masse::EAutoplay > 0, false, false, false, false);
}

void step(int by)
{
    const int target = EHistoryIndex0 + by;
    if (target < 0 || target > EHistory0.size() - 1) {
        SystemBeep::current().beep();
        return;
    }
    EHistoryIndex0 = target;
    HIstoryCall = true;
    showEntry(EHistory0.at(target));
}

}

void MHistoryAppend(const FolderItem& item)
{
    try {
        if (item.isNil())
            return;
        EHistory0.append(item);
        if (EHistory0.size() - 1 > ZelmoGlobals::XXHistoryMaxitems) {
            EHistory0.removeFirst();
            if (historyWindowOpen()) {
                historyRows.removeIf([](const HistoryRow& row) { return row.index == 0; });
                for (HistoryRow& row : historyRows)
                    --row.index;
            }
        }
        if (historyWindowOpen()) {
            historyRows.append({item.DisplayName(), FolderitemExt::Mabsolutepath(item), int(EHistory0.size()) - 1});
            std::stable_sort(historyRows.begin(), historyRows.end(),
                             [](const HistoryRow& a, const HistoryRow& b) { return a.index > b.index; });
            historySelectedRow = 0;
        }
        tellHistoryRows();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryAppend"));
    }
}

void MHistoryBack()
{
    try {
        step(-1);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryBack"));
    }
}

void MHistoryForw()
{
    try {
        step(1);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryForw"));
    }
}

FolderItem MHistoryGetIndex(int index)
{
    try {
        if (index < 0)
            return {};
        if (index > EHistory0.size() - 1) {
            Mitemgone();
            return {};
        }
        EHistoryIndex0 = index;
        HIstoryCall = true;
        return EHistory0.at(index);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryGetIndex"));
        return {};
    }
}

void MHistoryShowindex(int index)
{
    try {
        const FolderItem entry = MHistoryGetIndex(index);
        if (entry.isNil() || !entry.Exists()) {
            Mitemgone();
            return;
        }
        HIstoryCall = true;
        showEntry(entry);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryShowindex"));
    }
}

void MHistoryDeleteHistory()
{
    try {
        EHistory0.clear();
        EHistoryIndex0 = 0;
        if (historyWindowOpen()) {
            historyRows.clear();
            historySelectedRow = -1;
        }
        tellHistoryRows();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryDeleteHistory"));
    }
}

void Mitemgone()
{
    try {
        if (historyWindowOpen())
            historySelectedRow = -1;
        tellHistoryRows();
        // Nothing is shown, so the next display of any item is recorded as usual.
        HIstoryCall = false;
        SystemBeep::current().beep();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.Mitemgone"));
    }
}

void MHistoryIni()
{
    try {
        if (!historyWindowOpen())
            return;
        historyRows.clear();
        historySelectedRow = -1;
        for (int n = int(EHistory0.size()) - 1; n >= 0; --n) {
            const FolderItem& entry = EHistory0.at(n);
            if (entry.Exists())
                historyRows.append({entry.DisplayName(), FolderitemExt::MabsolutepathUTF8(entry), n});
        }
        tellHistoryRows();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.MHistoryIni"));
    }
}

void Mpath(const FolderItem& item)
{
    try {
        if (Masse::ezupath != 1)
            return;
        pathRows.clear();
        if (item.isNil() || !item.Exists()) {
            if (pathRowsChanged)
                pathRowsChanged();
            return;
        }
        EPathcurrf = item;
        QList<FolderItem> chain;
        for (FolderItem level = item; !level.isNil(); level = level.Parent())
            chain.prepend(level);
        pathRows.append({Masse::EMachineName, FolderItem()});
        for (const FolderItem& level : chain)
            pathRows.append({level.DisplayName(), level});
        if (pathRowsChanged)
            pathRowsChanged();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("History.Mpath"));
    }
}

}
