#pragma once

#include "desktop/ApplicationSearch.h"

#include <QHash>

#include <condition_variable>
#include <mutex>

// Scripted volumes and the applications found on each, in order. A test may hold a search at
// a gate before a given find, until it opens the gate or the search is told to stop (or, with
// holdPastStop, until it opens the gate only); the search thread may wait there while the test
// looks on. An opened gate lets one search through.
class FakeApplicationSearch : public ApplicationSearch {
public:
    FakeApplicationSearch() { install(this); }

    QList<Volume> volumes() override;
    int searchVolume(const Volume& volume, const QString& text, const std::atomic<bool>& stop,
                     const Found& found) override;

    // Set up before a search starts.
    QList<QByteArray> mountPoints;
    QHash<QByteArray, QList<QByteArray>> applications;   // mount point -> paths, filtered by name
    std::atomic<int> gateBefore{-1};                     // the find (counted over a search) held
    std::atomic<bool> holdPastStop{false};               // a stopped search still waits for the gate

    void openGate();
    bool waitingAtGate() const { return m_waiting.load(); }
    int searchesRun() const { return m_searches.load(); }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::atomic<bool> m_open{false};                     // read between the polls of the wait too
    std::atomic<bool> m_waiting{false};
    std::atomic<int> m_searches{0};
    int m_finds = 0;                                     // of the running search
};
