#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class HexBytes;

// The patterns of the two searches: "" when the text gives none (empty; hex: an odd number of
// digits or a pair that is no hexadecimal number).
namespace HexPattern {
QByteArray fromHex(const QString& text);
QByteArray fromText(const QString& text);   // the text's UTF-8 bytes
}

// One search through the bytes at a time, off the window's thread: chunks of a few MiB read
// past the page cache, overlapping by the pattern's length less one so that no hit falls
// between two. Escape cancels it at the next chunk. finished() comes on the window's thread;
// the outcome is then read with take().
class HexSearch : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kChunk = 4 * 1024 * 1024;

    explicit HexSearch(QObject* parent = nullptr);
    ~HexSearch() override;

    enum class Outcome { None, Hit, Miss, Cancelled };
    struct Result {
        Outcome outcome = Outcome::None;
        qint64 at = -1;
        std::shared_ptr<HexBytes> bytes;   // what was searched
    };

    // Ends a running search first (as cancelled, without finished()).
    void start(std::shared_ptr<HexBytes> bytes, const QByteArray& pattern, qint64 from);
    // The same for the bytes open gives on the worker, so that opening a file waits there too.
    void start(std::function<std::shared_ptr<HexBytes>()> open, const QByteArray& pattern, qint64 from);
    void cancel();
    // Cancels a running search and waits for its end; it reports nothing.
    void stop();
    bool running() const { return m_thread.joinable(); }
    Result take();

    // The search itself, for the worker and for tests: the first hit at or after from, -1 for
    // none, -2 when cancel was set.
    static qint64 find(const HexBytes& bytes, const QByteArray& pattern, qint64 from, const std::atomic<bool>& cancel);

signals:
    void finished();

private slots:
    void workerDone();

private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::mutex m_lock;
    Result m_result;          // under m_lock
    quint64 m_generation = 0; // under m_lock
    quint64 m_doneGeneration = 0;
};
