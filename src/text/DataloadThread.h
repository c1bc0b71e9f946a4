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
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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

// What a load's own work writes into: runs, and steps for the field's thread that run in their
// place among them, once every run before them is in.
class DataloadSink : public RtfRunSink {
public:
    virtual void then(std::function<void()> step) = 0;
    // A step that need not cut a long paragraph: when the text before it leaves one open, it
    // runs once that paragraph is in whole.
    virtual void thenAtBreak(std::function<void()> step) = 0;
};

// The RTF reader as the loader drives it: it reads input through eof and read, and ends as soon
// as stopped answers true.
class RtfParser {
public:
    virtual ~RtfParser() = default;
    virtual void Parse(FakeBinaryStream& input, RtfRunSink& target, const std::function<bool()>& stopped) = 0;
};

// Where the loader leaves its runs for the window's thread. The hand-over is guarded by a mutex
// of ours, so what passes through it is ordered for every checker; the queued call that wakes
// the mailbox carries nothing.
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

// Reads one document off the window's thread and puts it into the field a slice at a time. Its
// thread never touches the field: the runs wait in a queue, neighbouring runs of one format
// joined, and the field's thread takes them in slices of whole paragraphs worth a few
// milliseconds, the event loop turning between slices at least every kTurnMilliseconds, so the
// window answers however long the document is and each paragraph is laid out once. The thread
// waits while a megabyte of whole paragraphs waits for the field, so the queue never holds the
// document; a paragraph longer than that is gathered until it ends and goes in whole, as every
// piece of it put in would lay the whole paragraph out again. Runs are put in only while the field's
// generation is still the one the load was started with; a newer load, a new display or the
// field's end changes it, which also stops the thread at its next test.
class DataloadThread {
public:
    using Generation = std::shared_ptr<std::atomic<quint64>>;
    // What runs on the thread: the document's runs into sink until stopped answers true; false
    // when it had nothing to read.
    using Work = std::function<bool(DataloadSink& sink, const std::function<bool()>& stopped)>;
    // The thread hands its runs over when it holds this much text (UTF-16 bytes) or has waited
    // this long, and waits while this much text and pictures wait for the field's thread.
    static constexpr qsizetype kBatchBytes = 64 * 1024;
    static constexpr int kBatchMilliseconds = 50;
    static constexpr qsizetype kPendingBytes = 1024 * 1024;
    // How long one slice should take, how long the field's thread puts slices in before the
    // event loop turns again, and the characters of the first slice; later slices are sized by
    // how long the last one took.
    static constexpr int kSliceMilliseconds = 4;
    static constexpr int kTurnMilliseconds = 8;
    static constexpr qsizetype kFirstSliceChars = 2048;
    // An open paragraph this long is not cut by a step that may wait for its end.
    static constexpr qsizetype kLongParagraphChars = 32 * 1024;

    // deliver, the steps and ended run on receiver's thread (the thread that makes this loader);
    // deliver gets one slice of runs, ended whether the load ran to its end (false: stopped by
    // a newer generation). receiver outlives the thread: its owner changes the generation and
    // lets the loader go, which waits for the thread.
    DataloadThread(std::unique_ptr<FakeBinaryStream> stream, std::unique_ptr<RtfParser> parser, QObject* receiver,
                   Generation generation, quint64 mine, std::function<void(const QList<TextRun>&)> deliver,
                   std::function<void(bool complete)> ended);
    // The stream made on the thread by source, which may leave steps in sink.
    using Source = std::function<std::unique_ptr<FakeBinaryStream>(DataloadSink& sink)>;
    DataloadThread(Source source, std::unique_ptr<RtfParser> parser, QObject* receiver, Generation generation,
                   quint64 mine, std::function<void(const QList<TextRun>&)> deliver,
                   std::function<void(bool complete)> ended);
    DataloadThread(Work work, QObject* receiver, Generation generation, quint64 mine,
                   std::function<void(const QList<TextRun>&)> deliver, std::function<void(bool complete)> ended);
    // The owner changed the generation first, so a thread still running ends at its next test.
    ~DataloadThread();
    DataloadThread(const DataloadThread&) = delete;
    DataloadThread& operator=(const DataloadThread&) = delete;

    void start();
    // The thread has ended: letting the loader go no longer waits for it.
    bool done() const { return m_done; }
    // The reader, for what it found once ended has been called (the thread no longer uses it).
    const RtfParser* parser() const { return m_parser.get(); }

private:
    class BatchingSink;
    struct Entry {
        TextRun run;
        std::function<void()> step;    // set: a step, not a run
        qsizetype lastBreak = -1;      // of the run's text; -1: it holds none
    };
    // Where a slice ends in the queue: after its first index entries and chars characters of
    // the next.
    struct Cut {
        std::size_t index = 0;
        qsizetype chars = 0;
    };
    std::optional<Cut> sliceEnd() const;
    void run();
    void post(std::deque<Entry> entries);
    void wake();
    void take();
    bool stopped() const { return m_generation->load() != m_mine; }

    Work m_work;
    std::unique_ptr<RtfParser> m_parser;
    QObject* m_receiver;
    Generation m_generation;
    quint64 m_mine;
    std::function<void(const QList<TextRun>&)> m_deliver;
    std::function<void(bool)> m_ended;
    std::unique_ptr<DataloadMailbox> m_mailbox;
    // Cleared when the loader goes, so a slice that a step or delivery ended stops there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    qsizetype m_sliceChars = kFirstSliceChars;   // the receiver's
    std::mutex m_lock;
    std::condition_variable m_space;
    std::deque<Entry> m_pending;    // guarded by m_lock, as are the two below
    qsizetype m_pendingBytes = 0;
    qsizetype m_pendingEnds = 0;    // steps and runs holding a paragraph's end, which the field can take
    bool m_woken = false;           // a wake is queued and has not begun to take
    // Atomic, as done() is asked without the lock.
    std::atomic<bool> m_finished = false;
    std::atomic<bool> m_complete = false;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};
