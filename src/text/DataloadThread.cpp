#include "text/DataloadThread.h"

#include "foundation/Exc.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace {

// The smallest and largest slice, in characters, whatever the last one took.
constexpr qsizetype kMinSliceChars = 64;
constexpr qsizetype kMaxSliceChars = 1 << 20;
// How often a thread held back by a full queue looks whether it was stopped.
constexpr auto kStopPoll = std::chrono::milliseconds(20);

qsizetype bytesOf(const TextRun& run)
{
    return run.text.size() * static_cast<qsizetype>(sizeof(QChar)) + run.picture.sizeInBytes();
}

// Runs of one format that were handed over apart go in as one.
void join(QList<TextRun>& runs, TextRun run)
{
    if (!runs.isEmpty() && run.picture.isNull() && runs.last().picture.isNull() && runs.last().format == run.format
        && runs.last().block == run.block)
        runs.last().text += run.text;
    else
        runs.append(std::move(run));
}

}

// Gathers the thread's runs and hands them over in batches; a step goes at once, behind what
// came before it, or, one that may wait, behind the end of the long paragraph it would cut.
class DataloadThread::BatchingSink : public DataloadSink {
public:
    explicit BatchingSink(DataloadThread& loader) : m_loader(loader) {}
    void run(const QString& text, const QTextCharFormat& format, const QTextBlockFormat& block) override
    {
        if (text.isEmpty())
            return;
        if (const qsizetype at = m_held.empty() ? -1 : text.indexOf(QLatin1Char('\n')); at >= 0) {
            add(text.first(at + 1), format, block);
            release();
            flush();
            if (at + 1 < text.size())
                add(text.sliced(at + 1), format, block);
            return;
        }
        add(text, format, block);
    }
    void object(const QTextCharFormat& format, const QTextBlockFormat& block, const QImage& picture) override
    {
        started();
        m_batch.push_back({{QString(QChar::ObjectReplacementCharacter), format, block, picture}, {}});
        m_bytes += static_cast<qsizetype>(sizeof(QChar));
        ++m_openChars;
        flushWhenDue();
    }
    void then(std::function<void()> step) override
    {
        release();
        m_batch.push_back({{}, std::move(step)});
        flush();
    }
    void thenAtBreak(std::function<void()> step) override
    {
        if (m_held.empty() && m_openChars < kLongParagraphChars)
            then(std::move(step));
        else
            m_held.push_back(std::move(step));
    }
    void flush()
    {
        m_bytes = 0;
        if (!m_batch.empty())
            m_loader.post(std::exchange(m_batch, {}));
    }
    // The work's end also ends the paragraph steps wait for.
    void finish()
    {
        release();
        flush();
    }

private:
    void add(const QString& text, const QTextCharFormat& format, const QTextBlockFormat& block)
    {
        started();
        // A reader that hands text over a byte at a time still makes one run of it.
        if (!m_batch.empty() && !m_batch.back().step && m_batch.back().run.picture.isNull()
            && m_batch.back().run.format == format && m_batch.back().run.block == block)
            m_batch.back().run.text += text;
        else
            m_batch.push_back({{text, format, block}, {}});
        m_bytes += text.size() * static_cast<qsizetype>(sizeof(QChar));
        const qsizetype lastBreak = text.lastIndexOf(QLatin1Char('\n'));
        m_openChars = lastBreak >= 0 ? text.size() - lastBreak - 1 : m_openChars + text.size();
        flushWhenDue();
    }
    // The held steps, in their order, behind what came so far.
    void release()
    {
        for (std::function<void()>& step : std::exchange(m_held, {}))
            m_batch.push_back({{}, std::move(step)});
    }
    void started()
    {
        if (m_batch.empty())
            m_started = std::chrono::steady_clock::now();
    }
    void flushWhenDue()
    {
        if (m_bytes >= kBatchBytes
            || std::chrono::steady_clock::now() - m_started >= std::chrono::milliseconds(kBatchMilliseconds))
            flush();
    }

    DataloadThread& m_loader;
    std::deque<Entry> m_batch;
    qsizetype m_bytes = 0;
    qsizetype m_openChars = 0;                    // since the last paragraph's end
    std::vector<std::function<void()>> m_held;    // steps waiting for that end
    std::chrono::steady_clock::time_point m_started;
};

DataloadThread::DataloadThread(std::unique_ptr<FakeBinaryStream> stream, std::unique_ptr<RtfParser> parser,
                               QObject* receiver, Generation generation, quint64 mine,
                               std::function<void(const QList<TextRun>&)> deliver, std::function<void(bool)> ended)
    : DataloadThread(
          [held = std::make_shared<std::unique_ptr<FakeBinaryStream>>(std::move(stream))](DataloadSink&) {
              return std::move(*held);
          },
          std::move(parser), receiver, std::move(generation), mine, std::move(deliver), std::move(ended))
{
}

DataloadThread::DataloadThread(Source source, std::unique_ptr<RtfParser> parser, QObject* receiver,
                               Generation generation, quint64 mine,
                               std::function<void(const QList<TextRun>&)> deliver, std::function<void(bool)> ended)
    : DataloadThread(Work(), receiver, std::move(generation), mine, std::move(deliver), std::move(ended))
{
    m_parser = std::move(parser);
    RtfParser* reader = m_parser.get();
    m_work = [source, reader](DataloadSink& sink, const std::function<bool()>& stopped) {
        const std::unique_ptr<FakeBinaryStream> input = source ? source(sink) : nullptr;
        if (!input || !reader)
            return false;
        reader->Parse(*input, sink, stopped);
        return true;
    };
}

DataloadThread::DataloadThread(Work work, QObject* receiver, Generation generation, quint64 mine,
                               std::function<void(const QList<TextRun>&)> deliver, std::function<void(bool)> ended)
    : m_work(std::move(work))
    , m_receiver(receiver)
    , m_generation(std::move(generation))
    , m_mine(mine)
    , m_deliver(std::move(deliver))
    , m_ended(std::move(ended))
    , m_mailbox(std::make_unique<DataloadMailbox>([this] { take(); }))
{
    if (m_receiver)
        m_mailbox->moveToThread(m_receiver->thread());
}

// A wake still queued goes with the mailbox.
DataloadThread::~DataloadThread()
{
    *m_alive = false;
    {
        // Under the lock: a thread about to wait for room sees the stop first or is woken.
        std::lock_guard lock(m_lock);
        m_space.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}

void DataloadThread::start()
{
    m_thread = std::thread([this] { run(); });
}

// On the thread: the runs join the queue, and the thread waits while the queue is full of
// what the field can take; the start of a paragraph alone it cannot.
void DataloadThread::post(std::deque<Entry> entries)
{
    for (Entry& entry : entries) {
        if (!entry.step)
            entry.lastBreak = entry.run.text.lastIndexOf(QLatin1Char('\n'));
    }
    bool wakeNow = false;
    std::unique_lock lock(m_lock);
    for (Entry& entry : entries) {
        m_pendingBytes += bytesOf(entry.run);
        if (entry.step || entry.lastBreak >= 0)
            ++m_pendingEnds;
        m_pending.push_back(std::move(entry));
    }
    if (!m_woken) {
        m_woken = true;
        wakeNow = true;
    }
    lock.unlock();
    if (wakeNow)
        wake();
    lock.lock();
    while (m_pendingBytes > kPendingBytes && m_pendingEnds > 0 && !stopped())
        m_space.wait_for(lock, kStopPoll);
}

void DataloadThread::wake()
{
    QMetaObject::invokeMethod(m_mailbox.get(), "take", Qt::QueuedConnection);
}

// Under m_lock. A slice ends after the last paragraph break within m_sliceChars, so the
// paragraph it would leave open is not laid out again with the next slice; a paragraph longer
// than that goes in whole, up to its break. A step ends it too (what came before a step is in
// before the step runs), and so does the end of what waits once the thread has ended. Nothing
// when what waits is the start of a paragraph that has not come whole, however long it is.
std::optional<DataloadThread::Cut> DataloadThread::sliceEnd() const
{
    std::optional<Cut> lastBreak;
    qsizetype chars = 0;
    // After the break at offset at of entry index.
    const auto after = [this](std::size_t index, qsizetype at) {
        return at + 1 < m_pending[index].run.text.size() ? Cut{index, at + 1} : Cut{index + 1, 0};
    };
    for (std::size_t index = 0; index < m_pending.size(); ++index) {
        const Entry& entry = m_pending[index];
        if (entry.step)
            return Cut{index, 0};
        const QString& text = entry.run.text;
        const qsizetype room = m_sliceChars - chars;
        if (room <= 0) {
            // Past the slice's length without a break: the paragraph goes in whole.
            if (const qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0)
                return after(index, at);
            continue;
        }
        if (const qsizetype at = text.lastIndexOf(QLatin1Char('\n'), std::min(text.size(), room) - 1); at >= 0)
            lastBreak = after(index, at);
        if (text.size() <= room) {
            chars += text.size();
            continue;
        }
        if (lastBreak)
            return lastBreak;
        if (const qsizetype at = text.indexOf(QLatin1Char('\n'), room); at >= 0)
            return after(index, at);
        chars = m_sliceChars;
    }
    if (m_pending.empty())
        return std::nullopt;
    if (m_finished)
        return Cut{m_pending.size(), 0};
    return lastBreak;
}

// On the receiver's thread: runs and steps for one slice, then back to the event loop. A step,
// a delivery or ended may end this loader, so nothing of it is touched after one that did.
void DataloadThread::take()
{
    const std::shared_ptr<bool> alive = m_alive;
    {
        std::lock_guard lock(m_lock);
        m_woken = false;
    }
    QElapsedTimer clock;
    clock.start();
    while (!stopped()) {
        QList<TextRun> slice;
        std::function<void()> step;
        qsizetype chars = 0;
        {
            std::lock_guard lock(m_lock);
            if (!m_pending.empty() && m_pending.front().step) {
                step = std::move(m_pending.front().step);
                m_pending.pop_front();
                --m_pendingEnds;
            } else if (const std::optional<Cut> end = sliceEnd()) {
                for (std::size_t index = 0; index < end->index; ++index) {
                    Entry& entry = m_pending.front();
                    chars += entry.run.text.size();
                    m_pendingBytes -= bytesOf(entry.run);
                    if (entry.lastBreak >= 0)
                        --m_pendingEnds;
                    join(slice, std::move(entry.run));
                    m_pending.pop_front();
                }
                if (end->chars > 0) {
                    Entry& entry = m_pending.front();
                    join(slice, {entry.run.text.first(end->chars), entry.run.format, entry.run.block});
                    entry.run.text.remove(0, end->chars);
                    chars += end->chars;
                    m_pendingBytes -= end->chars * static_cast<qsizetype>(sizeof(QChar));
                    // The cut was at or before the run's last break.
                    entry.lastBreak -= end->chars;
                    if (entry.lastBreak < 0)
                        --m_pendingEnds;
                }
            }
            m_space.notify_all();
        }
        if (step) {
            step();
            if (!*alive)
                return;
            continue;
        }
        if (slice.isEmpty())
            break;
        QElapsedTimer timed;
        timed.start();
        m_deliver(slice);
        if (!*alive)
            return;
        // The next slice as long as this one would have had to be to take the whole time; a
        // short one that took little says little, one that took too long always shrinks it.
        const qint64 target = qint64(kSliceMilliseconds) * 1000000;
        const qint64 took = std::max<qint64>(timed.nsecsElapsed(), 1);
        if (chars * 4 >= m_sliceChars || took > target) {
            const qsizetype fitting = static_cast<qsizetype>(std::min<qint64>(chars * target / took, kMaxSliceChars));
            m_sliceChars = std::clamp((m_sliceChars + fitting) / 2, kMinSliceChars, kMaxSliceChars);
        }
        // Another slice only when one as long as this one still ends within the turn.
        if (clock.nsecsElapsed() + took >= qint64(kTurnMilliseconds) * 1000000)
            break;
    }
    if (stopped()) {
        // What a stopped load would still bring goes now; its thread may wait for room.
        std::lock_guard lock(m_lock);
        m_pending.clear();
        m_pendingBytes = 0;
        m_pendingEnds = 0;
        m_space.notify_all();
        return;
    }
    bool finished = false;
    {
        std::lock_guard lock(m_lock);
        if (m_pending.empty()) {
            finished = m_finished.exchange(false);
        } else if (m_pending.front().step || sliceEnd()) {
            // The rest after the events that waited.
            if (!m_woken) {
                m_woken = true;
                wake();
            }
        }
        // Else the start of a paragraph waits for the rest of it: the thread's next batch wakes.
    }
    if (!finished)
        return;
    // The thread's last act was the wake that brought us here: joined now, so nothing of the
    // import runs once its end is told (a process started then is no fork of a threaded program).
    if (m_thread.joinable())
        m_thread.join();
    if (m_ended) {
        const std::function<void(bool)> ended = m_ended;
        ended(m_complete.load());
    }
}

void DataloadThread::run()
{
    bool complete = false;
    try {
        if (m_work) {
            const std::function<bool()> isStopped = [this] { return stopped(); };
            BatchingSink sink(*this);
            complete = m_work(sink, isStopped);
            sink.finish();
            complete = complete && !stopped();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "DataloadThread.Run");
    }
    // What the work holds (an open fork) goes now, not with the loader.
    m_work = {};
    bool wakeNow = false;
    {
        std::lock_guard lock(m_lock);
        m_complete = complete;
        m_finished = true;
        if (!m_woken) {
            m_woken = true;
            wakeNow = true;
        }
    }
    if (wakeNow)
        wake();
    m_done = true;
}
