#pragma once

#include "prefs/TembryPrefs.h"

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

// Writes the preferences file soon after a setting changed, so a crash loses nothing set.
// Most writes of a setting are plain assignments that signal nothing: the user's input, a
// message from another program or a caller's note arms one short timer, which compares what a
// write would put into the file with what it holds and, when they differ, hands the new
// contents to a thread of its own that writes them: the file's syncs wait for the disk, which
// a busy machine keeps for seconds. Idle, it wakes nothing.
class PrefsAutosave : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000;

    static PrefsAutosave& shared();

    // When what already differs from the file is looked at: now, or after the short delay.
    // The delay suits a start whose changes every start makes again from the same file (its
    // defaults and repairs): a kill before the look loses nothing the next start would not
    // redo, and the start is spared encoding every setting once more.
    enum class FirstLook { Now, AfterDelay };

    // From here changed settings are written. Only after the settings were read, or the
    // defaults would replace them. fileBytes: the file as that read found it
    // (TembryPrefs::AMreadPrefsFile), so it is not read again; without it the file is read here.
    void start(std::optional<QByteArray> fileBytes = std::nullopt, FirstLook first = FirstLook::Now);
    // Before the quit's own write: nothing is written after it, and a write under way is
    // waited for.
    void stop();
    bool isRunning() const { return m_running; }
    bool isArmed() const { return m_delay.isActive(); }

    // A setting may have changed: looked at after the short delay, together with whatever
    // else changes meanwhile.
    void noteChange();
    // Looked at and written now, for a change that must not wait, after any write under way.
    // 0, or the write's result code.
    int writeNow();

    // What puts contents into the file (TembryPrefs::writeContents); tests put their own, an
    // empty one puts the file's back.
    using Write = std::function<int(const TembryPrefs::Contents&)>;
    void setWrite(Write write);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PrefsAutosave(QObject* parent);
    // The timer's look: a change goes to the writing thread.
    void writeSoon();
    int write(const TembryPrefs::Contents& contents) const;
    // Back on this thread: how the write of the contents handed over as number went.
    void written(quint64 number, int result);
    void logFailure(int err);

    QTimer m_delay;
    QByteArray m_written;        // the file's bytes as last read, written or handed over
    bool m_running = false;
    bool m_failureLogged = false;
    Write m_write;
    quint64 m_handedOver = 0;    // the number of the last contents handed to the thread
    // One thread: the writes reach the file in the order they were made.
    QThreadPool m_writes;
};
