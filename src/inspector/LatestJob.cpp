/*
 * Runs one job at a time on a pool thread and brings its result back by a queued call to the
 * thread this object lives in. Both start and cancel raise the generation number, and deliver runs
 * a result only while its number is still the current one. The shared flag lets a job stop early,
 * while the number catches a delivery that was already queued when the cancel came.
 */
#include "inspector/LatestJob.h"

#include "foundation/Exc.h"

#include <QCoreApplication>

LatestJob::LatestJob(QObject* parent)
    : QObject(parent)
{
    // One worker: a cancelled job ends before the next begins, so two never race for the disk.
    m_pool.setMaxThreadCount(1);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            cancel();
            m_pool.waitForDone();
        });
}

LatestJob::~LatestJob()
{
    cancel();
    // A worker still running posts to this object: it must be done before the object goes.
    m_pool.waitForDone();
}

void LatestJob::start(Work work)
{
    cancel();
    const quint64 generation = ++m_generation;
    // Shared with the worker, because cancel drops this side's pointer while the old job may still
    // read its flag.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_cancelled = cancelled;
    m_running = true;
    m_pool.start([this, generation, cancelled, work = std::move(work)] {
        try {
            if (*cancelled)
                return;
            Delivery delivery = work(*cancelled);
            if (*cancelled || !delivery)
                return;
            QMetaObject::invokeMethod(
                this, [this, generation, delivery = std::move(delivery)] { deliver(generation, delivery); },
                Qt::QueuedConnection);
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("LatestJob.run"));
        }
    });
}

void LatestJob::cancel()
{
    if (m_cancelled)
        m_cancelled->store(true);
    m_cancelled.reset();
    ++m_generation;
    m_running = false;
}

void LatestJob::deliver(quint64 generation, const Delivery& delivery)
{
    if (generation != m_generation)
        return;
    m_running = false;
    m_cancelled.reset();
    try {
        delivery();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("LatestJob.deliver"));
    }
}
