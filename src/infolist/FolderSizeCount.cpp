#include "infolist/FolderSizeCount.h"

#include "foundation/Exc.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/SizeTexts.h"

#include <QMetaObject>

#include <algorithm>

namespace {

std::uint64_t newCounterStamp()
{
    return ++InfoListboxModul::FolderitemcounterThreadStop;
}

}

FolderSizeCount::FolderSizeCount(QObject* parent) : QObject(parent) {}

FolderSizeCount::~FolderSizeCount()
{
    // Cancel them all first, so the threads wind down together rather than one by one.
    for (const auto& count : m_counts)
        count->Cancel();
    m_counts.clear();
}

void FolderSizeCount::calcSize(const QList<FolderItem>& items)
{
    try {
        m_items = items;
        if (fct)
            fct->Cancel();
        m_calcRuns = true;
        const std::uint64_t stamp = newCounterStamp();
        QList<QByteArray> paths;
        paths.reserve(items.size());
        for (const FolderItem& item : items)
            paths.append(item.nativePath());
        // The thread reaches this object only by a queued call, "look": the result waits in the
        // count. While a thread runs, this object waits for it before it goes, and a call still
        // queued then goes with it.
        auto wake = [receiver = this] {
            QMetaObject::invokeMethod(receiver, "takeEndedCounts", Qt::QueuedConnection);
        };
        m_counts.push_back(std::make_unique<FolderitemcounterThread>(paths, stamp, std::move(wake)));
        fct = m_counts.back().get();
        fct->Run();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.calcSize"));
        fct = nullptr;
        m_calcRuns = false;
    }
}

void FolderSizeCount::StopSizeCalc()
{
    if (fct && fct->startStamp() == InfoListboxModul::FolderitemcounterThreadStop) {
        fct->Cancel();
        fct = nullptr;
        newCounterStamp();
        m_calcRuns = false;
        emit sizeText(InfoListboxModul::kCalculatingCanceled);
        return;
    }
    if (m_items.isEmpty())
        return;   // what is shown was never counted
    emit sizeText(InfoListboxModul::kCalculating);
    calcSize(m_items);
}

void FolderSizeCount::renewStamp()
{
    if (fct)
        fct->Cancel();
    fct = nullptr;
    m_calcRuns = false;
    // The stop spot must not count again what was shown before. Let go of, not emptied: an
    // emptied list keeps its room, a group's worth of items.
    m_items = {};
    newCounterStamp();
}

void FolderSizeCount::takeEndedCounts()
{
    // A wake-up may find several counts ended, or none when an earlier one took them.
    for (std::size_t i = 0; i < m_counts.size();) {
        FolderitemcounterThread::Result result;
        if (m_counts[i]->takeResult(result))
            ended(m_counts[i].get(), result);
        else
            ++i;
    }
}

void FolderSizeCount::ended(FolderitemcounterThread* count, const FolderitemcounterThread::Result& result)
{
    const auto found = std::find_if(m_counts.begin(), m_counts.end(),
                                    [count](const auto& owned) { return owned.get() == count; });
    if (found == m_counts.end())
        return;
    const bool current = count == fct;
    const bool wanted = !result.cancelled && current
        && count->startStamp() == InfoListboxModul::FolderitemcounterThreadStop;
    m_counts.erase(found);      // its thread has posted its last: the wait is short
    if (current)
        fct = nullptr;
    if (wanted)
        Mmultisizestring(result.sums);
    emit countEnded();
}

void FolderSizeCount::Mmultisizestring(const TreeSize& sums)
{
    try {
        const QString text = InfoListboxModul::Mmultisizestring(
            static_cast<double>(sums.physicalData), static_cast<double>(sums.physicalResource),
            static_cast<double>(sums.logicalData), static_cast<double>(sums.logicalResource),
            static_cast<qint64>(sums.items), static_cast<qint64>(sums.unreadable));
        newCounterStamp();
        m_calcRuns = false;
        emit sizeText(text);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.Mmultisizestring"));
    }
}
