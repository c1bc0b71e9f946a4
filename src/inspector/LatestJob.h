#pragma once

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// Work of one kind run off the window thread, of which only the latest counts: starting a job
// cancels the one under way, and what a cancelled job still brings back is dropped. A job
// returns what is to be done with its result, which runs on the window thread by a queued call.
class LatestJob : public QObject {
    Q_OBJECT
public:
    using Delivery = std::function<void()>;
    using Work = std::function<Delivery(const std::atomic<bool>& cancelled)>;

    explicit LatestJob(QObject* parent = nullptr);
    ~LatestJob() override;

    void start(Work work);
    // The job under way is dropped; its worker stops at its next look at the flag.
    void cancel();
    // A job was started and its delivery has not run yet.
    bool running() const { return m_running; }

private:
    void deliver(quint64 generation, const Delivery& delivery);

    quint64 m_generation = 0;
    bool m_running = false;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    QThreadPool m_pool;
};
