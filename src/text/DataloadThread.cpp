#include "text/DataloadThread.h"

#include "foundation/Exc.h"

namespace {

class BatchingSink : public RtfRunSink {
public:
    explicit BatchingSink(std::function<void(QList<TextRun>)> post) : m_post(std::move(post)) {}
    void run(const QString& text, const QTextCharFormat& format) override
    {
        m_batch.append({text, format});
        if (m_batch.size() >= DataloadThread::kBatchRuns)
            flush();
    }
    void flush()
    {
        if (!m_batch.isEmpty())
            m_post(std::exchange(m_batch, {}));
    }

private:
    std::function<void(QList<TextRun>)> m_post;
    QList<TextRun> m_batch;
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
{
}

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
    QMetaObject::invokeMethod(
        m_receiver,
        [generation = m_generation, mine = m_mine, deliver = m_deliver, batch = std::move(batch)] {
            if (generation->load() == mine)
                deliver(batch);
        },
        Qt::QueuedConnection);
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
    QMetaObject::invokeMethod(
        m_receiver,
        [generation = m_generation, mine = m_mine, ended = m_ended, complete] {
            if (generation->load() == mine && ended)
                ended(complete);
        },
        Qt::QueuedConnection);
}
