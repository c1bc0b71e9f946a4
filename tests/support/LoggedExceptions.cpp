/*
 * Exceptions reported to the Exc watcher are kept in one mutex-guarded log and turned into
 * GoogleTest failures. The watcher appends an entry from whichever thread logs. A test event
 * listener names the running test, then judges the entries not yet judged when the test ends, and
 * once more after the last test. An ExpectedExceptions scope marks what is logged while it lives
 * as expected, which the listener lets pass, and fails the test if nothing came.
 */
#include "support/LoggedExceptions.h"

#include "foundation/ExcWatcher.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {

struct LoggedException {
    QString location;
    QString description;
    QString during;     // the test running when it was logged; empty between tests
    bool expected = false;
};

// Filled from any thread the program logs on.
struct LoggedExceptionsLog {
    QMutex mutex;
    // Only appended to, so an index taken earlier (judged, a scope's m_first) keeps naming the
    // same entry.
    QList<LoggedException> entries;
    qsizetype judged = 0;       // entries before this one were reported or let pass
    // A count, so scopes may nest: with two alive, the end of one leaves 1 and exceptions are
    // still expected.
    int expectingScopes = 0;
    QString running;
};

// Built on first use, so code running during static initialisation can already log.
LoggedExceptionsLog& loggedExceptions()
{
    static LoggedExceptionsLog log;
    return log;
}

QString typeNameOf(const std::type_info& type)
{
    int status = 0;
    // The demangled name comes from malloc, hence the free below; on failure it is null and the
    // raw type name serves.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled != nullptr ? demangled : type.name());
    std::free(demangled);
    return name;
}

QString describeException(const std::exception_ptr& error)
{
    // Rethrowing is how the type and text are reached: std::runtime_error("disk full") gives
    // "std::runtime_error: disk full".
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return typeNameOf(typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) {
        // For what does not derive from std::exception: a thrown 42 gives "int".
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type != nullptr ? typeNameOf(*type) : QStringLiteral("an unknown exception");
    }
}

void recordLoggedException(std::exception_ptr error, const QString& location)
{
    // A failure logged with its code and no exception was handled where it was met.
    if (!error)
        return;
    // Described before the lock is taken, so no exception's own what() runs under the mutex.
    const QString description = describeException(error);
    LoggedExceptionsLog& log = loggedExceptions();
    const QMutexLocker lock(&log.mutex);
    // Whether it was expected is settled now, by scopes alive on any thread; a scope opened later
    // excuses nothing.
    log.entries.append({location, description, log.running, log.expectingScopes > 0});
}

// What was logged since the last judgement and not expected, one line each; empty when none.
QString unexpectedSinceLastJudged(const QString& now)
{
    LoggedExceptionsLog& log = loggedExceptions();
    const QMutexLocker lock(&log.mutex);
    QString lines;
    // With judged at 3 and five entries, this looks at entries 3 and 4, then moves judged to 5.
    for (qsizetype i = log.judged; i < log.entries.size(); ++i) {
        const LoggedException& entry = log.entries.at(i);
        if (entry.expected)
            continue;
        lines += QStringLiteral("\n  in ") + entry.location + QStringLiteral(": ") + entry.description;
        if (entry.during != now)
            lines += entry.during.isEmpty() ? QStringLiteral(" (logged between tests)")
                                            : QStringLiteral(" (logged during ") + entry.during + QLatin1Char(')');
    }
    // Moved under the same lock as the scan, so an entry is judged once and none slips between.
    log.judged = log.entries.size();
    return lines;
}

QString testName(const ::testing::TestInfo& info)
{
    return QString::fromUtf8(info.test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info.name());
}

class LoggedExceptionsListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        LoggedExceptionsLog& log = loggedExceptions();
        const QMutexLocker lock(&log.mutex);
        log.running = testName(info);
    }

    // Runs before the result is printed, so the failure counts for this test.
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        const QString lines = unexpectedSinceLastJudged(testName(info));
        {
            // The lock was released after judging, so an exception logged just before this still
            // carries this test's name and is reported at the next judgement as logged during it.
            LoggedExceptionsLog& log = loggedExceptions();
            const QMutexLocker lock(&log.mutex);
            log.running.clear();
        }
        if (!lines.isEmpty())
            ADD_FAILURE() << "an exception was caught and logged, so the code went on as if nothing failed:"
                          << lines.toStdString();
    }

    // What the last test's workers logged after it ended fails the program.
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest&) override
    {
        // An empty name matches entries logged between tests, so they get no added note here.
        const QString lines = unexpectedSinceLastJudged(QString());
        if (!lines.isEmpty())
            ADD_FAILURE() << "an exception was caught and logged after the last test:" << lines.toStdString();
    }
};

// Runs before main. GoogleTest tells listeners of a test's end in reverse order, so the one
// appended last comes before the default printer; the list owns the listener.
[[maybe_unused]] const bool loggedExceptionsWatched = [] {
    Exc::setWatcher(&recordLoggedException);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LoggedExceptionsListener);
    return true;
}();

}

ExpectedExceptions::ExpectedExceptions()
{
    LoggedExceptionsLog& log = loggedExceptions();
    const QMutexLocker lock(&log.mutex);
    ++log.expectingScopes;
    // Taken under the same lock as the count: with four entries logged so far, the scope looks
    // from index 4 on.
    m_first = log.entries.size();
}

ExpectedExceptions::~ExpectedExceptions()
{
    bool any = false;
    {
        LoggedExceptionsLog& log = loggedExceptions();
        const QMutexLocker lock(&log.mutex);
        --log.expectingScopes;
        // One entry serves every scope alive when it was logged, so an inner scope's exception
        // also satisfies the outer one.
        for (qsizetype i = m_first; i < log.entries.size(); ++i)
            any = any || log.entries.at(i).expected;
    }
    // A test skipped on the way never reached what throws.
    if (!any && !::testing::Test::IsSkipped())
        ADD_FAILURE() << "an exception was expected to be caught and logged, and none was";
}

QStringList ExpectedExceptions::locations() const
{
    LoggedExceptionsLog& log = loggedExceptions();
    const QMutexLocker lock(&log.mutex);
    QStringList locations;
    for (qsizetype i = m_first; i < log.entries.size(); ++i)
        locations.append(log.entries.at(i).location);
    return locations;
}
