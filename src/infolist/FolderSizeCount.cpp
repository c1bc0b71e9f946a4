#include "infolist/FolderSizeCount.h"

#include "foundation/Exc.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/SizeTexts.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

std::uint64_t newCounterStamp()
{
    return ++InfoListboxModul::FolderitemcounterThreadStop;
}

// What a count's thread queues for this object: only "look", the result waits in the count.
QEvent::Type countEndedEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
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
        // The thread reaches this object only by a queued event: while a thread runs, this
        // object waits for it before it goes, and an event still queued then goes with it.
        const QEvent::Type ended = countEndedEvent();
        auto wake = [receiver = this, ended] { QCoreApplication::postEvent(receiver, new QEvent(ended)); };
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
    emit sizeText(InfoListboxModul::kCalculating);
    calcSize(m_items);
}

void FolderSizeCount::renewStamp()
{
    if (fct)
        fct->Cancel();
    fct = nullptr;
    m_calcRuns = false;
    newCounterStamp();
}

bool FolderSizeCount::event(QEvent* event)
{
    if (event->type() != countEndedEvent())
        return QObject::event(event);
    takeEndedCounts();
    return true;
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
