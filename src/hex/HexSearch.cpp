/*
 * Builds byte patterns and runs one search at a time on a worker thread. start() ends any earlier
 * search, then the worker opens the bytes, calls find, stores the result under m_lock and queues
 * workerDone to the object's thread. workerDone joins the worker and emits finished(), after which
 * take() collects the result. The generation numbers keep a notice queued by a replaced search
 * from being reported.
 */
#include "hex/HexSearch.h"

#include "hex/HexBytes.h"

#include <QMetaObject>

#include <cctype>
#include <cstring>

namespace HexPattern {

QByteArray fromHex(const QString& text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return {};
    const QByteArray latin = text.toLatin1();
    for (const char c : latin) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    if (latin.size() != text.size())
        return {};
    return QByteArray::fromHex(latin);
}

QByteArray fromText(const QString& text)
{
    return text.toUtf8();
}

}

HexSearch::HexSearch(QObject* parent)
    : QObject(parent)
{
}

HexSearch::~HexSearch()
{
    stop();
}

qint64 HexSearch::find(const HexBytes& bytes, const QByteArray& pattern, qint64 from, const std::atomic<bool>& cancel)
{
    const qint64 length = pattern.size();
    if (length == 0 || from < 0)
        return -1;
    // The extra length - 1 bytes hold the overlap: a 4-byte pattern reads 4194307 bytes and
    // advances by 4194304, so each possible start is tested once.
    QByteArray chunk(kChunk + length - 1, Qt::Uninitialized);
    qint64 at = from;
    while (at + length <= bytes.size()) {
        if (cancel.load(std::memory_order_relaxed))
            return -2;
        const qint64 wanted = std::min<qint64>(chunk.size(), bytes.size() - at);
        const qint64 got = bytes.readDirect(at, chunk.data(), wanted);
        if (got < length)
            return -1;     // the end, or the file now ends here
        const void* hit = ::memmem(chunk.constData(), std::size_t(got), pattern.constData(), std::size_t(length));
        if (hit)
            return at + (static_cast<const char*>(hit) - chunk.constData());
        if (got < wanted)
            return -1;
        at += got - (length - 1);
    }
    return -1;
}

void HexSearch::stop()
{
    if (!m_thread.joinable())
        return;
    // The flag must be set before the join, or the wait would last for the whole search. An open()
    // in progress is still waited for, since only find looks at the flag.
    m_cancel.store(true);
    m_thread.join();
    // Clearing the result makes a workerDone call that is already queued return without emitting
    // finished().
    std::lock_guard lock(m_lock);
    m_result = {};
}

void HexSearch::cancel()
{
    m_cancel.store(true);
}

void HexSearch::start(std::shared_ptr<HexBytes> bytes, const QByteArray& pattern, qint64 from)
{
    start([bytes = std::move(bytes)] { return bytes; }, pattern, from);
}

void HexSearch::start(std::function<std::shared_ptr<HexBytes>()> open, const QByteArray& pattern, qint64 from)
{
    stop();
    // Reset only after stop() has joined the old worker, which could otherwise miss its
    // cancellation.
    m_cancel.store(false);
    quint64 generation = 0;
    {
        std::lock_guard lock(m_lock);
        m_result = {};
        generation = ++m_generation;
    }
    m_thread = std::thread([this, open = std::move(open), pattern, from, generation] {
        std::shared_ptr<HexBytes> bytes = open();
        const qint64 at = bytes ? find(*bytes, pattern, from, m_cancel) : -1;
        {
            std::lock_guard lock(m_lock);
            if (generation != m_generation)
                return;
            m_result.outcome = at >= 0 ? Outcome::Hit : at == -2 ? Outcome::Cancelled : Outcome::Miss;
            m_result.at = at;
            m_result.bytes = std::move(bytes);
            m_doneGeneration = generation;
        }
        QMetaObject::invokeMethod(this, "workerDone", Qt::QueuedConnection);
    });
}

void HexSearch::workerDone()
{
    {
        std::lock_guard lock(m_lock);
        if (m_doneGeneration != m_generation || m_result.outcome == Outcome::None)
            return;
    }
    // Joining before the signal makes running() false in the slots of finished(), which may start
    // a new search.
    if (m_thread.joinable())
        m_thread.join();
    emit finished();
}

HexSearch::Result HexSearch::take()
{
    std::lock_guard lock(m_lock);
    const Result result = m_result;
    // Emptying the result also drops its reference to the bytes; a second take() gives None.
    m_result = {};
    return result;
}
