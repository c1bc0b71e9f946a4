#include "text/DataloadThread.h"

#include "foundation/Exc.h"

#include <QMetaObject>

#include <utility>

namespace {

class BatchingSink : public RtfRunSink {
public:
    explicit BatchingSink(std::function<void(QList<TextRun>)> post) : m_post(std::move(post)) {}
    void run(const QString& text, const QTextCharFormat& format, const QTextBlockFormat& block) override
    {
        if (text.isEmpty())
            return;
        if (m_batch.isEmpty())
            m_started = std::chrono::steady_clock::now();
        // A reader that hands text over a byte at a time still makes one run of it.
        if (!m_batch.isEmpty() && m_batch.last().format == format && m_batch.last().block == block)
            m_batch.last().text += text;
        else
            m_batch.append({text, format, block});
        m_bytes += text.size() * static_cast<qsizetype>(sizeof(QChar));
        if (m_bytes >= DataloadThread::kBatchBytes
            || std::chrono::steady_clock::now() - m_started >= std::chrono::milliseconds(DataloadThread::kBatchMilliseconds))
            flush();
    }
    void object(const QTextCharFormat& format, const QTextBlockFormat& block, const QImage& picture) override
    {
        if (m_batch.isEmpty())
            m_started = std::chrono::steady_clock::now();
        m_batch.append({QString(QChar::ObjectReplacementCharacter), format, block, picture});
        m_bytes += static_cast<qsizetype>(sizeof(QChar));
        if (m_bytes >= DataloadThread::kBatchBytes
            || std::chrono::steady_clock::now() - m_started >= std::chrono::milliseconds(DataloadThread::kBatchMilliseconds))
            flush();
    }
    void flush()
    {
        m_bytes = 0;
        if (!m_batch.isEmpty())
            m_post(std::exchange(m_batch, {}));
    }

private:
    std::function<void(QList<TextRun>)> m_post;
    QList<TextRun> m_batch;
    qsizetype m_bytes = 0;
    std::chrono::steady_clock::time_point m_started;
};

}

DataloadThread::DataloadThread(std::unique_ptr<FakeBinaryStream> stream, std::unique_ptr<RtfParser> parser,
                               QObject* receiver, Generation generation, quint64 mine,
                               std::function<void(const QList<TextRun>&)> deliver, std::function<void(bool)> ended)
    : m_stream(std::move(stream))
    , m_parser(std::move(parser))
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
    if (m_thread.joinable())
        m_thread.join();
}

void DataloadThread::start()
{
    m_thread = std::thread([this] { run(); });
}

void DataloadThread::post(QList<TextRun> batch)
{
    {
        std::lock_guard lock(m_lock);
        m_pending.push_back(std::move(batch));
    }
    wake();
}

void DataloadThread::wake()
{
    QMetaObject::invokeMethod(m_mailbox.get(), "take", Qt::QueuedConnection);
}

// On the receiver's thread. ended comes last and may end this loader, so nothing of it is
// touched after.
void DataloadThread::take()
{
    std::deque<QList<TextRun>> batches;
    bool finished = false;
    bool complete = false;
    {
        std::lock_guard lock(m_lock);
        batches.swap(m_pending);
        finished = m_finished.exchange(false);
        complete = m_complete.load();
    }
    for (const QList<TextRun>& batch : batches) {
        if (m_generation->load() != m_mine)
            return;
        m_deliver(batch);
    }
    // The thread's last act was the wake that brought us here: joined now, so nothing of the
    // import runs once its end is told (a process started then is no fork of a threaded program).
    if (finished && m_thread.joinable())
        m_thread.join();
    if (finished && m_generation->load() == m_mine && m_ended) {
        const std::function<void(bool)> ended = m_ended;
        ended(complete);
    }
}

void DataloadThread::run()
{
    bool complete = false;
    try {
        if (m_stream && m_parser) {
            const std::function<bool()> stopped = [this] { return m_generation->load() != m_mine; };
            BatchingSink sink([this](QList<TextRun> batch) { post(std::move(batch)); });
            m_parser->Parse(*m_stream, sink, stopped);
            sink.flush();
            complete = !stopped();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "DataloadThread.Run");
    }
    if (m_stream)
        m_stream->close();
    {
        std::lock_guard lock(m_lock);
        m_complete = complete;
        m_finished = true;
    }
    wake();
}
