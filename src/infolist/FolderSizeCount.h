#pragma once

#include "infolist/FolderitemcounterThread.h"
#include "items/FolderItem.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

// The Size row's background count as an info list holds it: starts, cancels and restarts
// counts, and turns the one count still wanted into the row's text. The list shows sizeText
// in its Size row; results of counts it no longer wants never reach it. Lives on the window's
// thread; destroying it (the list closing) cancels every count and waits for their threads,
// and what they queued for it goes with it.
class FolderSizeCount : public QObject {
    Q_OBJECT
public:
    explicit FolderSizeCount(QObject* parent = nullptr);
    ~FolderSizeCount() override;

    // Counts items in the background: a single folder or file, or all items of a selection.
    // A count still running for earlier items is cancelled; its result would not post anyway.
    void calcSize(const QList<FolderItem>& items);
    // The stop spot: cancels the running count, or counts the last items again.
    void StopSizeCalc();
    // The list shows another item: no count started before may post any more, and the stop spot
    // has nothing to count again until the next count.
    void renewStamp();

    bool CalcRuns() const { return m_calcRuns; }
    // What the stop spot counts again: the items of the last count, until the list shows another.
    const QList<FolderItem>& countedItems() const { return m_items; }
    // Counts whose threads have not ended yet, wanted or not.
    int runningCounts() const { return static_cast<int>(m_counts.size()); }

signals:
    void sizeText(const QString& text);    // the Size row's new value
    void countEnded();                     // a count's thread ended, whether it posted or not

private:
    // Run by a count's thread through a queued call made by name: the call's event is then made
    // inside Qt, so nothing the thread wrote is read here before the count's own hand-over.
    Q_INVOKABLE void takeEndedCounts();
    void ended(FolderitemcounterThread* count, const FolderitemcounterThread::Result& result);
    void Mmultisizestring(const TreeSize& sums);

    std::vector<std::unique_ptr<FolderitemcounterThread>> m_counts;
    FolderitemcounterThread* fct = nullptr;   // the count whose result is wanted
    bool m_calcRuns = false;
    QList<FolderItem> m_items;                // what the last count counted, for a restart
};
