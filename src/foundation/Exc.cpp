#include "foundation/Exc.h"
#include "foundation/ExcWatcher.h"

#include "foundation/ApplicationFolder.h"
#include "foundation/DateTexts.h"
#include "foundation/NilObjectException.h"
#include "foundation/StackOverflowException.h"
#include "foundation/TypeMismatchException.h"
#include "foundation/globalrunning.h"
#include "items/FolderItem.h"
#include "items/TextOutputStream.h"
#include "desktop/WaitCursor.h"
#include "settings/AppVersion.h"
#include "settings/Masse.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <stdexcept>
#include <typeinfo>

namespace Exc {

namespace {

std::atomic<Watcher> watcherInstalled{nullptr};

void tellWatcher(const std::exception_ptr& error, const QString& location)
{
    if (const Watcher watcher = watcherInstalled.load())
        watcher(error, location);
}

constexpr qint64 kExceptionsLogLimit = 32000;
const QString kLogCreator = QStringLiteral("R*ch");

enum class Kind { OutOfBounds, NilObject, StackOverflow, TypeMismatch, IllegalCast, Other };

// The first row the exception belongs to wins, so the order matters.
Kind kindOf(std::exception_ptr error)
{
    if (!error)
        return Kind::Other;
    try {
        std::rethrow_exception(error);
    } catch (const std::out_of_range&) {
        return Kind::OutOfBounds;
    } catch (const NilObjectException&) {
        return Kind::NilObject;
    } catch (const StackOverflowException&) {
        return Kind::StackOverflow;
    } catch (const TypeMismatchException&) {
        return Kind::TypeMismatch;
    } catch (const std::bad_cast&) {
        return Kind::IllegalCast;
    } catch (...) {
        return Kind::Other;
    }
}

struct Tags {
    const char* logger;      // Exc::MR, one blank in front
    const char* parameter;   // Exc::Merrr
};

// Indexed by Kind; the last row's logger tag is the product name.
constexpr Tags kTags[] = {
    {" oOB•••••Error", "oOB•••••"},
    {" Nil•••••Error", "Nil•••••"},
    {" SO•••••Error", "StackOverflow•••••"},
    {" TM•••••Error", "TypeMismatch•••••"},
    {" IC•••••Error", "IllegalCast•••••"},
    {nullptr, ""},
};

QString loggerTag(Kind kind)
{
    const char* tag = kTags[static_cast<int>(kind)].logger;
    return tag != nullptr ? QString::fromUtf8(tag) : Masse::EmyName;
}

QString parameterLoggerTag(Kind kind)
{
    return QString::fromUtf8(kTags[static_cast<int>(kind)].parameter);
}

// Loggers run on any thread; one file entry at a time.
QMutex& fileMutex()
{
    static QMutex mutex;
    return mutex;
}

// The logs carry the creator of the tool they are read with; a code already there is not
// written again, so a log line costs no sidecar write.
void markAsLog(const QString& path)
{
    const FolderItem log = FolderItem::fromPath(path);
    if (log.MacCreator() != kLogCreator)
        log.setMacCreator(kLogCreator);
}

bool appendLine(const QString& path, const QString& line)
{
    // Never blocks: a FIFO or device put where the log belongs is refused, not waited on.
    const auto stream = TextOutputStream::append(QFile::encodeName(path));
    if (!stream)
        return false;
    markAsLog(path);
    return stream->WriteLine(line) == 0 && stream->Close() == 0;
}

}

void setWatcher(Watcher watcher)
{
    watcherInstalled.store(watcher);
}

void MR(std::exception_ptr error, const QString& location)
{
    try {
        tellWatcher(error, location);
        // A failure is no work to wait for: the busy cursor steps aside while it is logged.
        const WaitCursor::Pause pause;
        const QDateTime now = QDateTime::currentDateTime();
        const QString line = loggerTag(kindOf(error)) + QStringLiteral(" occured in method ") + location
                             + QStringLiteral(" at ") + DateTexts::shortDate(now.date())
                             + QStringLiteral(" -  ") + DateTexts::longTime(now.time());
        globalrunning::WriteToConsoleSub(line);
        if (!globalrunning::debugOutputOn())
            return;
        QMutexLocker lock(&fileMutex());
        const QString path = ApplicationFolder::writablePathOf(QStringLiteral("ExceptionsLog"));
        const QFileInfo existing(path);
        if (existing.exists() && existing.size() > kExceptionsLogLimit)
            QFile::remove(path);
        appendLine(path, line);
    } catch (...) {
        // The logger is the last handler: its own failures are dropped.
    }
}

void Merrr(std::exception_ptr error, const QString& location, const QString& parameter)
{
    try {
        tellWatcher(error, location);
        const QDateTime now = QDateTime::currentDateTime();
        const bool prerelease = AppVersion::PrereleaseVersionLevel == QStringLiteral("1");
        const bool beta = AppVersion::DevStage == QStringLiteral("Beta");
        if (!prerelease && !beta)
            return;
        QString line = parameterLoggerTag(kindOf(error)) + QStringLiteral(" occured in ") + location
                       + QStringLiteral(" with parameter ") + parameter + QStringLiteral(" at ")
                       + DateTexts::shortDate(now.date()) + DateTexts::shortTime(now.time());
        if (beta)
            line.prepend(QStringLiteral("ZelmoErr: "));
        if (prerelease)
            globalrunning::ccc(line);
        if (beta)
            globalrunning::WriteToConsole(line);
        if (!prerelease)
            return;
        QMutexLocker lock(&fileMutex());
        const QString path = ApplicationFolder::writablePathOf(QStringLiteral("ZelmoLog"));
        if (!QFileInfo::exists(path) && !appendLine(path, QString()))
            return;
        appendLine(path, line);
    } catch (...) {
        // As in MR: nothing escapes the logger.
    }
}

}
