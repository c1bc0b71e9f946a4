#include "foundation/globalrunning.h"

#include "formats/MacRoman.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/DateTexts.h"
#include "foundation/Exc.h"
#include "platform/DebugConsole.h"
#include "platform/FakeTimerClock.h"
#include "desktop/KeyTracker.h"
#include "platform/SystemVersion.h"
#include "items/TextOutputStream.h"
#include "settings/AppVersion.h"
#include "settings/Masse.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace globalrunning {

namespace {

constexpr int kConsoleCharacters = 250;
constexpr int kTraceLimit = 10000;
constexpr int kTraceKept = 5000;
constexpr int kDragbugPeriodMs = 500;
// The cancel check takes in the waiting input, and while the period is held asks the modifiers
// (a round trip to the window system), at most this often.
constexpr qint64 kKeyPollMs = 50;

QMutex& traceMutex()
{
    static QMutex mutex;
    return mutex;
}

bool prereleaseLevelOne()
{
    return AppVersion::PrereleaseVersionLevel == QStringLiteral("1");
}

// Cut at a character boundary: a surrogate pair is never split.
QString firstCharacters(const QString& text, int count)
{
    if (text.size() <= count)
        return text;
    int end = count;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

QString throughMacRoman(const QString& text)
{
    return MacRoman::decode(MacRoman::encode(text));
}

// The Debug item is looked for at most once a second in the same folder: trace lines come by
// the thousand (one per label name, per shown row), and a look at the disk for each would cost
// more than the work they trace; one made while the program runs still takes effect.
constexpr qint64 kDebugLookMs = 1000;

struct DebugLook {
    QString folder;
    qint64 at = -1;            // on the look clock; -1: never looked
    bool present = false;
};

QMutex& debugLookMutex()
{
    static QMutex mutex;
    return mutex;
}

DebugLook& debugLook()
{
    static DebugLook look;
    return look;
}

bool debugItemBesideApplication()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    const QString folder = ApplicationFolder::path();
    const qint64 now = clock.elapsed();
    QMutexLocker lock(&debugLookMutex());
    DebugLook& look = debugLook();
    if (look.at >= 0 && now - look.at < kDebugLookMs && look.folder == folder)
        return look.present;
    look = {folder, now, !folder.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/Debug"))};
    return look.present;
}

void showTrace(const QString& trace)
{
    if (showTraceInConsole)
        showTraceInConsole(trace);
}

}

bool debugOutputOn()
{
    // Before the application object exists there is no application folder to ask.
    return Masse::Debugversion || prereleaseLevelOne()
           || (QCoreApplication::instance() != nullptr && debugItemBesideApplication());
}

void forgetDebugItemLook()
{
    QMutexLocker lock(&debugLookMutex());
    debugLook() = {};
}

void ccc(const QString& text)
{
    WriteToConsole(text);
}

void ccp(const QString& text)
{
    WriteToConsole(text);
}

void WriteToConsole(const QString& text)
{
    try {
        if (!debugOutputOn())
            return;
        WriteToConsoleSub(text);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("WriteToConsole"));
    }
}

void WriteToConsoleSub(const QString& text)
{
    DebugConsole::write(firstCharacters(text, kConsoleCharacters));
}

void qq(const QString& text)
{
    try {
        if (!prereleaseLevelOne() || !mmrun)
            return;
        QString trace;
        {
            QMutexLocker lock(&traceMutex());
            TTTT = throughMacRoman(text) + QLatin1Char('\r') + TTTT;
            if (TTTT.size() > kTraceLimit)
                TTTT = TTTT.left(kTraceKept);
            trace = TTTT;
        }
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr || QThread::currentThread() == app->thread())
            showTrace(trace);
        else
            QMetaObject::invokeMethod(app, [trace] { showTrace(trace); }, Qt::QueuedConnection);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("qq"));
    }
}

void WriteToFile(const QString& text)
{
    try {
        if (!debugOutputOn())
            return;
        // Non-blocking open: a FIFO put where the log belongs must not hang the program.
        const auto stream = TextOutputStream::append(
            QFile::encodeName(ApplicationFolder::writablePathOf(QStringLiteral("Errors"))));
        if (!stream)
            return;
        stream->WriteLine(DateTexts::abbreviatedDate(QDate::currentDate()) + QStringLiteral("  ") + text);
        stream->Close();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("WriteToFile"));
    }
}

QString sss(qint64 value)
{
    return QString::number(value);
}

namespace {

// Milliseconds on the clock timers run by, so tests move it by hand.
qint64 clockNow()
{
    if (const FakeTimerClock* clock = FakeTimerClock::installed())
        return clock->now();
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

bool anyCancelPress(const QList<QKeyCombination>& presses)
{
    for (const QKeyCombination press : presses) {
        if (press.key() == Qt::Key_Escape
            || (press.key() == Qt::Key_Period && press.keyboardModifiers().testFlag(Qt::ControlModifier)))
            return true;
    }
    return false;
}

}

RunningJob::RunningJob() : m_keys(KeyTracker::current())
{
    // Only the outermost job starts keeping, and forgets a press made before any job ran.
    if (EjobRunning++ == 0)
        m_keys.keepPresses(true);
}

RunningJob::~RunningJob()
{
    if (--EjobRunning == 0)
        m_keys.keepPresses(false);
}

bool GCancel(bool /*ignored*/)
{
    // Called once per item: the keys come from the tracked events, and the modifiers are asked
    // only while the period is down, then at most every kKeyPollMs, never once per item.
    // A job on the window thread turns no event loop, so the input waiting for it is taken in
    // at most every kKeyPollMs too; a press seen there counts even if released since.
    static bool asked = false;
    static qint64 askedAt = 0;
    static bool command = false;
    static bool took = false;
    static qint64 tookAt = 0;
    KeyTracker& keys = KeyTracker::current();
    // What a running job's tracker kept costs no event loop: looked at on every check.
    if (anyCancelPress(keys.takeKeptPresses()))
        return true;
    const qint64 now = clockNow();
    if (!took || now < tookAt || now - tookAt >= kKeyPollMs) {
        took = true;
        tookAt = now;
        if (anyCancelPress(keys.takeWaitingPresses()))
            return true;
    }
    if (keys.isKeyDown(Qt::Key_Escape))
        return true;
    if (!keys.isKeyDown(Qt::Key_Period)) {
        asked = false;
        return false;
    }
    if (!asked || now < askedAt || now - askedAt >= kKeyPollMs) {
        command = keys.commandKey();
        askedAt = now;
        asked = true;
    }
    return command;
}

bool dragbugini()
{
    if (Masse::Edragbug)
        return true;
    Masse::Edragbug = true;
    return false;
}

void dragbugend()
{
    delete drbt.data();
    drbt = new Dragbugtimer(QCoreApplication::instance());
    drbt->setPeriod(kDragbugPeriodMs);
    drbt->setMode(Timer::ModeSingle);
}

void StartDragbugTimer()
{
    if (startMainWindowDragTimer)
        startMainWindowDragTimer();
    else
        dragbugend();
}

bool CheckOSX()
{
    try {
        int response = 0;
        if (SystemVersion::current().query(response) != 0)
            response = 0;
        EsystemVersion = response;
        return response >= 0x1000;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CheckOSX"));
        return false;
    }
}

}
