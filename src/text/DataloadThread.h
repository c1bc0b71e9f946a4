#pragma once

#include "text/FakeBinaryStream.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <QObject>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A stretch of imported text in one format. block carries the alignment of the paragraphs the
// text falls in (none set: the field's default). An object comes as a run of its own: one object
// character in the object's format, with the picture it shows, if any.
struct TextRun {
    QString text;
    QTextCharFormat format;
    QTextBlockFormat block = QTextBlockFormat();
    QImage picture = QImage();
};

// What the RTF reader writes into, on the loader's thread.
class RtfRunSink {
public:
    virtual ~RtfRunSink() = default;
    virtual void run(const QString& text, const QTextCharFormat& format,
                     const QTextBlockFormat& block = QTextBlockFormat()) = 0;
    // One object character in format; picture is what it shows when it is an image.
    virtual void object(const QTextCharFormat& format, const QTextBlockFormat& block, const QImage& picture) = 0;
};

// The RTF reader as the loader drives it: it reads input through eof and read, and ends as soon
// as stopped answers true.
class RtfParser {
public:
    virtual ~RtfParser() = default;
    virtual void Parse(FakeBinaryStream& input, RtfRunSink& target, const std::function<bool()>& stopped) = 0;
};

// Where the loader leaves its batches for the window's thread. The hand-over is guarded by a
// mutex of ours, so what passes through it is ordered for every checker; the queued call that
// wakes the mailbox carries nothing.
class DataloadMailbox : public QObject {
    Q_OBJECT
public:
    using Take = std::function<void()>;
    explicit DataloadMailbox(Take take) : m_take(std::move(take)) {}

public slots:
    void take() { m_take(); }

private:
    Take m_take;
};

// Imports one document off the window's thread. It never touches the field or its document:
// the runs go to the field's thread in batches of about 64 KiB of text, or whatever 50 ms of
// reading made, through receiver; neighbouring runs of one format travel as one. Each batch is applied only
// while the field's generation is still the one this import was started with. A newer import,
// a new display or the field's end changes the generation, which also stops the parse.
class DataloadThread {
public:
    using Generation = std::shared_ptr<std::atomic<quint64>>;
    // A batch goes when it holds this much text (UTF-16 bytes) or has waited this long.
    static constexpr qsizetype kBatchBytes = 64 * 1024;
    static constexpr int kBatchMilliseconds = 50;

    // deliver and ended run on receiver's thread (the thread that makes this loader); ended gets whether the import ran to its end
    // (false: stopped by a newer generation). receiver outlives the thread: its owner changes
    // the generation and waits for the thread before it goes.
    DataloadThread(std::unique_ptr<FakeBinaryStream> stream, std::unique_ptr<RtfParser> parser, QObject* receiver,
                   Generation generation, quint64 mine, std::function<void(const QList<TextRun>&)> deliver,
                   std::function<void(bool complete)> ended);
    // The owner changed the generation first, so a parse still running ends at its next test.
    ~DataloadThread();
    DataloadThread(const DataloadThread&) = delete;
    DataloadThread& operator=(const DataloadThread&) = delete;

    void start();
    // The reader, for what it found once ended has been called (the thread no longer uses it).
    const RtfParser* parser() const { return m_parser.get(); }

private:
    void run();
    void post(QList<TextRun> batch);
    void wake();
    void take();

    std::unique_ptr<FakeBinaryStream> m_stream;
    std::unique_ptr<RtfParser> m_parser;
    QObject* m_receiver;
    Generation m_generation;
    quint64 m_mine;
    std::function<void(const QList<TextRun>&)> m_deliver;
    std::function<void(bool)> m_ended;
    std::unique_ptr<DataloadMailbox> m_mailbox;
    std::mutex m_lock;
    std::deque<QList<TextRun>> m_pending;   // guarded by m_lock
    // Flags of their own: a loader made where the last one was freed must not lean on the
    // thread checker's memory of a lock at that address.
    std::atomic<bool> m_finished = false;
    std::atomic<bool> m_complete = false;
    std::thread m_thread;
};
