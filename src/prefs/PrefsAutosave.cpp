#include "prefs/PrefsAutosave.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "prefs/TembryPrefs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

PrefsAutosave& PrefsAutosave::shared()
{
    // Owned by the application, so its timer never outlives the event loop.
    static QPointer<PrefsAutosave> instance;
    if (instance.isNull())
        instance = new PrefsAutosave(QCoreApplication::instance());
    return *instance;
}

PrefsAutosave::PrefsAutosave(QObject* parent)
    : QObject(parent)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    connect(&m_delay, &QTimer::timeout, this, [this] { writeSoon(); });
    m_writes.setMaxThreadCount(1);
}

void PrefsAutosave::start(std::optional<QByteArray> fileBytes, FirstLook first)
{
    try {
        if (!m_running) {
            m_running = true;
            m_written = fileBytes ? *std::move(fileBytes) : TembryPrefs::readFile();
            if (QCoreApplication* application = QCoreApplication::instance())
                application->installEventFilter(this);
        }
        if (first == FirstLook::AfterDelay)
            noteChange();
        else
            writeNow();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsAutosave.start"));
    }
}

void PrefsAutosave::stop()
{
    m_running = false;
    m_delay.stop();
    m_writes.waitForDone();
    m_written.clear();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void PrefsAutosave::noteChange()
{
    // Not restarted: a long run of input still writes once a second at most.
    if (m_running && !m_delay.isActive())
        m_delay.start();
}

int PrefsAutosave::writeNow()
{
    try {
        m_delay.stop();
        if (!m_running)
            return 0;
        // After the writes handed over, which would otherwise land on top of this one.
        m_writes.waitForDone();
        // Encoded once: the comparison and the write take the same bytes.
        const TembryPrefs::Contents contents = TembryPrefs::encodeContents();
        QByteArray wanted = contents.joined();
        if (wanted == m_written)
            return 0;
        if (const int err = write(contents); err != 0) {
            logFailure(err);
            return err;
        }
        m_failureLogged = false;
        m_written = std::move(wanted);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsAutosave.writeNow"));
        return ResultCodes::kIOError;
    }
}

void PrefsAutosave::setWrite(Write write)
{
    m_write = std::move(write);
}

void PrefsAutosave::writeSoon()
{
    try {
        if (!m_running)
            return;
        TembryPrefs::Contents contents = TembryPrefs::encodeContents();
        QByteArray wanted = contents.joined();
        if (wanted == m_written)
            return;
        // Taken as written from here, so the next look compares with what the file will hold.
        m_written = std::move(wanted);
        const quint64 number = ++m_handedOver;
        m_writes.start([this, number, contents = std::move(contents), write = m_write] {
            int result = ResultCodes::kIOError;
            try {
                result = write ? write(contents) : TembryPrefs::writeContents(contents);
            } catch (...) {
                Exc::MR(std::current_exception(), QStringLiteral("PrefsAutosave.write"));
            }
            QMetaObject::invokeMethod(this, [this, number, result] { written(number, result); }, Qt::QueuedConnection);
        });
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsAutosave.writeSoon"));
    }
}

int PrefsAutosave::write(const TembryPrefs::Contents& contents) const
{
    return m_write ? m_write(contents) : TembryPrefs().writePrefsFile(contents);
}

void PrefsAutosave::written(quint64 number, int result)
{
    if (result == 0) {
        m_failureLogged = false;
        return;
    }
    logFailure(result);
    // Tried again at the next change, unless newer contents are on their way already.
    if (number == m_handedOver)
        m_written.clear();
}

void PrefsAutosave::logFailure(int err)
{
    // Said once, not at every click.
    if (!m_failureLogged)
        Exc::MR(std::exception_ptr(), QStringLiteral("PrefsAutosave PrefsWrite %1").arg(err));
    m_failureLogged = true;
}

bool PrefsAutosave::eventFilter(QObject* watched, QEvent* event)
{
    // The end of what the user does, whatever control it reached; settings change then.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::ApplicationStateChange:
        noteChange();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
